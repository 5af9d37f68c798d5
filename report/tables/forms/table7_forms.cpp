/*
 * Previews and prints the felling indicators, and lets the user edit the maximum felling figures
 * in the head record of the loaded unit. The preview window keeps two variant flags that both its
 * screen drawing and its printing read, so they must be set before either. One of its buttons
 * opens a modal dialog, which fills itself from the head when shown and on OK parses the entries,
 * recomputes the totals and saves. Printing reports failure through the shared flag HromadnyTiskOK
 * and not through a return value.
 */
#include "report/tables/forms/table7_forms.h"

#include <cstdint>
#include <exception>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/forms/open_once.h"
#include "report/shell/forms/print_notice.h"
#include "report/shell/print_job.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"
#include "report/shell/unit_load.h"
#include "report/tables/table1_page.h"
#include "report/variants/unit_head_writer.h"

TFDexaEt::TFDexaEt() : TNahledStranky("TFDexaEt", gfx::TPrinterOrientation::Landscape) {
    SetName("FDexaEt");
    // The base window's print button is reused under another name and gets this class's own
    // handler in place of the one it had.
    Tisk = BTisk;
    Tisk->setObjectName("Tisk");
    Tisk->OnClick = [this] { TiskClick(); };
    BitBtn1->SetCaption("&Návrat");
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    // Moved right to make room: the added button starts at 108 and is 200 wide, so it ends at 308,
    // ten pixels before this one.
    ui::SetBounds(BitBtn1, 318, 7, 90, 26);
    ZaznEtat = AddTo<ui::TBitBtn>(Panel1, "ZaznEtat", "Výše těžeb a ukazatelé ZU");
    ui::SetBounds(ZaznEtat, 108, 7, 200, 26);
    ZaznEtat->OnClick = [this] { ZaznEtatClick(); };
}

// Only stores the choice and redraws nothing. A new choice shows up at the next drawing or print.
void TFDexaEt::NastavVariantu(bool VyclenitRezervace, bool VyclenitNPR) {
    vyclenitRezervace_ = VyclenitRezervace;
    vyclenitNPR_ = VyclenitNPR;
}

void TFDexaEt::KresliStranku(gfx::TCanvas& Canvas) {
    TStrankaUkazatelu stranka;
    stranka.Tabulka1.Uhel = 0;
    stranka.KresliTezebniUkazatele(Canvas, vyclenitRezervace_, vyclenitNPR_);
}

void TFDexaEt::TiskClick() {
    dexa::THlaseniTiskuOkno hlaseni;
    // Set before the job, so that a failure left over from earlier printing cannot cancel this
    // one.
    HromadnyTiskOK = true;
    dexa::TiskniUlohu(gfx::TPrinterOrientation::Landscape, &hlaseni, [this](dexa::TUlohaTisku& uloha) {
        // Called for its effect alone: the result is dropped, and the printing routine that
        // follows takes no canvas.
        uloha.Platno();
        TiskniTezebniUkazatele(vyclenitRezervace_, vyclenitNPR_);
        if (!HromadnyTiskOK) uloha.Zrus();
    }, true, Caption());
    // The message waits until the job is over. Inside the job the same flag only cancels it.
    if (!HromadnyTiskOK) HlaseniNeprovedenVypocet();
}

void TFDexaEt::ZaznEtatClick() {
    TFDexaTez* dialog = ui::CreateForm<TFDexaTez>();
    // Handed over before the dialog runs, because Button1Click reads it from there.
    dialog->TVUmistena = UkazateleEtatu[6].TVUmis;
    dialog->ShowModal();
}

namespace {

gfx::TFont Pismo(int body, unsigned styl = 0) {
    gfx::TFont f;
    f.Name = "MS Sans Serif";
    f.SetSize(body);
    f.Style = styl;
    return f;
}

constexpr int kRadek0 = 40, kKrok = 32;
// Top edge of a dialog row: row 0 is at 40, row 1 at 72 and row 12 at 424.
int Radek(int i) { return kRadek0 + i * kKrok; }

}  // namespace

