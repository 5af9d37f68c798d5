// The row readers of the older taxation tables: one column map per kind of element, property
// <- column with its conversion. Values go through the published property, so that the
// model's writer applies where the property has one.
#include <functional>

#include "data_sources/older_loader.h"
#include "data_sources/ovr97.h"
#include "data_sources/taxation_rules.h"
#include "forest_model/lhc.h"
#include "framework/core/persistent.h"
#include "platform/db/table.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

namespace {

// Chooses how the column is fetched: as an integer, a float or a text. The kind of the target
// property is decided separately in Zapis.
enum class TPrevod { Cele, Realne, Text };
using enum TPrevod;

// One line of a column map. The two names often agree but need not: DR_ZAS_CEL is filled from
// DR_ZAS_CELK and DR_PUVOD from PUVOD_DR.
struct TPole {
    const char* vlastnost;
    const char* sloupec;
    TPrevod prevod;
};

// A map naming a property that is missing or cannot be written raises here, at the first row read.
// In a guarded part this appears as the ordinary reading message; elsewhere it ends the walk.
const TPropInfo& Vlastnost(TPersistent& prvek, const char* jmeno) {
    const TPropInfo* v = prvek.ClassType()->FindProperty(jmeno);
    if (!v || !v->HasWriter()) throw rtl::Exception(std::string("The model has no writable property ") + jmeno);
    return *v;
}

// The column's value, converted as the map says, written to the property as its kind takes it.
void Zapis(TPersistent& prvek, db::TDataSet& tabulka, const TPole& p) {
    // The property's kind selects the setter and the map's conversion selects the column access. A
    // column marked Text going to a numeric property is therefore parsed, and a text such as "x"
    // raises instead of being stored as something else.
    const TPropInfo* v = &Vlastnost(prvek, p.vlastnost);
    const db::TField& f = tabulka.FieldByName(p.sloupec);
    switch (v->Kind()) {
        case tkFloat:
            v->SetFloat(prvek, p.prevod == Text ? rtl::StrToFloat(f.AsString()) : p.prevod == Cele ? f.AsInteger() : f.AsFloat());
            break;
        case tkString:
        case tkLString:
            // A number column meant for a text property goes through an integer, so a float column
            // holding 12 arrives as 12 without decimals.
            v->SetStr(prvek, p.prevod == Cele ? rtl::IntToStr(f.AsInteger()) : f.AsString());
            break;
        default:
            // Ordinal properties take whole numbers, so Realne is read as an integer here, just
            // like Cele.
            v->SetOrd(prvek, p.prevod == Text ? rtl::StrToInt(f.AsString()) : f.AsInteger());
    }
}

// Copies strictly in the order of the map and stops at the first failure: fields before it keep
// their new values, those after it stay as they were. The order of a map is therefore part of its
// behaviour in a guarded reader.
void Kopiruj(TPersistent& prvek, db::TDataSet& tabulka, std::initializer_list<TPole> mapa) {
    for (const auto& p : mapa) Zapis(prvek, tabulka, p);
}

// A guarded part: its failure shows the text and the element's full designation, and what was
// copied before stays.
bool Chranene(TElement& prvek, const char* text, const std::function<void()>& cast) {
    // Catches rtl::Exception and what derives from it; other exceptions pass through to the walk.
    // The result lets a caller skip steps that depend on the failed part.
    try {
        cast();
        return true;
    } catch (const rtl::Exception&) {
        ui::ShowMessage(text + prvek.GetPropertyText("CeleOznaceni"));
        return false;
    }
}

// ID is the row's own key and VAZBA the ID of the row above it, the same pair that links the
// tables master to detail.
const TPole kRidVazba[] = {{"RId", "ID", Cele}, {"Vazba", "VAZBA", Cele}};

void KopirujRidVazba(TPersistent& prvek, db::TDataSet& tabulka) {
    for (const auto& p : kRidVazba) Zapis(prvek, tabulka, p);
}

}  // namespace

// Not guarded: a failure travels up to NactiOddeleni_db, whose owning pointer frees the unfinished
// compartment. The name is the text of the number, the property ODD its integer value.
void NactiPolozkyOddeleni_db(TOddeleni* oddeleni, TOvr& modul) {
    oddeleni->SetName(modul.TB_ODD.FieldByName("ODD").AsString());
    Kopiruj(*oddeleni, modul.TB_ODD, {{"ODD", "ODD", Cele}});
}

