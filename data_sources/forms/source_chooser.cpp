/*
 * Lets the user choose a data directory and remembers the choice in a list of recent sources. The
 * drive box drives the directory list, whose change refills the file list, the text line and, in
 * turn, the drive box; a click in the grid of recent sources enters the same chain. Confirming
 * first prepares a newly created directory with empty data, then reads its LHC.DB into the recent
 * list and saves that. VyberAdresarDialogem wraps one showing of the dialog, and reads the outcome
 * from the flags that the buttons set and each showing clears.
 */
#include "data_sources/forms/source_chooser.h"

#include <QApplication>

#include <algorithm>
#include <filesystem>

#include "data_sources/forms/dotaz_forms.h"
#include "forest_model/element_files.h"
#include "forest_model/forms/string_grid.h"
#include "platform/os/paths.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace fs = std::filesystem;

namespace {

constexpr int SirokeRozvrzeni = 665;
constexpr int UzkeRozvrzeni = 360;
constexpr int Vyska = 420;

// Both a path that is not found and one that is no directory give nullopt. The error_code form of
// is_directory reports a failed check as false instead of throwing.
std::optional<fs::path> Adresar(const std::string& cesta) {
    auto p = os::FindExisting(cesta);
    std::error_code ec;
    if (p && fs::is_directory(*p, ec)) return p;
    return std::nullopt;
}

// The Paradox engine's lock file beside a table (NAME.DB.lck): no file of the user's data.
bool JeZamek(const fs::directory_entry& e) {
    // For LHC.DB.lck the extension is ".lck" and the stem "LHC.DB", so it counts as a lock only
    // while LHC.DB lies beside it; a lone .lck file is treated like any other file.
    const fs::path& p = e.path();
    if (!rtl::SameText(p.extension().string(), ".lck")) return false;
    std::error_code ec;
    return fs::exists(p.parent_path() / p.stem(), ec);
}

// The four columns of the recent list that are shown, in this order.
struct TSloupecZdroju {
    const char* vlastnost;
    const char* nadpis;
    int sirka;
    int zarovnani;
};
constexpr TSloupecZdroju SloupceZdroju[] = {
    {"LHC_KOD", "LHC_KOD", 35, 2},
    {"LHC_NAZ", "LHC_NAZ", 140, 2},
    {"ZDROJ_ADR", "Adresář zdroje dat LHC", 511, 0},
    {"SDateTime", "Poslední přihlášení", 140, 2},
};

}  // namespace

// ---- file-system controls ----

TDriveComboBox::TDriveComboBox(QWidget* parent) : ui::TComboBox(parent) {
    // The root has to stay at index 0: SetDriveOf falls back to that index and starts its search
    // for drives at 1.
    AddItem("/");
    for (char d = 'a'; d <= 'z'; ++d)
        if (!os::DriveRoot(d).empty()) AddItem(std::string(1, d) + ":");
}

std::string TDriveComboBox::DriveFolder() const {
    const std::string t = Text();
    if (t.size() == 2 && t[1] == ':') return os::DriveRoot(t[0]);
    return "/";
}

// The longest matching root wins. With drives at /mnt and /mnt/data, the directory /mnt/data/x
// matches both, with lengths 4 and 9, and the second is chosen. With no match the index stays 0,
// the root entry.
void TDriveComboBox::SetDriveOf(const std::string& directory) {
    int nejlepsi = 0;
    std::size_t delka = 0;
    const std::string cesta = fs::path(directory).lexically_normal().string();
    const auto polozky = Items();
    for (std::size_t i = 1; i < polozky.size(); ++i) {
        std::string koren = fs::path(os::DriveRoot(polozky[i][0])).lexically_normal().string();
        while (koren.size() > 1 && koren.back() == '/') koren.pop_back();
        // The added slash makes the match end at a whole folder name, so /mnt/cc does not count as
        // lying in /mnt/c.
        const bool uvnitr = cesta == koren || (cesta.rfind(koren + "/", 0) == 0);
        if (uvnitr && koren.size() > delka) {
            delka = koren.size();
            nejlepsi = static_cast<int>(i);
        }
    }
    SetItemIndex(nejlepsi);
}

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : ui::TListBox(parent) {
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) { OpenItem(row(it)); });
}

