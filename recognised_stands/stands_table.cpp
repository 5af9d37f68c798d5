/*
 * Builds the table of recognised stands, one row for each species whose class is A or B. Zpracuj
 * passes the count of compartments and the walk over them to Postav. For each compartment
 * ZapisOddeleni goes down through parts, stands, groups and storeys, keeping the current element
 * of each level in a member. ZapisDrevinu reads those members to fill a row, so it may be called
 * only from within that walk.
 */
#include "recognised_stands/stands_table.h"

#include "data_sources/compartment_walk.h"
#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "forest_model/areal_elements.h"
#include "forest_model/forest_set.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "framework/core/properties.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/result_table.h"

namespace pelgon {

namespace {

using db::ftBoolean;
using db::ftFloat;
using db::ftInteger;
using db::ftString;

void ZapisRealne(db::TTable& t, const std::string& pole, double hodnota) { t.FieldByName(pole).SetAsFloat(hodnota); }

}  // namespace

// The list is built once and then shared. The row writer here and both printed lists find the
// fields by these names, so a renamed field has to be changed there as well. The number is the
// length of a text field and 0 for the other types.
const std::vector<db::TFieldDef>& PoleUznanych() {
    static const std::vector<db::TFieldDef> pole = {
        {"LHC_KOD", ftInteger, 0},   {"LHC_NAZEV", ftString, 80}, {"Okres", ftInteger, 0},
        {"Okr_Nazev", ftString, 80}, {"LHP_TAX", ftString, 80},   {"LHP_Z_TAX", ftString, 80},
        {"MAJ_NAZ", ftString, 80},   {"NAJEMCE", ftString, 80},   {"ODD", ftInteger, 0},
        {"DIL", ftString, 1},        {"POR", ftString, 1},        {"LES_OBL", ftString, 4},
        {"L_OBL_Naz", ftString, 80}, {"PSK", ftString, 15},       {"ETAZ", ftString, 3},
        {"Stary_Kod", ftString, 15}, {"Fenotyp", ftString, 1},    {"DR_ZKR", ftString, 3},
        {"VEK", ftInteger, 0},       {"PSK_P", ftFloat, 0},       {"ETAZ_PP", ftFloat, 0},
        {"Plocha", ftFloat, 0},      {"LVS", ftInteger, 0},       {"HS", ftInteger, 0},
        {"DR_ZAS_CEL", ftFloat, 0},  {"DR_TO", ftFloat, 0},       {"TO_PROC", ftFloat, 0},
        {"MODEL", ftBoolean, 0},     {"OBMYTI", ftInteger, 0},    {"OBN_DOBA", ftInteger, 0},
        {"LT", ftString, 3},
    };
    return pole;
}

// Only the first hyphen counts: "12-Les-Sever" gives "Les-Sever". Positions start at 1 and Pos
// gives 0 when there is no hyphen, in which case the text comes back whole. Blanks after the
// hyphen stay; NazevOkresu trims them, so "5 - Lhotice" becomes "Lhotice".
std::string ZaPrvniPomlckou(const std::string& text) {
    const int p = rtl::Pos("-", text);
    return p > 0 ? rtl::Copy(text, p + 1, rtl::Length(text)) : text;
}

std::string NazevOkresu(const std::string& nazev) { return rtl::Trim(ZaPrvniPomlckou(nazev)); }

std::string BezMezer(const std::string& text) {
    std::string s;
    for (char c : text)
        if (c != ' ') s += c;
    return s;
}

// Only the first character is read: "3K1" gives 3. An empty text or one that starts with a letter
// gives 0.
int LvsZTypu(const std::string& lt) {
    std::int32_t lvs = 0;
    return !lt.empty() && rtl::TryStrToInt(lt.substr(0, 1), lvs) ? lvs : 0;
}

// The limit itself still counts as the model: with a stock of 200 and 10 percent the limit is 20,
// so a felling of 20 gives true and 21 gives false. With no stock and no felling the result is
// true as well.
bool PodleModelu(double drTo, double zasobaCelkem, double procentoTezby) {
    return drTo <= zasobaCelkem * procentoTezby / 100;
}

TStavbaUznanych::TStavbaUznanych(TLesniCelek& celek, db::TTable& TGenkl, TPrubehStavby& prubeh)
    : TStavbaTabulky(celek, TGenkl, prubeh, kTabulkaUznanych, PoleUznanych()) {}

void TStavbaUznanych::Zpracuj(const std::string& vystupniAdresar) {
    Zpracovano = 0;
    // Passed on as a function, so the compartments are counted when Postav asks for the number,
    // not here. A unit without the list counts as 0.
    const auto pocet = [&] {
        TSeznamRetezcu* seznam = celek_.SeznamOddeleni();
        return seznam ? static_cast<int>(seznam->Radky.size()) : 0;
    };
    Postav(vystupniAdresar, pocet, [&] {
        // The walk ends after the last compartment for every kind of source, also those whose
        // end of data is never reported.
        ProjdiOddeleniTax(celek_, [this](TOddeleni& oddeleni) {
            // The counter goes up before the compartment is written, so the progress shows the one
            // in work, and at the end Zpracovano holds the number handed over.
            prubeh_.Pozice(++Zpracovano);
            ZapisOddeleni(oddeleni);
            ui::ProcessMessages();
        });
    });
}

// The member pointers are set on the way down, each before the loop below it starts, because
// ZapisDrevinu takes its values from all the levels. A compartment without a list of parts writes
// nothing.
void TStavbaUznanych::ZapisOddeleni(TOddeleni& oddeleni) {
    oddeleni_ = &oddeleni;
    TDilecMN* dilce = oddeleni.DilecMN();
    const int pocet = dilce ? dilce->GetCount() : 0;
    for (int d = 0; d < pocet; ++d) {
        dilec_ = oddeleni.DilecIndexem(d);
        for (int p = 0; p < dilec_->GetPorostMN()->GetCount(); ++p) {
            porost_ = dilec_->PorostIndexem(p);
            ui::ProcessMessages();
            for (int s = 0; s < porost_->GetPorostniSkupinaMN()->GetCount(); ++s) {
                skupina_ = porost_->PorostniSkupinaIndexem(s);
                for (int e = 0; e < skupina_->GetEtazMN()->GetCount(); ++e) {
                    etaz_ = skupina_->EtazIndexem(e);
                    for (int i = 0; i < etaz_->GetDrevinaMN()->GetCount(); ++i) ZapisDrevinu(*etaz_->DrevinaIndexem(i));
                }
            }
        }
    }
    // The compartment belongs to the caller, so no pointer to it is kept after the call.
    oddeleni_ = nullptr;
}

void TStavbaUznanych::ZapisDrevinu(TDrevina& drevina) {
    const std::string trida = drevina.GetGEN_KLAS();
    // The class is checked before a row is added; otherwise species of other classes would leave
    // empty rows in the table.
    if (trida != "A" && trida != "B") return;
    TLHC* lhc = celek_.GetLHC();
    PridejPrazdnyRadek(tab_);
    ZapisCislo("LHC_KOD", lhc->LHC_KOD);
    ZapisText("LHP_TAX", lhc->LHP_TAX);
    ZapisText("LHP_Z_TAX", lhc->LHP_Z_TAX);
    ZapisText("MAJ_NAZ", porost_->GetMAJ_NAZ());
    ZapisText("Fenotyp", trida);
    ZapisText("LHC_NAZEV", lhc->LHC_NAZ);
    ZapisCislo("ODD", oddeleni_->ODD);
    ZapisText("DIL", dilec_->DIL);
    ZapisText("POR", porost_->POR);
    ZapisText("LES_OBL", porost_->GetLES_OBL());
    // The property is looked up by its name as text, so the compiler does not notice when it is
    // renamed in the model.
    ZapisText("L_OBL_Naz", ZaPrvniPomlckou(GetPropertyValueByName(porost_, "LES_OBL_nazev")));
    ZapisText("PSK", BezMezer(skupina_->PSK));
    ZapisCislo("Okres", skupina_->GetLES_URAD());
    ZapisText("Okr_Nazev", NazevOkresu(skupina_->GetLES_URAD_Nazev()));
    ZapisText("ETAZ", etaz_->ETAZ);
    ZapisText("DR_ZKR", drevina.GetDR_ZKR());
    ZapisRealne(tab_, "PSK_P", skupina_->GetPlocha());
    ZapisRealne(tab_, "ETAZ_PP", etaz_->ETAZ_PP);
    // ZAST is used as a percentage of the storey's area: 30 on an area of 2.50 gives 0.75.
    ZapisRealne(tab_, "Plocha", drevina.ZAST * etaz_->ETAZ_PP / 100);
    const double zasoba = drevina.GetDR_ZAS_CEL();
    ZapisRealne(tab_, "DR_ZAS_CEL", zasoba);
    ZapisCislo("VEK", etaz_->VEK);
    ZapisCislo("LVS", LvsZTypu(skupina_->LT));
    ZapisCislo("HS", etaz_->HS);
    const double tezba = drevina.GetDR_TO();
    const double procento = etaz_->GetM_TEZ_PROC();
    ZapisRealne(tab_, "DR_TO", tezba);
    ZapisRealne(tab_, "TO_PROC", procento);
    // Volume and percentage are both stored, and MODEL records which of them the lists print: the
    // percentage when true, the volume when false.
    tab_.FieldByName("MODEL").SetAsBoolean(PodleModelu(tezba, zasoba, procento));
    ZapisCislo("OBMYTI", etaz_->OBMYTI);
    ZapisCislo("OBN_DOBA", etaz_->OBN_DOBA);
    ZapisText("Stary_Kod", BezMezer(skupina_->StareOzn));
    ZapisText("LT", skupina_->LT);
    // The setters above only fill the current record; Post stores it, so every field must be set
    // before this.
    tab_.Post();
}

}  // namespace pelgon