void NactiPolozkyDilce_db(TDilec* dilec, TOvr& modul) {
    KopirujRidVazba(*dilec, modul.TB_DL);
    Kopiruj(*dilec, modul.TB_DL, {{"DIL", "DIL", Text}});
}

// Copies the stand and builds up to two organisation levels below it. There is no guard, so a
// missing column ends the reading of the compartment.
void NactiPolozkyPorostu_db(TPorost* porost, TOvr& modul) {
    db::TTable& t = modul.TB_Porost;
    KopirujRidVazba(*porost, t);
    Kopiruj(*porost, t,
            {{"MAJ_KOD", "MAJ_KOD", Text}, {"MAJ_DRUH", "MAJ_DRUH", Cele}, {"POR", "POR", Text},
             {"PAS_OHR", "PAS_OHR", Text}, {"LES_OBL", "LES_OBL", Text}, {"KAT_SPEC", "KAT_SPEC", Cele},
             {"ZVL_STATUT", "ZVL_STATUS", Text}});
    // Levels 0 and 7 give two elements, the first holding 0 and the second 7. Levels 5 and 0 give
    // one element holding 5, and 0 and 0 give none. Readers of the list can thus take the position
    // as the level.
    const int uroven1 = t.FieldByName("ORG_UROVEN1").AsInteger();
    const int uroven2 = t.FieldByName("ORG_UROVEN2").AsInteger();
    TOrg_UrovenMN* urovne = porost->GetOrg_UrovenMN();
    // The first level is made whenever either is set, so that the second keeps its place.
    if (uroven1 > 0 || uroven2 > 0) {
        urovne->SetNovyPrvek(t.FieldByName("ORG_UROVEN1").AsString());
        // Goes to the element just added, which SetNovyPrvek has made the current one.
        Kopiruj(*urovne->GetOrg_Uroven(), t, {{"ORG_UROVEN", "ORG_UROVEN1", Cele}});
    }
    if (uroven2 > 0) {
        urovne->SetNovyPrvek(t.FieldByName("ORG_UROVEN2").AsString());
        Kopiruj(*urovne->GetOrg_Uroven(), t, {{"ORG_UROVEN", "ORG_UROVEN2", Cele}});
    }
    // Written after the levels. OLH_98n is the model's property for the column OLH.
    Kopiruj(*porost, t, {{"SDR_POR", "SDR_POR", Text}, {"DRUH_POZ", "DRUH_POZ", Text}, {"OLH_98n", "OLH", Text}});
}

// Copies the forest group without a guard, its note separately from the map.
void NactiPolozkyPorostniSkupiny_db(TPorostniSkupina* skupina, TOvr& modul) {
    db::TTable& t = modul.TB_SK;
    KopirujRidVazba(*skupina, t);
    Kopiruj(*skupina, t,
            {{"PSK", "PSK", Text},           {"LES_URAD", "LES_URAD", Cele},   {"KU_KOD", "KU_KOD", Cele},
             {"LT", "LT", Text},             {"SLT", "SLT", Text},             {"PRIB_VZD", "PRIB_VZD", Cele},
             {"HOSP_TVAR", "HOSP_TVAR", Text}, {"TER_TYP", "TER_TYP", Text},   {"Terenni_skupina", "Terenni_skupina", Text},
             {"Uzivatel", "Uzivatel", Cele}, {"HOSP_ZP", "HOSP_ZP", Cele},     {"PSK_P", "PSK_P", Realne},
             {"PSK_P0", "PSK_P0", Realne},   {"PSK_V", "PSK_V", Realne},       {"KVAL_P", "KVAL_P", Cele},
             {"POT_VLAST", "POT_VLAST", Cele}, {"SKUPPARC", "SKUPPARC", Text}, {"DAN", "DAN", Text}});
    db::TTable& poznamka = modul.TB_PS_POZN;
    // Takes the note from the row TB_PS_POZN stands on, where a stand collects its note rows in a
    // loop. A closed or empty note table gives an empty text instead of an attempt to read a
    // column.
    skupina->PSK_TEXT = JePrazdnaNeboZavrena(poznamka) ? std::string() : poznamka.FieldByName("Poznamka").AsString();
}

