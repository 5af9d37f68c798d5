#pragma once
// Forest element sets kept in model files: loading (a newer working copy "<base>nn.<ext>"
// preferred), saving with numbered backups "<base>1.<ext>" ... "<base>N.<ext>", and the
// advisory sharing lock "<base>.UZI" that lets one user at a time write a set in a shared
// directory.
#include <ostream>
#include <string>

class TElement;
class TLesniMnozina;

// The element tree of a model file, or nil with a message (a missing file only when asked to
// report it). A set answered gets the path in AdresaQrmu. The caller owns the result.
TElement* NactiPrvekZeSouboru(const std::string& path, bool hlasitChybejici);

// Saves the set into the model file, keeping the file before as backup 1 and shifting older
// backups up to N. The new file is written aside first: a save that fails leaves the model
// file and its backups as they were.
void UlozMnozinuDoSouboru(TElement* mnozina, const std::string& path, int pocetZaloh);

// File names of a kept set, formed in the file name only (a "." in a folder name stays).
std::string PracovniKopie(const std::string& path);            // <base>nn.<ext>
std::string Zaloha(const std::string& path, int cislo);         // <base><cislo>.<ext>
std::string SouborZamku(const std::string& path);              // <base>.UZI

// The computer recorded in the lock of the model file; "nikdo" when no one holds it.
std::string DrzitelZamku(const std::string& path);

// The take-over question: three lines, true to take the lock over. The dialog of the
// programs installs itself here; without one a Yes/No message box asks.
using TOtazkaPrevzeti = bool (*)(const std::string& radek1, const std::string& radek2,
                                 const std::string& radek3);
// Installs `otazka` (nullptr for the message box) and returns the previous one.
TOtazkaPrevzeti SetOtazkaPrevzeti(TOtazkaPrevzeti otazka);

// A readable dump of a model file (DumpModelFile) with every class of the common library
// registered first, so that a unit's elements show under their own class names.
int DumpForestModelFile(const std::string& path, std::ostream& out, std::ostream& err);