TFDexaTez::TFDexaTez() {
    SetName("FDexaTez");
    SetCaption("Vstupní dialog pro záznam maximální výše těžeb");
    // The rows run from 0 to 12, so row 13 marks the end of the last one: 40 + 13 * 32 + 8 gives a
    // height of 464.
    SetClientSize(800, Radek(13) + 8);
    SetBorderStyle(ui::TBorderStyle::bsDialog, false);
    SetFormFont(Pismo(8));
    CenterOnScreen();

    Label1 = Add<ui::TLabel>("Label1", "Maximální výše těžby a ukazatelé závazných ustanovení těžby a výchovy");
    ui::SetControlFont(Label1, Pismo(10, gfx::fsBold));
    ui::SetBounds(Label1, 8, 10, 640, 18);

    // Numbering starts at 2 because Label1 is made by hand above. An empty text creates no label
    // and uses up no number.
    int cislo = 2;
    auto popisek = [&](const std::string& text, int x, int y, int w, int h = 18) {
        if (text.empty()) return;
        auto* l = Add<ui::TLabel>("Label" + std::to_string(cislo++), text);
        l->AutoSize = false;
        ui::SetBounds(l, x, y, w, h);
    };
    // One row: the property's name, its edit and its description (one or two lines).
    auto radek = [&](int i, const char* jmeno, const std::string& vlevo, const std::string& popis,
                     bool zadavany, int sirka = 90) {
        const int y = Radek(i);
        popisek(vlevo, 8, y + 2, 110);
        auto* e = Add<ui::TEdit>(jmeno);
        ui::SetBounds(e, 122, y, sirka, 21);
        if (!zadavany) {
            e->setEnabled(false);
            e->SetReadOnly(true);
            ui::SetControlColor(e, gfx::clBtnFace);
        }
        // The description starts 4 pixels above the edit and is 30 high, so two lines fit and end
        // 2 pixels before the next row's description.
        popisek(popis, 222, y - 4, 330, 30);
        return e;
    };
    popisek("LHC", 8, Radek(0) + 2, 30);
    popisek("Kód", 60, Radek(0) + 2, 58);
    Edit3 = radek(0, "Edit3", "", "", false);
    popisek("Název", 60, Radek(1) + 2, 58);
    // At 430 wide this edit reaches 552, across the space of the description, which is therefore
    // left empty.
    Edit4 = radek(1, "Edit4", "", "", false, 430);
    E_Tez_Proc = radek(2, "E_Tez_Proc", "TEZ_PROC", "Ukazatel těžební procento", false);
    E_Norm_Pas = radek(3, "E_Norm_Pas", "NORM_PAS", "Ukazatel normální paseka", false);
    E_LHC_IND_TO = radek(4, "E_LHC_IND_TO", "", "Mýtní těžba odvozená induktivně", false);
    Edit1 = radek(5, "Edit1", "ETAT_TO+ind_TO", "Mýtní těžba navržená v LHP včetně\nvýše těžeb odvozených induktivně",
                  true);
    E_LHC_IND_TV = radek(6, "E_LHC_IND_TV", "", "Předmýtní těžba odvozená induktivně", false);
    Edit2 = radek(7, "Edit2", "ETAT_TV+ind_TV",
                  "Výše předmýtní těžby navržená v LHP včetně\nvýše těžeb odvozených induktivně", true);
    E_LHC_Ind = radek(8, "E_LHC_Ind", "LHC_IND", "Výše těžeb v LHP odvozených induktivně", false);
    E_LHC_Max = radek(9, "E_LHC_Max", "LHC_MAX",
                      "Celková maximální výše těžeb v lesích \nobhospodařovaných jinak než výběrným způsobem", false);
    // Created open for entry, but FormShow locks it again when there is no selection forest.
    Edit5 = radek(10, "Edit5", "ETAT_TVYB",
                  "Celková výše těžeb pro lesy obhospodařované \nhospodářským způsobem výběrným", true);
    E_Etat = radek(11, "E_Etat", "ETAT",
                   "Maximální výše celkové těžby daná součtem těžeb \nvýchovných, obnovních a pro výběrné lesy "
                   "nerozlišených",
                   false);
    E_MVYCH_DO40 = radek(12, "E_MVYCH_DO40", "MVYCH_DO40", "Minimální plošný rozsah výchovných zásahů do 40 let", false);

    Panel1 = Add<ui::TPanel>("Panel1");
    ui::SetBounds(Panel1, 560, Radek(7) - 4, 150, 140);
    Button1 = AddTo<ui::TButton>(Panel1, "Button1", "TV umístěná");
    ui::SetBounds(Button1, 8, 6, 134, 25);
    Button1->OnClick = [this] { Button1Click(); };
    MTVPopis = AddTo<ui::TMemo>(Panel1, "MTVPopis");
    MTVPopis->setReadOnly(true);
    MTVPopis->SetLines({"Etát těžby ", "výchovné odvodit ", "z umístěných ", "výchovných ", "těžeb"});
    ui::SetBounds(MTVPopis, 8, 36, 134, 96);

    OKBtn = Add<ui::TBitBtn>("OKBtn", "OK", ui::TBitBtnKind::bkOK);
    ui::SetBounds(OKBtn, 700, Radek(0), 89, 27);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    BitBtn1 = Add<ui::TBitBtn>("BitBtn1", "Cancel", ui::TBitBtnKind::bkCancel);
    ui::SetBounds(BitBtn1, 700, Radek(1), 89, 27);
}

