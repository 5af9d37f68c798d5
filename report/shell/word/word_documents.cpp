/*
 * Turns an item number into file paths and carries out the sequences that fill, assemble or join
 * documents at those paths. The item number indexes both the caption array and the file array, so
 * the two must keep the same order. Folder names and the unit's header are read from the shared
 * report state on every call, so that state must be set beforehand. A writer takes its paths from
 * the item functions and hands them to a sequence, which turns the message loop only after its
 * documents are closed.
 */
#include "report/shell/word/word_documents.h"

#include "platform/os/paths.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_state.h"

namespace fs = std::filesystem;

const std::array<const char*, kPolozekWordu> kPopisyPolozekWordu = {
    "Tabulka 0    Titulní list",
    "Tabulka 1    Základní údaje podle kategorií lesa",
    "Tabulka 2    Základní údaje podle kategorií a věkových stupňů",
    "Tabulka 3    Základní údaje podle dřevin",
    "Tabulka 4    Základní údaje dle kategorie lesa a obmýtí",
    "Tabulka 5    Základní údaje podle hospodářských způsobů, kategorií a tvarů lesa",
    "Tabulka 6    Výčet zaujatých katastrálních území",
    "Tabulka 7    Těžební ukazatelé",
    "Sestava 8    Meliorační dřeviny - podíl MZD nedodržen",
    "Sestava 9    Meliorační dřeviny - podíl MZD překročen",
    "Sestava 10   Odchylky těžby obnovní - jen umístěná těžba",
    "Sestava 11  Odchylky těžby obnovní - včetně neumístěné těžby",
    "Sestava 12  Plánované zalesnění",
    "Sestava 13  Zalesnění holin",
    "Sestava 14  Vylepšení",
    "Sestava 15  Zalesnění z těžby",
    "Sestava 16  Zalesnění po dřevinách",
    "Sestava 17  Fenotypové třídy",
    "Sestava 18  Minimální rozsah výchovy do 40 let",
};

// Items 8 and 9, 10 and 11, and 12 to 15 share a template; their output names must differ, or one
// item would overwrite another.
const std::array<TSouboryPolozky, kPolozekWordu> WordItemFiles = {{
    {"ftab0.docx", "Tabulka0.docx"},
    {"ftab1.docx", "Tabulka1.docx"},
    {"ftab2.docx", "Tabulka2.docx"},
    {"ftab3.docx", "Tabulka3.docx"},
    {"ftab4.docx", "Tabulka4.docx"},
    {"ftab5.docx", "Tabulka5.docx"},
    {"ftab6.docx", "Tabulka6.docx"},
    {"ftab7.docx", "Tabulka7.docx"},
    {"fMelDr.docx", "SMelDr.docx"},
    {"fMelDr.docx", "SMelDr_h.docx"},
    {"fDuvTO.docx", "SDuvTO.docx"},
    {"fDuvTO.docx", "SDuvTO_N.docx"},
    {"fZales.docx", "SZales.docx"},
    {"fZales.docx", "SHolina.docx"},
    {"fZales.docx", "SVyleps.docx"},
    {"fZales.docx", "SZTezby.docx"},
    {"fZalDr.docx", "SZalDr.docx"},
    {"fGenKl.docx", "SGenKl.docx"},
    {"fVychova.docx", "SVychova.docx"},
}};

// Items 0 to 7 are tables and the rest are lists, the same split as in the captions.
std::string TextPrubehuPolozky(int polozka) {
    return std::string(polozka <= 7 ? "Zapisuji tabulku " : "Zapisuji sestavu ") + std::to_string(polozka) + ".";
}

std::string VariantaSkutecnePlochy(const std::string& soubor) {
    const auto at = soubor.find(".docx");
    return at == std::string::npos ? soubor : soubor.substr(0, at) + "sk.docx";
}

// Folder and name are joined with nothing between, so AdresarProgramu must end with a separator. A
// folder that bears the template's name counts as not found.
fs::path CestaSablony(const std::string& soubor) {
    const std::string cesta = AdresarProgramu + soubor;
    if (const auto nalezena = os::FindExisting(cesta); nalezena && fs::is_regular_file(*nalezena)) return *nalezena;
    throw rtl::Exception("Šablona " + os::ResolvePath(cesta).string() + " nebyla nalezena");
}

