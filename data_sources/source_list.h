#pragma once
// The directory chooser as the logic code reaches it, the recent data sources it keeps in
// "ZdrojeAdr.Qrm" beside the program, and the file copies that go with choosing a source.
//
// The programs install the chooser dialog at start (PouzijDialogVyberuAdresare, forms); until
// then the UI service's directory choice answers, so tests can script it or install their own.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "forest_model/forest_set.h"

// Results of a chooser that the callers compare exactly.
inline constexpr const char* NicSeNevybralo = "NicSeNevybralo";
inline constexpr const char* VyberAlias = "ALIAS";

// What the chooser is asked. Layout 1 is the narrow one without the recent list.
struct TDotazNaAdresar {
    bool sNovymAdresarem = false;
    std::string start;
    std::string caption;
    int rozvrzeni = 0;
    bool sAliasem = false;
    std::string maska = "*.*";
};

// Answers a directory, "ALIAS" or "NicSeNevybralo".
using TVyhledavacAdresare = std::function<std::string(const TDotazNaAdresar&)>;
// Installs the chooser (an empty one restores the UI service's directory choice) and returns
// the previous one.
TVyhledavacAdresare NastavVyhledavacAdresare(TVyhledavacAdresare vyhledavac);
std::string ZeptejSeNaAdresar(const TDotazNaAdresar& dotaz);

void VyhledejAdresar(bool sNovymAdresarem, const std::string& start, const std::string& caption,
                     std::string& vysledek, int rozvrzeni, bool sAliasem, const std::string& maska);
// Without the ALIAS button, mask "*.DB".
void VyhledejAdresarDB(bool sNovymAdresarem, const std::string& start, const std::string& caption,
                       std::string& vysledek, int rozvrzeni);
// Without the ALIAS and the new-directory button.
void VyhledejAdresarBezAliasu(const std::string& start, const std::string& caption, const std::string& maska,
                              std::string& vysledek, int rozvrzeni);

// Whether a file name matches a Windows file mask ("*.db", "*.*V"), case ignored; "*.*"
// matches every name.
bool OdpovidaMasce(const std::string& jmeno, const std::string& maska);

// Where a chooser opens: the start when it is an existing directory, else "C:\" (drive C's
// folder when it is mapped, else the home folder).
std::string PocatecniAdresar(const std::string& start);
std::string VychoziAdresarVyhledavani();

// One recently chosen data source.
class TZdroje : public Derive<TZdroje, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t LHC_KOD = 0;
    std::string LHC_NAZ;
    std::string ZDROJ_ADR;
    double MDateTime = 0;

    std::string GetSDateTime();
    // Minus MDateTime: the largest value is the oldest entry.
    double GetDateTimeJakoMinusFloat() const { return -MDateTime; }

    static void Publish(TPublisher<TZdroje>& p);
};

class TZdrojeMN : public TMnozinaPrvku<TZdrojeMN, TZdroje, "Zdroje"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    static constexpr int MaxPocet = 9;
};

// "ZdrojeAdr.Qrm" in the program directory.
std::string SouborZdroju();
// The entry for a chosen directory (trimmed, case-insensitive), else a new one while the list
// holds fewer than nine, else the oldest; its ZDROJ_ADR becomes the directory.
TZdroje* ZaznamZdroje(TZdrojeMN& zdroje, const std::string& adresar);

// Every file directly in Zdroj copied to Cil, overwriting; failures are ignored.
void ZkopirujSoubory(const std::string& zdroj, const std::string& cil);
// The table's files: every file beside it whose bare name is the table's, whatever the ending
// (.DB, .PX, .MB, .VAL, .Xnn, .Ynn ...), but no lock or commit file of the engine.
std::vector<std::filesystem::path> SouboryTabulky(const std::filesystem::path& tabulka);
// Copies a Paradox table with all its companion files (.PX, .MB, .VAL, secondary indexes) to
// the program directory as <bare name>.db ...; Kopie gets the copy's path.
void ZkopirujTabulkuKProgramu(const std::string& tabulka, std::string& kopie);
// Copies the copy in the program directory with its companions back over the table and
// deletes it.
void VratTabulkuOdProgramu(const std::string& tabulka);

void RegisterSourceListClasses();
