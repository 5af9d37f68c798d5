/*
 * Runs the selected Word outputs, keeps the selection in an ini file and joins the numbered tables
 * into one document. CheckWordVersion probes a template and then restores the saved settings;
 * WriteWordReports later walks the item numbers in order and calls each checked item's entry in
 * the table of writers. The item number is the shared key of the check marks, captions, writers
 * and output names, so their orders have to agree. The join reads the files the writers have saved
 * and therefore comes last. The global stop flag ends the run between items and also prevents the
 * join.
 */
#include "report/shell/word/word_output.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "data_sources/forest_unit.h"
#include "framework/world/messages.h"
#include "platform/os/ini_file.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/computed_record.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/shell/unit_load.h"
#include "report/shell/word/word_lists.h"
#include "report/tables/progress.h"
#include "report/tables/table1_page.h"

TWordOle FWordOle;

namespace {

constexpr const char* kSekceNastaveni = "Word nastaveni";
constexpr const char* kSekceSeznam = "Word seznam";
constexpr const char* kSondaSablona = "ftab2.docx";
// Our layer numbers its cells as Word 9.0 does.
constexpr const char* kVerzeVrstvy = "9.0";
// The last item that goes into the joined document; later items stay separate files.
constexpr int kPosledniTabulka = 7;

// The writer calls of each item, in the order the item makes them.
using TZapisovac = std::function<void(TWordOle&)>;
// The position in the array is the item number. The array has a fixed size, so an item added to
// the count without a writer here would hold an empty function, which throws when called. The
// table is built once, at the first call.
const std::array<TZapisovac, kPolozekWordu>& Zapisovace() {
    static const std::array<TZapisovac, kPolozekWordu> zapisovace = {
        [](TWordOle& w) { w.WriteWordTitlePage(); },
        [](TWordOle& w) { w.WriteWordTable1(); },
        [](TWordOle& w) { w.WriteWordTable2(false), w.WriteWordTable2(true); },
        [](TWordOle& w) { w.WriteWordTable3(false), w.WriteWordTable3(true); },
        [](TWordOle& w) { w.WriteWordTable4(false), w.WriteWordTable4(true); },
        [](TWordOle& w) { w.WriteWordTable5(false), w.WriteWordTable5(true); },
        [](TWordOle& w) { w.WriteWordTable6(); },
        [](TWordOle& w) { w.WriteWordTable7(false), ui::ProcessMessages(), w.WriteWordTable7(true); },
        [](TWordOle&) { WriteWordAmeliorationSpecies(false); },
        [](TWordOle&) { WriteWordAmeliorationSpecies(true); },
        [](TWordOle&) { WriteWordFellingDeviations(false); },
        [](TWordOle&) { WriteWordFellingDeviations(true); },
        [](TWordOle&) { WriteWordAfforestation(0); },
        [](TWordOle&) { WriteWordAfforestation(1); },
        [](TWordOle&) { WriteWordAfforestation(2); },
        [](TWordOle&) { WriteWordAfforestation(3); },
        [](TWordOle&) { WriteWordAfforestationBySpecies(); },
        [](TWordOle&) { WriteWordPhenotypeClasses(); },
        [](TWordOle&) { WriteWordTendingTo40(); },
    };
    return zapisovace;
}

// Plain concatenation: the folder has to end with its separator.
std::string DexaIni() { return AdresarTabulek + "Dexa.ini"; }

// A new wait window with its first line, closed however the work inside it ends.
struct TCekaciOkno {
    explicit TCekaciOkno(const std::string& label1) {
        FInfo().Show();
        FInfo().SetLabel1(label1);
    }
    ~TCekaciOkno() { FInfo().Close(); }
    // A copy would close the window a second time.
    TCekaciOkno(const TCekaciOkno&) = delete;
    TCekaciOkno& operator=(const TCekaciOkno&) = delete;
};

}  // namespace

TWordOle::TWordOle() { Checked.fill(true); }

void TWordOle::BitBtn1Click() { Checked.fill(true); }

void TWordOle::BitBtn2Click() { Checked.fill(false); }

void TWordOle::BBTabulkyClick() {
    // The first 7 characters are compared, the length of "Tabulka". Items that do not match are
    // unchecked, so this replaces the selection instead of adding to it.
    for (int i = 0; i < kPolozekWordu; ++i) Checked[i] = rtl::Copy(kPopisyPolozekWordu[i], 1, 7) == "Tabulka";
}

void TWordOle::BBSaveClick() const {
    os::TIniFile dexa(DexaIni());
    dexa.WriteString(kSekceNastaveni, "Ukladani dokumentu", CheckBox1 ? "VseVJednom" : "Separaty");
    dexa.WriteString(kSekceNastaveni, "Generovani dokumentu", CBVisible ? "Viditelne" : "Skryte");
    // The old list is erased first; otherwise items unchecked since the last save would keep their
    // keys and come back as checked. The caption is the key, and the number is only its value.
    if (dexa.SectionExists(kSekceSeznam)) dexa.EraseSection(kSekceSeznam);
    for (int i = 0; i < kPolozekWordu; ++i)
        if (Checked[i]) dexa.WriteString(kSekceSeznam, kPopisyPolozekWordu[i], std::to_string(i));
}