fs::path CestaVystupu(const std::string& soubor) { return os::ResolvePath(AdresarTabulek + soubor); }

namespace {

std::string Soubor(const char* jmeno, bool skutecnaPlocha) {
    return skutecnaPlocha ? VariantaSkutecnePlochy(jmeno) : std::string(jmeno);
}

}  // namespace

// The at() call raises std::out_of_range for a number outside 0 to 18.
fs::path SablonaPolozky(int polozka, bool skutecnaPlocha) {
    return CestaSablony(Soubor(WordItemFiles.at(polozka).Sablona, skutecnaPlocha));
}

fs::path VystupPolozky(int polozka, bool skutecnaPlocha) {
    return CestaVystupu(Soubor(WordItemFiles.at(polozka).Vystup, skutecnaPlocha));
}

// The width in the format pads on the left: 12.5 with "%10.2f" gives five blanks and 12.50, and
// trimming leaves just the number.
std::string CisloWordu(const char* format, double hodnota, bool orezat) {
    const std::string text = rtl::Format(format, {hodnota});
    return orezat ? rtl::Trim(text) : text;
}

THlavickaWordu HlavickaWordu() {
    // The values fill the struct by position and all are strings, so a swapped order would still
    // compile.
    return {SpoctenyNazevLHC, SpoctenaPlatnostOd + "-" + SpoctenaPlatnostDo,
            SpoctenyLesniUrad + SpoctenyLesniUrad1 + SpoctenyLesniUrad2, SpoctenaLesniOblast + SpoctenaLesniOblast1};
}

void ZapisJedenDokument(const fs::path& sablona, const fs::path& vystup,
                        const std::function<void(doc::TDocument&)>& vypln) {
    auto dokument = doc::TDocument::Open(sablona);
    dokument->SaveAs(vystup);
    // If the filling raises, the Save below is skipped.
    vypln(*dokument);
    dokument->Save();
    dokument->Close();
    ui::ProcessMessages();
}

// The template is opened before SaveAs, so a template that fails to open leaves the previous
// output untouched.
TSkladanyDokument::TSkladanyDokument(const fs::path& sablona, const fs::path& vystup)
    : sablona_(doc::TDocument::Open(sablona)), dokument_(doc::TDocument::New()) {
    dokument_->SaveAs(vystup);
}

// Saves nothing: pages added since the last save are lost unless Dokonci ran.
TSkladanyDokument::~TSkladanyDokument() = default;

int TSkladanyDokument::PridejStranu() {
    // Counted before the append: with a two-table template the first page gives 1 and the second
    // gives 3.
    const int prvni = dokument_->TableCount() + 1;
    dokument_->AppendBody(*sablona_, stran_ == 0 ? doc::TBreak::None : doc::TBreak::Page);
    ++stran_;
    return prvni;
}

// The two table numbers differ from the second page on: with two tables a page, the template's
// table 2 is the document's table 4 there. The rows come from the template, so they carry none of
// the values already filled in.
void TSkladanyDokument::PridejRadky(int tabulkaDokumentu, int tabulkaSablony, int odRadku) {
    dokument_->Table(tabulkaDokumentu).AppendRowsFrom(sablona_->Table(tabulkaSablony), odRadku);
}

// Only adds the paragraph; Dokonci must still follow to save it.
void TSkladanyDokument::Nedokoncena() { dokument_->AppendParagraph(kSestavaNedokoncena); }

void TSkladanyDokument::Dokonci() {
    dokument_->Save();
    dokument_->Close();
    sablona_->Close();
    ui::ProcessMessages();
}

// The target is neither saved nor closed here; that stays with the caller.
void PripojDokument(doc::TDocument& cil, const fs::path& zdroj, doc::TBreak zlom) {
    auto dokument = doc::TDocument::Open(zdroj);
    cil.AppendBody(*dokument, zlom);
    dokument->Close();
    ui::ProcessMessages();
}
