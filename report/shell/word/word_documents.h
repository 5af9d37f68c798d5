#pragma once
// What every Word item writer shares: the item table (captions, progress texts, template and
// output names), the paths of templates and outputs, the header values of the computed unit,
// the numbers as documents show them, and the three sequences by which a document is written
// from a template (a single document, a document assembled from template pages, one document
// appended to another).
//
// Word is our document layer (platform/doc), in process. Contract of the sequences:
// - A template is read from AdresarProgramu and never written; a missing one raises, naming the
//   file. An output is written to AdresarTabulek and replaces what the last run left there.
// - Every sequence releases the documents it opened when it ends, also when it fails; a
//   document not yet saved at a failure is released unsaved, and the failure passes on.
// - Each ends with one turn of the message loop.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/doc/docx_document.h"

inline constexpr int kPolozekWordu = 19;

// The captions of the settings form's check list, in item order; their blanks belong to them
// (they are the keys of Dexa.ini's "Word seznam").
extern const std::array<const char*, kPolozekWordu> kPopisyPolozekWordu;

struct TSouboryPolozky {
    const char* Sablona;  // in the program's directory
    const char* Vystup;   // in the Tabulky folder
};
// Template and output of each item.
extern const std::array<TSouboryPolozky, kPolozekWordu> WordItemFiles;

// "Zapisuji tabulku 3.", "Zapisuji sestavu 12." ...
std::string TextPrubehuPolozky(int polozka);

// The actual-area name of a file: everything from the first ".docx" on replaced by "sk.docx"
// (Tabulka7.docx -> Tabulka7sk.docx); a name without ".docx" is kept.
std::string VariantaSkutecnePlochy(const std::string& soubor);

// The template of that name in AdresarProgramu, found case-insensitively; raises naming the file
// when it is not there.
std::filesystem::path CestaSablony(const std::string& soubor);
// The output of that name in AdresarTabulek.
std::filesystem::path CestaVystupu(const std::string& soubor);

// An item's files, the actual-area name taken for the template and/or the output as the item's
// writer asks.
std::filesystem::path SablonaPolozky(int polozka, bool skutecnaPlocha = false);
std::filesystem::path VystupPolozky(int polozka, bool skutecnaPlocha = false);

// A number as documents show it: rtl::Format ("%9.2f", "%10.0f" ...) with the user's decimal
// separator, trimmed of blanks unless told not to.
std::string CisloWordu(const char* format, double hodnota, bool orezat = true);

// The unit's header as the table 1 check leaves it in the report state (SpoctenyNazevLHC ...).
struct THlavickaWordu {
    std::string Nazev;
    std::string Platnost;     // from, "-", to
    std::string LesniUrad;    // the office's three parts joined with nothing between
    std::string LesniOblast;  // the region's two parts joined
};
THlavickaWordu HlavickaWordu();

// A single document: the template opened, saved at once as the output (every further change
// goes there), filled by the writer, saved and closed.
void ZapisJedenDokument(const std::filesystem::path& sablona, const std::filesystem::path& vystup,
                        const std::function<void(doc::TDocument&)>& vypln);

// A document assembled from copies of a template's page: the template stays open as the source,
// the output starts as a new blank document saved at once under its name.
class TSkladanyDokument {
public:
    TSkladanyDokument(const std::filesystem::path& sablona, const std::filesystem::path& vystup);
    ~TSkladanyDokument();
    TSkladanyDokument(const TSkladanyDokument&) = delete;
    TSkladanyDokument& operator=(const TSkladanyDokument&) = delete;

    doc::TDocument& Dokument() { return *dokument_; }
    const doc::TDocument& Sablona() const { return *sablona_; }
    int Stran() const { return stran_; }

    // A copy of the template's page at the end of the document, after a page break from the
    // second page on. Gives the document's number of the page's first table.
    int PridejStranu();
    // Copies of the template table's rows from odRadku to its end, appended to the document's
    // table (the rows beyond those of a template page).
    void PridejRadky(int tabulkaDokumentu, int tabulkaSablony, int odRadku);
    // "Sestava je nedokončená." at the end: the user stopped the writing.
    void Nedokoncena();
    // Saves and closes the document, closes the template.
    void Dokonci();

private:
    std::unique_ptr<doc::TDocument> sablona_;
    std::unique_ptr<doc::TDocument> dokument_;
    int stran_ = 0;
};

inline constexpr const char* kSestavaNedokoncena = "Sestava je nedokončená.";

// The whole of the source document appended to the target: with no break, a page break or a
// section break that starts a new page.
void PripojDokument(doc::TDocument& cil, const std::filesystem::path& zdroj, doc::TBreak zlom);