void TWordOle::ObnovNastaveni() {
    // Without a Tabulky folder there is no file to read.
    if (AdresarTabulek.empty()) return;
    const os::TIniFile dexa(DexaIni());
    // A missing key or an unknown value switches the option off.
    CheckBox1 = rtl::Trim(dexa.ReadString(kSekceNastaveni, "Ukladani dokumentu", "")) == "VseVJednom";
    CBVisible = rtl::Trim(dexa.ReadString(kSekceNastaveni, "Generovani dokumentu", "")) == "Viditelne";
    const std::vector<std::string> klice = dexa.ReadSection(kSekceSeznam);
    // A missing or empty list keeps the present marks, which are all set after construction.
    if (klice.empty()) return;
    for (int i = 0; i < kPolozekWordu; ++i) {
        const std::string popis = rtl::Trim(kPopisyPolozekWordu[i]);
        // Matched by caption, never by the stored number, so the marks survive a reordering of the
        // items but not a renamed caption.
        Checked[i] = std::any_of(klice.begin(), klice.end(),
                                 [&](const std::string& k) { return rtl::AnsiSameText(rtl::Trim(k), popis); });
    }
}

void TWordOle::CheckWordVersion() {
    // Our layer is always there; only the probe template can be missing.
    WordAvailable = true;
    // Two failures are told apart: a missing cell only selects the layout "8.0", while a template
    // that cannot be opened reaches the outer handler and switches the output off.
    try {
        auto sonda = doc::TDocument::Open(CestaSablony(kSondaSablona));
        try {
            // The write only tests whether the cell exists; the document is closed without saving.
            sonda->Table(3).Cell(3, 9).SetText("");
            WordCellLayout = "9.0";
        } catch (const doc::EDocError&) {
            WordCellLayout = "8.0";
        }
        sonda->Close();  // unsaved
        ui::ProcessMessages();
        WordVersion = kVerzeVrstvy;
        LabWVersion = "Veze Wordu: " + WordVersion;
        // The layout is added only when it differs, as in "Veze Wordu: 9.0 / (8.0)".
        if (WordCellLayout != WordVersion) LabWVersion += " / (" + WordCellLayout + ")";
    } catch (const std::exception& e) {
        WordAvailable = false;
        WarningLog().Add(TWarning{8, std::string("Dokumenty Word nebudou k dispozici: ") + e.what(), "", ""});
    }
    ObnovNastaveni();
}

// The checks go from silent to costly: nothing selected returns without a message, then the
// computation is required, then the user is asked about open documents, and only then is the
// forest unit loaded if it is not there yet.
void TWordOle::WriteWordReports() {
    if (std::none_of(Checked.begin(), Checked.end(), [](bool b) { return b; })) return;
    if (!JeSpoctenaTabulka1()) {
        HlaseniNeprovedenVypocet();
        return;
    }
    if (doc::TDocument::OpenCount() > 0 &&
        ui::MessageBox(kOtevreneDokumenty, "MS Word", ui::Icon::Warning, ui::Buttons::OKCancel) != ui::Answer::OK)
        return;
    if (!LesniCelek) ZalozLesniCelek().NactiLHC();

    {
        // The enclosing block closes this window before the one for the join is shown.
        TCekaciOkno okno("Probíhá zápis do dokumentu Word.");
        for (int i = 0; i < kPolozekWordu; ++i) {
            // A stop does not leave the loop; the remaining items are passed over one by one. The
            // flag is not cleared here.
            if (!Checked[i] || ZapisPrerusen) continue;
            FInfo().SetLabel2(TextPrubehuPolozky(i));
            ui::ProcessMessages();
            Zapisovace()[i](*this);
        }
    }
    // After a stop some tables may be missing or unfinished, so nothing is joined.
    if (CheckBox1 && !ZapisPrerusen) {
        TCekaciOkno okno("Spojuji tabulky do jednoho dokumentu.");
        ui::ProcessMessages();
        JoinWordDocuments();
    }
}

void TWordOle::JoinWordDocuments() {
    DatetimeName = os::TIniFile(DexaIni()).ReadString(kSekceSpoctenehoCelku, "DatetimeName", "");
    // The stamp becomes part of a file name: one edited into something else (a folder, "..")
    // must not move the document out of the Tabulky folder.
    if (!std::all_of(DatetimeName.begin(), DatetimeName.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; }))
        throw rtl::Exception("Časové razítko výpočtu \"" + DatetimeName + "\" v " + DexaIni() +
                             " nelze použít v názvu souboru");
    // Created only after the stamp has passed the check, so a refused stamp leaves no new document
    // open.
    auto spojeny = doc::TDocument::New();
    bool prvni = true;
    for (int i = 0; i <= kPosledniTabulka; ++i) {
        if (!Checked[i]) continue;
        // The first checked item goes in without a break, whatever its number: with items 2 and 5
        // checked, 2 starts the document and 5 follows on a new page in a new section.
        PripojDokument(*spojeny, VystupPolozky(i), prvni ? doc::TBreak::None : doc::TBreak::SectionNextPage);
        prvni = false;
    }
    spojeny->SaveAs(CestaVystupu("Tabulky" + DatetimeName + ".docx"));
    spojeny->Close();
    ui::ProcessMessages();
}