// Reads the head on each showing, so the fields start from its current values and not from entries
// abandoned earlier.
void TFDexaTez::FormShow() {
    Edit5->setEnabled(JeVybernyLes);
    Edit5->SetReadOnly(!JeVybernyLes);
    ui::SetControlColor(Edit5, JeVybernyLes ? gfx::clWindow : gfx::clBtnFace);
    const TLHC& h = *ZalozLesniCelek().GetLHC();
    const std::pair<ui::TEdit*, std::int32_t> cela[] = {
        {Edit3, h.LHC_KOD},       {E_Tez_Proc, h.TEZ_PROC}, {E_Norm_Pas, h.NOR_PAS}, {E_LHC_IND_TO, h.LHC_IND_TO},
        {Edit1, h.ETAT_TO},       {E_LHC_IND_TV, h.LHC_IND_TV}, {Edit2, h.ETAT_TV}, {E_LHC_Ind, h.LHC_IND},
        {E_LHC_Max, h.LHC_MAX},   {Edit5, h.ETAT_TVYB},     {E_Etat, h.ETAT},
    };
    for (auto [e, hodnota] : cela) e->SetText(rtl::IntToStr(hodnota));
    Edit4->SetText(h.LHC_NAZ);
    // The value is padded to ten characters with two decimals, so 12.5 becomes "12.50" after five
    // spaces.
    E_MVYCH_DO40->SetText(rtl::Format("%10.2f", {h.MVYCH_DO40}));
}

// Only fills the edit; nothing is stored until OK. Halves go to the even neighbour: 1234.5 gives
// 1234 and 1235.5 gives 1236.
void TFDexaTez::Button1Click() { Edit2->SetText(rtl::IntToStr(rtl::RoundHalfEvenToInt(TVUmistena))); }

// Works in two stages: every entry is parsed first, and the head is touched only when all of them
// are valid. A bad second entry therefore leaves no half-written record.
void TFDexaTez::OKBtnClick() {
    TLesniCelek& celek = ZalozLesniCelek();
    TLHC& h = *celek.GetLHC();
    struct TVstup {
        ui::TEdit* edit;
        std::int32_t TLHC::*pole;
        std::int32_t hodnota = 0;
    };
    std::vector<TVstup> vstupy = {{Edit1, &TLHC::ETAT_TO}, {Edit2, &TLHC::ETAT_TV}};
    // Without a selection forest the edit is locked and not read. ETAT_TVYB then keeps its stored
    // value, which still counts in the total below.
    if (JeVybernyLes) vstupy.push_back({Edit5, &TLHC::ETAT_TVYB});
    // A typo must not be stored as 0: the text is shown back and the dialog stays open.
    for (TVstup& v : vstupy)
        if (!rtl::TryStrToInt(rtl::Trim(v.edit->Text()), v.hodnota)) {
            // Cancels the closing that the OK button asks for. Blanks around a number are
            // accepted, but an empty text or "12.5" ends up here.
            SetModalResult(ui::mrNone);
            ui::ShowMessage("Hodnota \"" + v.edit->Text() + "\" není celé číslo.");
            SetActiveControl(v.edit);
            v.edit->setFocus();
            return;
        }
    // Every head field this method may change, the two computed totals included, so that a failed
    // save can restore them together.
    std::int32_t TLHC::*const menene[] = {&TLHC::ETAT_TO, &TLHC::ETAT_TV, &TLHC::ETAT_TVYB, &TLHC::LHC_MAX,
                                           &TLHC::ETAT};
    std::int32_t puvodni[std::size(menene)];
    for (std::size_t i = 0; i < std::size(menene); ++i) puvodni[i] = h.*menene[i];
    for (const TVstup& v : vstupy) h.*v.pole = v.hodnota;
    // The second total builds on the first, so the order matters. With 1000, 400 and 50 entered,
    // LHC_MAX becomes 1400 and ETAT 1450.
    h.LHC_MAX = h.ETAT_TO + h.ETAT_TV;
    h.ETAT = h.LHC_MAX + h.ETAT_TVYB;
    try {
        UlozLHC(celek);
    } catch (const rtl::EProgramExit&) {
        throw;
    } catch (const std::exception& e) {
        // Not saved: the head stays as its source holds it, and the entries stay for another try.
        for (std::size_t i = 0; i < std::size(menene); ++i) h.*menene[i] = puvodni[i];
        SetModalResult(ui::mrNone);
        ui::ShowMessage(e.what());
    }
}

void ZobrazTezebniUkazatele(bool VyclenitRezervace, bool VyclenitNPR) {
    // The indicators have no check of their own here; they depend on table 1 being computed.
    if (!JeSpoctenaTabulka1()) {
        HlaseniNeprovedenVypocet();
        return;
    }
    TFDexaEt* f = dexa::ZalozJednou<TFDexaEt>();
    // Must precede the drawing, which reads the stored flags.
    f->NastavVariantu(VyclenitRezervace, VyclenitNPR);
    if (!dexa::NakresliNeboZavri(*f)) return;
    dexa::UkazOkno(*f, SpoctenyNazevLHC);
}