namespace {

// The first row of a proposal view (or the row it stands on), or the empty values.
void CtiVykon(TEtaz* etaz, db::TTable& pohled, bool naPrvni, std::initializer_list<TPole> mapa) {
    // With no proposal rows the mapped properties are cleared by their kind: 0 for numbers, an
    // empty text for strings. The map thus serves both cases, and a property added to it is
    // cleared as well.
    if (JePrazdnaNeboZavrena(pohled)) {
        for (const auto& p : mapa) {
            const TPropInfo& v = Vlastnost(*etaz, p.vlastnost);
            if (v.Kind() == tkFloat) v.SetFloat(*etaz, 0);
            else if (v.Kind() == tkString || v.Kind() == tkLString) v.SetStr(*etaz, "");
            else v.SetOrd(*etaz, 0);
        }
        return;
    }
    // Puts the view on its first row where the caller asks for it; without this the figures would
    // come from whichever row the view was left on.
    if (naPrvni) pohled.First();
    Kopiruj(*etaz, pohled, mapa);
}

}  // namespace

// Reads the storey and the summary of its three proposal views. The ranges of those views must
// already be set for this storey, which NactiEtaze does just before the call. Nothing here is
// guarded, so a bad column leaves the walk.
void NactiPolozkyEtaze_db(TEtaz* etaz, TOvr& modul) {
    db::TTable& t = modul.TB_ETAZ;
    KopirujRidVazba(*etaz, t);
    Kopiruj(*etaz, t,
            {{"ETAZ", "ETAZ", Text},
             {"HS", "HS", Cele},
             {"ETAZ_PP", "ETAZ_PP", Realne},
             {"ETAZ_PS", "ETAZ_PS", Realne},
             {"OBMYTI", "OBMYTI", Cele},
             {"OBN_DOBA", "OBN_DOBA", Cele},
             {"POC_OBNOVY", "POC_OBNOVY", Cele},
             {"VEK", "VEK", Cele},
             {"ZAKM", "ZAKM", Cele},
             {"M_Z_ZASOBY", "Metoda_zjisteni_zasoby", Cele},
             {"Rok_zjisteni_zasoby", "Rok_zjisteni_zasoby", Cele},
             {"MZDs", "MZD", Text},
             {"HOSP_TV", "HOSP_TV", Text}});
    // The cleaning view is read where the storey's range left it, on its first row.
    CtiVykon(etaz, modul.TB_Pror, false,
             {{"PRO_P", "N_Plocha", Realne}, {"PRO_NAL", "N_Nalehavost", Text}, {"PRO_POC", "Pocet_Zasahu", Cele}});
    // One row stands for the storey here: area, urgency and number of interventions come from the
    // first thinning row. The volumes by species are fetched later, in NactiPolozkyDreviny_db.
    CtiVykon(etaz, modul.TB_NAVRH, true,
             {{"TV_P", "N_Plocha", Realne}, {"TV_NAL", "N_Nalehavost", Text}, {"TV_POC", "Pocet_Zasahu", Cele}});
    // Felling has a reason where thinning and cleaning have a number of interventions.
    CtiVykon(etaz, modul.TB_TEZOB, true,
             {{"TO_P", "N_Plocha", Realne}, {"TO_NAL", "N_Nalehavost", Text}, {"TO_DUVOD", "Duvod", Text}});
}

void NactiPolozkyZalesneni_db(TZalesneni* zalesneni, TOvr& modul) {
    db::TTable& t = modul.TB_ZAL;
    // The keys are copied outside the guard: a planting row without them ends the walk, while a
    // failure in the planting data below is merely reported.
    Kopiruj(*zalesneni, t, {{"RId", "ID", Cele}, {"Vazba", "Vazba", Cele}});
    Chranene(*zalesneni, "Chyba při načítání zalesnění : ", [&] {
        Kopiruj(*zalesneni, t,
                {{"ZAL_DRUH", "N_Druh_Vykonu", Text}, {"ZAL_P", "N_Plocha", Realne}, {"ZAL_DR", "N_Zkratka_dreviny", Text},
                 {"ZAL_DR_P", "N_Procento", Cele}, {"ZpZadZal", "ZpZadTV", Cele}});
    });
}