void TDirectoryListBox::SetDirectory(const std::string& directory) {
    const auto dir = Adresar(directory);
    if (!dir) return;
    directory_ = dir->lexically_normal().string();
    // A trailing slash survives lexically_normal. Left in place, parent_path of "/a/b/" would be
    // "/a/b", and opening ".." would not go up. The root "/" keeps its only character.
    if (directory_.size() > 1 && directory_.back() == '/') directory_.pop_back();
    clear();
    if (fs::path(directory_) != fs::path(directory_).root_path()) AddItem("..");
    std::vector<std::string> jmena;
    std::error_code ec;
    // With the error code, a directory that cannot be opened yields no entries instead of an
    // exception, so the list then holds at most "..".
    for (const auto& e : fs::directory_iterator(*dir, ec)) {
        std::error_code ec2;
        if (e.is_directory(ec2)) jmena.push_back(e.path().filename().string());
    }
    std::sort(jmena.begin(), jmena.end());
    for (const auto& j : jmena) AddItem(j);
    // Runs last, because the handler reads Directory() and needs the new path.
    if (OnChange) OnChange();
}

void TDirectoryListBox::OpenItem(int radek) {
    const auto polozky = Items();
    if (radek < 0 || radek >= static_cast<int>(polozky.size())) return;
    const std::string& jmeno = polozky[static_cast<std::size_t>(radek)];
    // From /data/a the entry ".." leads to /data and the entry b to /data/a/b. A folder deleted
    // since the list was filled is ignored by SetDirectory, and the list stays as it is.
    SetDirectory(jmeno == ".." ? fs::path(directory_).parent_path().string() : (fs::path(directory_) / jmeno).string());
}

TFileListBox::TFileListBox(QWidget* parent) : ui::TListBox(parent) {
    // The current row can also vanish, for instance when the list is cleared; OnChange may then
    // run while FileName() is empty, so handlers must allow for that.
    connect(this, &QListWidget::currentRowChanged, this, [this] { if (OnChange) OnChange(); });
}

void TFileListBox::SetDirectory(const std::string& directory) {
    // Unlike the directory list, this one takes over the path and empties itself even when the
    // directory does not exist, so no files of the previous directory remain on show.
    directory_ = directory;
    clear();
    const auto dir = Adresar(directory);
    if (!dir) return;
    std::vector<std::string> jmena;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(*dir, ec)) {
        std::error_code ec2;
        // Mask is read only while the list is filled. A new mask therefore has no effect until the
        // next SetDirectory, which is why VyberAdresarDialogem sets it first.
        if (e.is_regular_file(ec2) && !JeZamek(e) && OdpovidaMasce(e.path().filename().string(), Mask))
            jmena.push_back(e.path().filename().string());
    }
    std::sort(jmena.begin(), jmena.end());
    for (const auto& j : jmena) AddItem(j);
}

std::string TFileListBox::FileName() const {
    const auto polozky = Items();
    const int i = ItemIndex();
    if (i < 0 || i >= static_cast<int>(polozky.size())) return {};
    return (fs::path(directory_) / polozky[static_cast<std::size_t>(i)]).string();
}

// ---- the dialog ----

