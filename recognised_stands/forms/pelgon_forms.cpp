/*
 * Holds the program's main window and the two helper forms it relies on, one for reading data and
 * one for the RTF list. Showing the main window lets the user choose the data, sets the paths and
 * passes the table folder to the grid form. A build then fills the table and opens the grid, while
 * the list button opens the grid on a table already built. The forms find each other through
 * global pointers, which are tested for null before use.
 */
#include "recognised_stands/forms/pelgon_forms.h"

#include "data_sources/startup.h"
#include "framework/world/world.h"
#include "platform/ui/service/ui_service.h"
#include "recognised_stands/forms/gkdb_form.h"

namespace pelgon {

TFGenKl* FGenKl = nullptr;
TFRData* FRData = nullptr;
TFSestRTF* FSestRTF = nullptr;

const char* const kOtazkaPrepsani =
    "Pro tato data již byl proveden výpočet.\r\rMá se výsledek přepsat novým výpočtem \r"
    "a zrušit tímto programem provedené\rdodatečné opravy ?";

// ---- TFRData ------------------------------------------------------------------------------------

TFRData::TFRData() {
    // The build reports its progress to this form.
    Data.Prubeh = this;
    FRData = this;
}

TFRData::~TFRData() {
    BeginDestroy();
    if (FRData == this) FRData = nullptr;
}

// ---- TFSestRTF ----------------------------------------------------------------------------------

TFSestRTF::TFSestRTF() {
    SetName("FSestRTF");
    SetCaption("FSestRTF");
    FSestRTF = this;
}

TFSestRTF::~TFSestRTF() {
    if (FSestRTF == this) FSestRTF = nullptr;
}

// ---- TFGenKl ------------------------------------------------------------------------------------

TFGenKl::TFGenKl() {
    SetName("FGenKl");
    SetCaption("Pelgon");
    SetClientSize(437, 75);
    SetBorderStyle(ui::TBorderStyle::bsDialog);
    BitBtn1 = Add<ui::TBitBtn>("BitBtn1", "Výpočet");
    ui::SetBounds(BitBtn1, 8, 24, 100, 28);
    BitBtn1->SetDefault(true);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BitBtn3 = Add<ui::TBitBtn>("BitBtn3", "Výpis a úpravy");
    ui::SetBounds(BitBtn3, 114, 24, 100, 28);
    BitBtn3->OnClick = [this] { BitBtn3Click(); };
    BitBtn2 = Add<ui::TBitBtn>("BitBtn2", "&Konec");
    ui::SetBounds(BitBtn2, 220, 24, 100, 28);
    BitBtn2->OnClick = [this] { BitBtn2Click(); };
    BitBtn4 = Add<ui::TBitBtn>("BitBtn4", "O programu");
    ui::SetBounds(BitBtn4, 326, 24, 100, 28);
    BitBtn4->OnClick = [this] { BitBtn4Click(); };
    FGenKl = this;
    FormCreate();
}

TFGenKl::~TFGenKl() {
    // The world is withdrawn only if it is still the current one, and before world_ frees it, so
    // that no pointer to a freed world stays behind.
    if (World() == world_.get()) SetWorld(nullptr);
    if (FGenKl == this) FGenKl = nullptr;
}

void TFGenKl::FormCreate() {
    world_ = ZacniHlavniFormular();
}

void TFGenKl::FormShow() {
    if (!FRData) return;
    // When no data is chosen, the paths, the grid's folder and the list button stay as they were.
    if (!FRData->Data.VyberDataUznane()) return;
    FRData->Data.NastavCestyUznane();
    // Read only after NastavCestyUznane has set the paths, since the grid opens its query in this
    // folder.
    if (FGKDB) FGKDB->AdresarDat = Stav().Cesty.AdresarTabulek;
    BitBtn3->setEnabled(FRData->Data.JeTabulka());
}

void TFGenKl::BitBtn1Click() {
    if (!FRData || !FRData->Data.LesniCelek()) return;
    // The question is put only when a table exists, so a first build starts at once; any answer
    // but Yes leaves the table alone.
    if (FRData->Data.JeTabulka() &&
        ui::MessageBox(kOtazkaPrepsani, "Potvrzení", ui::Icon::Question, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    // After a failed build the list button keeps its state and the grid is not opened.
    if (!FRData->Data.ZpracujUznane()) return;
    BitBtn3->setEnabled(true);
    ZobrazSeznamUznanych();
}

void TFGenKl::BitBtn3Click() { ZobrazSeznamUznanych(); }

void TFGenKl::BitBtn2Click() { Close(); }

void TFGenKl::BitBtn4Click() { SpustInformacniProgram(); }

}  // namespace pelgon