// Reads a species in three guarded steps: its own row, its thinning row and its regeneration
// felling row. A failure in the first ends the reader; one in the thinning step does not stop the
// felling step.
void NactiPolozkyDreviny_db(TDrevina* drevina, TOvr& modul) {
    db::TTable& t = modul.TB_DR;
    const bool nacteno = Chranene(*drevina, "Chyba při načítání dřeviny : ", [&] {
        KopirujRidVazba(*drevina, t);
        Kopiruj(*drevina, t,
                {{"DR_ZKR", "DR_ZKR", Text},
                 {"ZAST", "ZAST", Cele},
                 {"TLOUSTKA", "TLOUSTKA", Cele},
                 {"VYSKA", "VYSKA", Cele},
                 {"BON_A", "BON_A", Cele},
                 {"ZAS_TAB_HA", "ZAS_TAB_HA", Cele},
                 {"DR_ZAS_HA", "DR_ZAS_HA", Cele},
                 {"DR_ZAS_CEL", "DR_ZAS_CELK", Cele},
                 {"POCET_KMENU", "POCET_KMENU", Cele},
                 {"VYCETNI_ZAKLADNA", "VYCETNI_ZAKLADNA", Realne},
                 {"GEN_KLAS", "GEN_KLAS", Text},
                 {"VYB_STR", "VYB_STR", Text},
                 {"DR_PUVOD", "PUVOD_DR", Text},
                 {"IMISE", "IMISE", Text},
                 {"PROC_SOUS", "PROC_SOUS", Cele},
                 {"DR_KVAL", "DR_KVAL", Text},
                 {"BON_R", "BON_R", Cele},
                 {"Vi", "Vi", Realne},
                 {"METODA_ZJISTENI_PRIRUSTU", "METODA_ZJISTENI_PRIRUSTU", Cele},
                 {"DR_CBP", "DR_CBP", Cele},
                 {"PLOCHA_DREVINY", "PLOCHA_DREVINY", Realne},
                 {"ZPZADZAS", "ZPZADZAS", Text}});
    });
    // Without a complete species row the abbreviation may be missing, and the searches below would
    // have no reliable key.
    if (!nacteno) return;
    // Taken back from the model, so the search uses the abbreviation as the property holds it, not
    // the raw column text.
    const std::string zkratka = drevina->GetDR_ZKR();
    // Thinning: no row of the species is no fault.
    if (!JePrazdnaNeboZavrena(modul.TB_NAVRH) && modul.HledNavrh.Find(zkratka, true)) {
        Chranene(*drevina, "Chyba při načítání těžby výchovné : ", [&] {
            // Find has placed the view on this species' row and the copy reads from there, so
            // nothing that moves the view may come between them.
            Kopiruj(*drevina, modul.TB_NAVRH,
                    {{"DR_TV", "N_Objem", Cele}, {"N_ProcentoTV", "N_Procento", Cele}, {"N_ObjemHaTV", "N_ObjemHa", Cele},
                     {"ZpZadTV", "ZpZadTV", Text}});
        });
    } else {
        // Clears the thinning figures when the view is closed, empty or without this species, so
        // the properties do not depend on what the element held before.
        drevina->DR_TV = drevina->N_ProcentoTV = drevina->N_ObjemHaTV = 0;
        drevina->ZpZadTV.clear();
    }
    // Regeneration felling: a storey with felling rows must have one for every species.
    if (!JePrazdnaNeboZavrena(modul.TB_TEZOB) && modul.HledTezOb.Find(zkratka, true)) {
        Chranene(*drevina, "Chyba při načítání těžby obnovní : ", [&] {
            // ZpZadTO is filled from the column ZpZadTV: thinning and felling rows lie in the same
            // file and share its columns. DR_TVYB has no column in this map and is simply set to
            // 0.
            Kopiruj(*drevina, modul.TB_TEZOB, {{"DR_TO", "N_Objem", Cele}, {"ZpZadTO", "ZpZadTV", Text}});
            drevina->DR_TVYB = 0;
        });
        // The species has its felling row; the message and the clearing below are for the other
        // cases.
        return;
    }
    // Reports a missing row just when the storey does have felling rows. With none at all the
    // species is cleared silently. For example, felling rows for two of three species bring one
    // message, for the third.
    if (!JePrazdnaNeboZavrena(modul.TB_TEZOB))
        ui::ShowMessage(drevina->GetCeleOznaceni() + "chybí v TO dřevina . Zruš TO a navrhni jej znovu.");
    drevina->DR_TO = 0;
    drevina->ZpZadTO.clear();
    drevina->DR_TVYB = 0;
}