TS_VyhlSoub1::TS_VyhlSoub1() {
    SetName("S_VyhlSoub1");
    SetCaption("Vyhledávání souboru");
    SetClientSize(SirokeRozvrzeni, Vyska);
    Panel1 = Add<ui::TPanel>("Panel1");
    ui::SetAlign(Panel1, ui::TAlign::alBottom);
    Panel1->setFixedHeight(72);
    DriveComboBox1 = AddTo<TDriveComboBox>(Panel1, "DriveComboBox1");
    ui::SetBounds(DriveComboBox1, 8, 8, 200, 22);
    ButNovAdr = AddTo<ui::TButton>(Panel1, "ButNovAdr", "Vytvoř nový adresář");
    ui::SetBounds(ButNovAdr, 216, 6, 136, 25);
    OKBtn = AddTo<ui::TBitBtn>(Panel1, "OKBtn", "Vybrat", ui::TBitBtnKind::bkOK);
    ui::SetBounds(OKBtn, 8, 40, 100, 25);
    CancelBtn = AddTo<ui::TBitBtn>(Panel1, "CancelBtn", "Opustit", ui::TBitBtnKind::bkCancel);
    ui::SetBounds(CancelBtn, 116, 40, 100, 25);
    ButAlias = AddTo<ui::TButton>(Panel1, "ButAlias", "ALIAS");
    ui::SetBounds(ButAlias, 224, 40, 75, 25);
    ButAlias->hide();
    ButUbRad = AddTo<ui::TButton>(Panel1, "ButUbRad", "Uber řádek");
    ui::SetBounds(ButUbRad, 368, 40, 100, 25);
    Panel2 = Add<ui::TPanel>("Panel2");
    ui::SetAlign(Panel2, ui::TAlign::alTop);
    Panel2->setFixedHeight(30);
    Edit1 = AddTo<ui::TEdit>(Panel2, "Edit1");
    ui::SetBounds(Edit1, 4, 4, SirokeRozvrzeni - 8, 21);
    Panel3 = Add<ui::TPanel>("Panel3");
    ui::SetAlign(Panel3, ui::TAlign::alLeft);
    Panel3->setFixedWidth(UzkeRozvrzeni);
    FileListBox1 = AddTo<TFileListBox>(Panel3, "FileListBox1");
    ui::SetBounds(FileListBox1, 4, 4, 170, 300);
    DirectoryListBox1 = AddTo<TDirectoryListBox>(Panel3, "DirectoryListBox1");
    ui::SetBounds(DirectoryListBox1, 180, 4, 176, 300);
    PanelStrGrm = Add<ui::TPanel>("PanelStrGrm");
    ui::SetAlign(PanelStrGrm, ui::TAlign::alClient);
    Table1.Name = "Table1";

    DriveComboBox1->OnChange = [this] { DriveComboBox1Change(); };
    DirectoryListBox1->OnChange = [this] { DirectoryListBox1Change(); };
    FileListBox1->OnChange = [this] { FileListBox1Change(); };
    ButUbRad->OnClick = [this] { ButUbRadClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    ButAlias->OnClick = [this] { ButAliasClick(); };
    ButNovAdr->OnClick = [this] { ButNovAdrClick(); };
    OKBtn->OnClick = [this] { OKBtnClick(); };
    // Must follow the creation of the panels, because the grid is built inside PanelStrGrm.
    FormCreate();
    CenterOnScreen();
}

TS_VyhlSoub1::~TS_VyhlSoub1() = default;

void TS_VyhlSoub1::FormCreate() {
    StGrmZdroje = new TStringGridMuj(PanelStrGrm);  // owned by the panel
    StGrmZdroje->setObjectName("StGrmZdroje");
    ui::SetAlign(StGrmZdroje, ui::TAlign::alClient);
    StGrmZdroje->NastavVychoziVzhled();
    StGrmZdroje->UpravovatVyskuRadku = true;
    // Three states follow from here: a loaded list, an empty one when there is no file yet, and
    // null when the file could not be read as a list. NabidniZdroj and ZapisZdroj do nothing on
    // null, so the unreadable file is not overwritten.
    if (os::FileExists(SouborZdroju())) {
        // A file that cannot be read as the list leaves the dialog without one (and nothing saved).
        zdroje_.reset(As<TZdrojeMN>(NactiPrvekZeSouboru(SouborZdroju(), true)));
    } else {
        zdroje_ = std::make_unique<TZdrojeMN>();
    }
    StGrmZdroje->SetMnozina(zdroje_.get());
    StGrmZdroje->VytvorSloupce();
    if (TVlastnostiSloupcuMN* sloupce = StGrmZdroje->Sloupce()) {
        // Every column is hidden first; the loop below shows again just those named in
        // SloupceZdroju. A name without a matching column is passed over.
        for (int i = 0; i < sloupce->GetCount(); ++i) NastavZobrazeniSloupce(As<TVlastnostiSloupcu>(sloupce->GetElement(i)), false);
        // Property order already gives the shown columns' order.
        for (const auto& s : SloupceZdroju) {
            for (int i = 0; i < sloupce->GetCount(); ++i) {
                auto* d = As<TVlastnostiSloupcu>(sloupce->GetElement(i));
                if (!d || VlastnostSloupce(d) != s.vlastnost) continue;
                NastavNadpisSloupce(d, s.nadpis);
                NastavSirkuSloupce(d, s.sirka);
                NastavZarovnaniSloupce(d, s.zarovnani);
                NastavZobrazeniSloupce(d, true);
                break;
            }
        }
        StGrmZdroje->NactiSloupce();
    }
    connect(StGrmZdroje, &QTableWidget::cellClicked, this, [this] { GridZdrojuClick(); });
}

void TS_VyhlSoub1::NastavRozvrzeni(int rozvrzeni) {
    const bool siroke = rozvrzeni != 1;
    PanelStrGrm->setVisible(siroke);
    ButUbRad->setVisible(siroke);
    SetClientSize(siroke ? SirokeRozvrzeni : UzkeRozvrzeni, ClientHeight());
}

void TS_VyhlSoub1::ObnovSeznamZdroju() { StGrmZdroje->ObnovRadky(); }

void TS_VyhlSoub1::FormShow() { FormActivate(); }

void TS_VyhlSoub1::FormActivate() {
    // The flags are cleared at each showing, so closing the window by its frame counts as no
    // choice and nothing is carried over from an earlier use.
    Vybrano = false;
    VybranAlias = false;
    VytvorenNovyAdresar = false;
    ObnovSeznamZdroju();
}

void TS_VyhlSoub1::Repaint() {
    ObnovSeznamZdroju();
    update();
}

void TS_VyhlSoub1::DriveComboBox1Change() { DirectoryListBox1->SetDirectory(DriveComboBox1->DriveFolder()); }

void TS_VyhlSoub1::DirectoryListBox1Change() {
    // The handler is taken off while the drive is set. Otherwise a change of drive would run
    // DriveComboBox1Change, which sends the directory list to the top folder of that drive and so
    // loses the directory just opened.
    const auto zmena = std::move(DriveComboBox1->OnChange);
    DriveComboBox1->OnChange = nullptr;
    DriveComboBox1->SetDriveOf(DirectoryListBox1->Directory());
    DriveComboBox1->OnChange = zmena;
    FileListBox1->SetDirectory(DirectoryListBox1->Directory());
    Edit1->SetText(DirectoryListBox1->Directory());
}

void TS_VyhlSoub1::FileListBox1Change() {
    const std::string soubor = FileListBox1->FileName();
    if (!soubor.empty()) Edit1->SetText(soubor);
}

void TS_VyhlSoub1::GridZdrojuClick() {
    // The click counts only when the grid has the focus or is the form's active control.
    const bool aktivni = QApplication::focusWidget() == StGrmZdroje || ActiveControl() == StGrmZdroje;
    if (!aktivni) return;
    auto* zdroj = As<TZdroje>(StGrmZdroje->PrvekRadku(StGrmZdroje->Row()));
    if (!zdroj) return;
    // Set before the directory list moves. If the folder exists, DirectoryListBox1Change replaces
    // this text with the normalised path; if it is gone, the stored address stays visible in the
    // line.
    Edit1->SetText(zdroj->ZDROJ_ADR);
    DirectoryListBox1->SetDirectory(zdroj->ZDROJ_ADR);
}

void TS_VyhlSoub1::ButUbRadClick() {
    StGrmZdroje->SmazAktualniRadek();
    ObnovSeznamZdroju();
}

void TS_VyhlSoub1::CancelBtnClick() {
    Vybrano = false;
    Close();
}

void TS_VyhlSoub1::ButAliasClick() {
    Vybrano = true;
    VybranAlias = true;
    Close();
}

void TS_VyhlSoub1::ButNovAdrClick() {
    TFdotazZad dotaz;
    dotaz.SetCaption("Vyhledání řetězce");
    dotaz.Label1->SetCaption("Zadej název nového adresáře:");
    dotaz.Label2->SetCaption("");
    dotaz.Label3->SetCaption("");
    dotaz.Label4->SetCaption("");
    dotaz.Edit2->hide();
    dotaz.CheckBox1->hide();
    dotaz.Edit1->SetText("zdroj");
    dotaz.SetActiveControl(dotaz.Edit1);
    dotaz.ShowModal();
    if (!dotaz.Odpoved) return;
    const fs::path novy = fs::path(DirectoryListBox1->Directory()) / rtl::Trim(dotaz.Edit1->Text());
    std::error_code ec;
    fs::create_directories(novy, ec);
    // The test is on the directory itself and not on the result of create_directories, which is
    // false for a directory that already exists. An existing one is thus accepted as well.
    if (!fs::is_directory(novy, ec)) return;
    fs::current_path(novy, ec);
    if (ec) return;
    VytvorenNovyAdresar = true;
    DirectoryListBox1->SetDirectory(novy.string());
    Repaint();
}

void TS_VyhlSoub1::OKBtnClick() {
    // Copied before the directory list moves, because DirectoryListBox1Change rewrites Edit1.
    const std::string adresar = Edit1->Text();
    // A folder typed into the line is the one chosen, not the one the tree still shows.
    if (const auto napsany = Adresar(rtl::Trim(adresar));
        napsany && fs::path(DirectoryListBox1->Directory()) != napsany->lexically_normal())
        DirectoryListBox1->SetDirectory(napsany->string());
    // Comes before ZapisZdroj, which looks for LHC.DB in the folder and records nothing in the
    // list file without it.
    if (VytvorenNovyAdresar) PripravNovyZdroj(adresar);
    Vybrano = true;
    ZapisZdroj(adresar);
    Close();
}

// An empty table gives code 0 and an empty name. Exceptions pass through with the table possibly
// still open, so each caller closes Table1 in its catch block.
void TS_VyhlSoub1::CtiJednotku(TZdroje& zdroj, const std::string& adresar) {
    Table1.TableName = adresar + "\\LHC.DB";
    Table1.ReadOnly = true;
    Table1.Open();
    Table1.First();
    zdroj.LHC_KOD = Table1.IsEmpty() ? 0 : Table1.FieldByName("LHC_KOD").AsInteger();
    zdroj.LHC_NAZ = Table1.IsEmpty() ? std::string() : Table1.FieldByName("LHC_NAZ").AsString();
    Table1.Close();
}

void TS_VyhlSoub1::NabidniZdroj(const std::string& adresar) {
    if (!zdroje_ || zdroje_->GetPocetPrvku() > 0 || !os::FileExists(adresar + "\\LHC.DB")) return;
    // Read into a temporary first, so that a failure leaves the recent list empty and no
    // half-filled record appears in the grid.
    TZdroje jednotka;
    try {
        CtiJednotku(jednotka, adresar);
    } catch (const rtl::Exception&) {
        Table1.Close();  // an unreadable unit is not offered
        return;
    }
    TZdroje* zdroj = ZaznamZdroje(*zdroje_, adresar);
    zdroj->LHC_KOD = jednotka.LHC_KOD;
    zdroj->LHC_NAZ = jednotka.LHC_NAZ;
    ObnovSeznamZdroju();
}

void TS_VyhlSoub1::ZapisZdroj(const std::string& adresar) {
    if (!zdroje_) return;
    TZdroje* zdroj = ZaznamZdroje(*zdroje_, adresar);
    const std::string lhc = adresar + "\\LHC.DB";
    if (!zdroj || !os::FileExists(lhc)) return;
    try {
        CtiJednotku(*zdroj, adresar);
        zdroj->MDateTime = rtl::Now();
    } catch (const rtl::Exception& e) {
        // An unreadable LHC.DB leaves the list as it was on disk; the choice stands.
        Table1.Close();
        ui::ShowMessage(e.Message);
        return;
    }
    // Reached only after LHC.DB was read, so a failed reading never changes the list file.
    UlozMnozinuDoSouboru(zdroje_.get(), SouborZdroju(), 0);
}

// ---- preparing a new source ----

void PripravNovyZdroj(const std::string& adresar) {
    if (os::FileExists(adresar + "\\oddeleni.db")) {
        TdotazF1 dotaz;
        dotaz.SetCaption("Dotaz na přepsání zdroje");
        dotaz.Label1->SetCaption("Adresář " + adresar + " už obsahuje .DB soubory.");
        dotaz.Label2->SetCaption("Mám je přepsat ?");
        dotaz.Label3->SetCaption("");
        dotaz.ShowModal();
        // Answering no, or closing the question, ends the whole preparation: neither the source
        // nor its PHS sibling is touched.
        if (!dotaz.Odpoved) return;
    }
    const std::string bez = adresar.size() > 1 && (adresar.back() == '/' || adresar.back() == '\\')
                                ? adresar.substr(0, adresar.size() - 1)
                                : adresar;
    const std::size_t posledni = bez.find_last_of("\\/");
    const std::string phs = (posledni == std::string::npos ? std::string() : bez.substr(0, posledni)) + "\\PHS";
    if (!Adresar(phs)) {
        std::string vybrany;
        // Asks through the directory search again, this time in layout 1, the narrow one without
        // the recent list.
        VyhledejAdresarBezAliasu(os::ApplicationDir() + "PRAZDDATA\\PHS",
                                 "U nově založeného zdroje chybí adresář PHS. Vyhledej PHS", "*.*", vybrany, 1);
        std::error_code ec;
        // Made before the copy, and also when nothing was chosen; PHS then stays empty, and as it
        // exists the question does not come up next time.
        fs::create_directories(os::ResolvePath(phs), ec);
        if (vybrany != NicSeNevybralo) ZkopirujSoubory(vybrany, phs);
    }
    ZkopirujSoubory(os::ApplicationDir() + "PRAZDDATA\\ZDROJ", adresar);
}

// ---- the chooser seam ----

std::string VyberAdresarDialogem(const TDotazNaAdresar& dotaz) {
    TS_VyhlSoub1 dialog;
    dialog.NastavRozvrzeni(dotaz.rozvrzeni);
    dialog.SetCaption(dotaz.caption);
    dialog.FileListBox1->Mask = dotaz.maska;
    dialog.ButAlias->setVisible(dotaz.sAliasem);
    // Has to precede NabidniZdroj, which is given the directory the list really opened and not the
    // requested start.
    dialog.DirectoryListBox1->SetDirectory(PocatecniAdresar(dotaz.start));
    dialog.NabidniZdroj(dialog.DirectoryListBox1->Directory());
    dialog.ButNovAdr->setVisible(dotaz.sNovymAdresarem);
    dialog.ShowModal();
    if (!dialog.Vybrano) return NicSeNevybralo;
    if (dialog.VybranAlias) return VyberAlias;
    // The answer comes from the directory list and not from the text line: OKBtnClick has already
    // moved the list to a typed folder, and when the line shows a selected file this still gives
    // its folder.
    return dialog.DirectoryListBox1->Directory();
}

void PouzijDialogVyberuAdresare() { NastavVyhledavacAdresare(&VyberAdresarDialogem); }