void NactiPolozkyPoskozeni_db(TPoskozeni* poskozeni, TOvr& modul) {
    poskozeni->RId = 0;  // the damage table has no ID
    Chranene(*poskozeni, "Chyba při načítání poškození : ", [&] {
        // Vazba holds the ID of the species row to which the damage belongs.
        Kopiruj(*poskozeni, modul.Tb_Poskoz,
                {{"Vazba", "Vazba", Cele}, {"POSKOZ_D", "Druh_poskozeni", Cele}, {"POSKOZ_R", "Stupen_poskozeni", Cele}});
    });
}

namespace {

// The layout the three non-stocked areal readers share, in its order: the element's own
// designation, the office codes, its own areas, the common columns, then its own texts.
void KopirujPlosnyPrvek(TLesniPlosnyNeporostniPrvek& prvek, db::TTable& t, const char* text, const TPole& oznaceni,
                        std::initializer_list<TPole> plochy, std::initializer_list<TPole> texty) {
    // A single guard spans the whole layout, so a failure cuts off what follows it. If BZL_V does
    // not convert, the designation, office codes, BZL_P0 and BZL_P are kept, while KVAL_P, the
    // other common columns and the plot's own texts are not copied. The caller goes on with the
    // partly filled element.
    Chranene(prvek, text, [&] {
        KopirujRidVazba(prvek, t);
        Zapis(prvek, t, oznaceni);
        Kopiruj(prvek, t, {{"KU_KOD", "KU_KOD", Cele}, {"LES_URAD", "LES_URAD", Cele}});
        Kopiruj(prvek, t, plochy);
        Kopiruj(prvek, t,
                {{"KVAL_P", "KVAL_P", Cele}, {"POT_VLAST", "POT_VLAST", Cele}, {"SKUPPARC", "SKUPPARC", Text},
                 {"VYUZITI", "Vyuziti", Text}});
        Kopiruj(prvek, t, texty);
    });
}

}  // namespace

void NactiPolozkyBezlesi_db(TBezlesi* bezlesi, TOvr& modul) {
    // BZL receives the plain number; a suffix given to a repeated plot lives in the element's
    // name, which NactiBezlesi sets after this call.
    KopirujPlosnyPrvek(*bezlesi, modul.Tb_BZL, "Chyba při načítání bezlesí : ", {"BZL", "BZL", Cele},
                       {{"BZL_P0", "BZL_P0", Realne}, {"BZL_P", "BZL_P", Realne}, {"BZL_V", "BZL_V", Realne}},
                       {{"BZL_VYUZ", "BZL_VYUZ", Text}});
}

void NactiPolozkyJinehoPozemku_db(TJinyPozemek* jiny, TOvr& modul) {
    // The land kind DRUH_POZ is read among the element's own texts, since non-forest plots have no
    // such column.
    KopirujPlosnyPrvek(*jiny, modul.Tb_jine, "Chyba při načítání jiného pozemku : ", {"JP", "JP", Cele},
                       {{"JP_P0", "JP_P0", Realne}, {"JP_P", "JP_P", Realne}, {"JP_V", "JP_V", Realne}},
                       {{"JP_PUPFL", "JP_PUPFL", Text}, {"DRUH_POZ", "DRUH_POZ", Text}, {"JP_VYUZ", "JP_VYUZ", Text}});
    // Outside the guard: a category that cannot be read leaves the walk.
    jiny->GetKategorie1MN()->SetNovaKategorieVcetnePrekryvu(modul.Tb_jine.FieldByName("Kategorie").AsString());
}

void NactiPolozkyOstatniPlochy_db(TOstatni* ostatni, TOvr& modul) {
    KopirujPlosnyPrvek(*ostatni, modul.Tb_ost, "Chyba při načítání ostatní plochy : ", {"OST", "OST", Cele},
                       {{"OST_P0", "OST_P0", Realne}, {"OST_P", "OST_P", Realne}, {"OST_V", "OST_V", Realne}},
                       {{"DRUH_POZ", "DRUH_POZ", Text}, {"OST_VYUZ", "OST_VYUZ", Text}});
}

void NactiPolozkyKategorie_db(TKategorie1* kategorie, TOvr& modul) {
    Chranene(*kategorie, "Chyba při načítání kategorie : ", [&] {
        // Ktg_str is also the text under which NactiPorost created the element, so KATEGORIE and
        // the designation come from one column.
        KopirujRidVazba(*kategorie, modul.TB_PREKRYV);
        Kopiruj(*kategorie, modul.TB_PREKRYV, {{"KATEGORIE", "Ktg_str", Text}});
    });
}
