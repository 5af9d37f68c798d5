/*
 * Walks the stand rows in QuPorost and builds the model tree below them: compartment, section,
 * stand, stand group, storey, species and damage, with the planting, category, bare-land and
 * other-land rows beside them. Each level fills its element from the current row, adds its own key
 * to a copy of the parent's keys and opens the query of the next level on them. The loops are
 * nested while their queries stay open, so no two levels that are open at the same time may share
 * a query. QuPorost must be opened first, by OtevriPorostyLHC_sql or NactiOddeleniPodleCisla_sql,
 * and its cursor is the only position kept between two compartments.
 */
#include "data_sources/sql_forest_db_loader.h"

#include <span>

#include "data_sources/sql_column_map.h"
#include "forest_model/lhc.h"
#include "framework/core/properties.h"

namespace {

// Napln applies a map like this to one element and the current row. The two names of an entry may
// differ, as with OLH and OLH_98n, so neither can be derived from the other when an entry is
// added.
constexpr TSloupec kPorost[] = {
    {"POR", TCteni::Text, "POR"},          {"MAJ_KOD", TCteni::Text, "MAJ_KOD"},
    {"LES_OBL", TCteni::Text, "LES_OBL"},  {"PAS_OHR", TCteni::Text, "PAS_OHR"},
    {"OLH", TCteni::Text, "OLH_98n"},
};
// Kept apart from kPorost because NactiPolozkyPorostu_sql fills the organisation levels between
// the two maps.
constexpr TSloupec kPorostDale[] = {
    {"HIST_ROZD", TCteni::Text, "HIST_ROZD"},   {"HIST_LHC", TCteni::Cele, "HIST_LHC"},
    {"HIST_LHPOD", TCteni::Text, "HIST_LHPOD"}, {"KATEG_ST", TCteni::Text, "KATEG_ST"},
    {"DRUH_UZIV_ST", TCteni::Cele, "DRUH_UZIV_ST"}, {"TER_SK_POR_ST", TCteni::Text, "TER_SK_POR_ST"},
};
// PSK has to stay in this map: NactiPorostniSkupinu_sql takes the key for the storey query from
// the element after the map has been applied.
constexpr TSloupec kSkupina[] = {
    {"PSK", TCteni::Text, "PSK"},         {"KVAL_P", TCteni::Cele, "KVAL_P"},   {"LES_URAD", TCteni::Cele, "LES_URAD"},
    {"SLT", TCteni::Text, "SLT"},         {"TER_TYP", TCteni::Text, "TER_TYP"},   {"PSK_P0", TCteni::Realne, "PSK_P0"},
    {"PSK_V", TCteni::Realne, "PSK_V"},   {"PSK_P", TCteni::Realne, "PSK_P"},     {"LT", TCteni::Text, "LT"},
    {"PRIB_VZD", TCteni::Cele, "PRIB_VZD"}, {"PSK_TEXT", TCteni::Text, "PSK_TEXT"},
};
constexpr TSloupec kKategorie[] = {{"KATEGORIE", TCteni::Text, "KATEGORIE"}};
// KVAL_P is paired with KVAL_P_BZL here, with KVAL_P_JP for other land and with its own name for
// stand groups, so entries cannot be copied between these maps unchanged.
constexpr TSloupec kBezlesi[] = {
    {"BZL", TCteni::Cele, "BZL"},         {"KVAL_P", TCteni::Cele, "KVAL_P_BZL"}, {"KU_KOD", TCteni::Cele, "KU_KOD"},
    {"BZL_P0", TCteni::Realne, "BZL_P0"}, {"BZL_V", TCteni::Realne, "BZL_V"},     {"BZL_P", TCteni::Realne, "BZL_P"},
    {"BZL_DRUH", TCteni::Text, "BZL_DRUH"}, {"BZL_VYUZ", TCteni::Text, "BZL_VYUZ"},
};
constexpr TSloupec kJinyPozemek[] = {
    {"JP", TCteni::Cele, "JP"},           {"KU_KOD", TCteni::Cele, "KU_KOD"},     {"KVAL_P", TCteni::Cele, "KVAL_P_JP"},
    {"DRUH_POZ", TCteni::Text, "DRUH_POZ"}, {"LES_URAD", TCteni::Cele, "LES_URAD"}, {"JP_P0", TCteni::Realne, "JP_P0"},
    {"JP_V", TCteni::Realne, "JP_V"},     {"JP_P", TCteni::Realne, "JP_P"},       {"JP_DRUH", TCteni::Text, "JP_DRUH"},
    {"JP_VYUZ", TCteni::Text, "JP_VYUZ"},
};
// ETAZ feeds the key of the species and planting queries, which NactiEtaz_sql reads back from the
// element once this map has run.
constexpr TSloupec kEtaz[] = {
    {"ETAZ", TCteni::Text, "ETAZ"},         {"HOSP_TV", TCteni::Text, "HOSP_TV"},     {"ETAZ_PS", TCteni::Realne, "ETAZ_PS"},
    {"ETAZ_PP", TCteni::Realne, "ETAZ_PP"}, {"VEK", TCteni::Cele, "VEK"},             {"ZAKM", TCteni::Cele, "ZAKM"},
    {"HS", TCteni::Cele, "HS"},             {"OBMYTI", TCteni::Cele, "OBMYTI"},       {"OBN_DOBA", TCteni::Cele, "OBN_DOBA"},
    {"PRO_P", TCteni::Realne, "PRO_P"},     {"PRO_NAL", TCteni::Text, "PRO_NAL"},     {"PRO_POC", TCteni::Cele, "PRO_POC"},
    {"TV_P", TCteni::Realne, "TV_P"},       {"TV_NAL", TCteni::Text, "TV_NAL"},       {"TV_POC", TCteni::Cele, "TV_POC"},
    {"TO_P", TCteni::Realne, "TO_P"},       {"TO_DUVOD", TCteni::Text, "TO_DUVOD"},   {"TO_NAL", TCteni::Text, "TO_NAL"},
    {"TVYB_P", TCteni::Realne, "TVYB_P"},   {"TVYB_NAL", TCteni::Text, "TVYB_NAL"},   {"ZP_TEZ_ST", TCteni::Cele, "ZP_TEZ_ST"},
    {"TER_TYP_ST", TCteni::Cele, "TER_TYP_ST"}, {"NALEH_ST", TCteni::Cele, "NALEH_ST"},
};
// DR_ZKR is read back after filling to find the damage rows. The last entry is the one whose two
// names differ, OBJ_SOUSI and PROC_SOUS.
constexpr TSloupec kDrevina[] = {
    {"DR_ZKR", TCteni::Text, "DR_ZKR"},     {"DR_PUVOD", TCteni::Text, "DR_PUVOD"},   {"IMISE", TCteni::Text, "IMISE"},
    {"GEN_KLAS", TCteni::Text, "GEN_KLAS"}, {"VYB_STR", TCteni::Text, "VYB_STR"},     {"ZAST", TCteni::Cele, "ZAST"},
    {"VYSKA", TCteni::Cele, "VYSKA"},       {"TLOUSTKA", TCteni::Cele, "TLOUSTKA"},
    {"BON_R", TCteni::Cele, "BON_R"},       {"BON_A", TCteni::Cele, "BON_A"},       {"DR_ZAS_HA", TCteni::Cele, "DR_ZAS_HA"}, {"DR_ZAS_CEL", TCteni::Cele, "DR_ZAS_CEL"},
    {"DR_KVAL", TCteni::Text, "DR_KVAL"},   {"DR_TV", TCteni::Cele, "DR_TV"},         {"DR_TO", TCteni::Cele, "DR_TO"},
    {"OBJ_SOUSI", TCteni::Cele, "PROC_SOUS"},
};
constexpr TSloupec kZalesneni[] = {
    {"ZAL_DR", TCteni::Text, "ZAL_DR"}, {"ZAL_DRUH", TCteni::Text, "ZAL_DRUH"},
    {"ZAL_DR_P", TCteni::Cele, "ZAL_DR_P"}, {"ZAL_P", TCteni::Realne, "ZAL_P"},
};
constexpr TSloupec kPoskozeni[] = {
    {"POSKOZ_D", TCteni::Cele, "POSKOZ_D"}, {"POSKOZ_R", TCteni::Cele, "POSKOZ_R"}, {"POSKOZ_ST", TCteni::Cele, "POSKOZ_ST"},
};

// The unit key and the keys of the parent element, bound to the statement's parameters.
struct TKlice {
    // A key stays zero or empty until the level that knows it has filled it. The struct is passed
    // by value down the levels, so a storey's key set for one stand group cannot leak into the
    // queries of the next one.
    int kod = 0, id = 0;
    int odd = 0, oddId = 0;
    std::string dil, por, psk, etaz, drZkr;
};

// Every condition given to Vyber must begin with this text, because Vyber binds these six
// parameters without looking for them. Deeper levels append "and(PSK=:PSK)", then ETAZ, then
// DR_ZKR.
const char* const kPodminkaPorostu = "where (LHC_KOD=:LHC_KOD)and(LHC_KOD_ID=:LHC_KOD_ID)and(ODD=:ODD)and(ODD_ID=:ODD_ID)and(DIL=:DIL)and(POR=:POR)";

// Sets the statement (the text stays the same for every parent row) and opens it on the keys.
void Vyber(db::TQuery& q, const std::string& tabulka, const std::string& podminka, const TKlice& k) {
    // The query is closed before its text and parameters are replaced, as it may still be open on
    // the rows of the previous parent.
    q.Close();
    q.SQL.Clear();
    q.SQL.Add("select * from " + tabulka + " ");
    q.SQL.Add(podminka);
    q.ParamByName("LHC_KOD").SetAsInteger(k.kod);
    q.ParamByName("LHC_KOD_ID").SetAsInteger(k.id);
    q.ParamByName("ODD").SetAsInteger(k.odd);
    q.ParamByName("ODD_ID").SetAsInteger(k.oddId);
    q.ParamByName("DIL").SetAsString(k.dil);
    q.ParamByName("POR").SetAsString(k.por);
    // The three deeper keys are bound only where the condition names them. For POROST_SKUP none of
    // them is, for ETAZ only PSK, for DREVINA PSK and ETAZ, and for SKODY all three.
    if (podminka.find(":PSK") != std::string::npos) q.ParamByName("PSK").SetAsString(k.psk);
    if (podminka.find(":ETAZ") != std::string::npos) q.ParamByName("ETAZ").SetAsString(k.etaz);
    if (podminka.find(":DR_ZKR") != std::string::npos) q.ParamByName("DR_ZKR").SetAsString(k.drZkr);
    q.Open();
    // Leaves the cursor on the first row, so callers can loop straight on Eof; a parent without
    // children simply gives a loop with no passes.
    q.First();
}

void NactiDrevinu_sql(TDrevina* drevina, TFU_DTB_LES_Data& f, TKlice k) {
    Napln(drevina, f.QuDrevina, kDrevina);
    // The stored code as its writer normalised it: a wholly dead species reads "SOJ" or "SOL"
    // through DR_ZKR, which would lose its damage rows.
    k.drZkr = drevina->DR_ZKR;
    // QuDrevina is still standing on the species row whose damage is read here, which is why the
    // damage rows need a query of their own.
    Vyber(f.QuSkody, "SKODY", std::string(kPodminkaPorostu) + "and(PSK=:PSK)and(ETAZ=:ETAZ)and(DR_ZKR=:DR_ZKR)", k);
    for (; !f.QuSkody.Eof(); f.QuSkody.Next()) {
        TPoskozeniMN* mn = drevina->PoskozeniMN();
        // The damage kind is the element's key within the species. The element is made current
        // first, and Aktualni then hands it to Napln; the same two steps are used at every level
        // below the compartment.
        mn->SetNovyNeboAktualniPrvek(f.QuSkody.FieldByName("POSKOZ_D").AsString());
        Napln(mn->Aktualni<TPoskozeni>(), f.QuSkody, kPoskozeni);
    }
}

void NactiEtaz_sql(TEtaz* etaz, TFU_DTB_LES_Data& f, TKlice k) {
    Napln(etaz, f.QuEtaz, kEtaz);
    k.etaz = etaz->ETAZ;
    // Species and planting both hang on the storey, so one condition serves both tables. The
    // species loop is finished, with all its damage rows, before planting is opened.
    const std::string podminka = std::string(kPodminkaPorostu) + "and(PSK=:PSK)and(ETAZ=:ETAZ)";
    Vyber(f.QuDrevina, "DREVINA", podminka, k);
    for (; !f.QuDrevina.Eof(); f.QuDrevina.Next()) {
        TDrevinaMN* mn = etaz->GetDrevinaMN();
        mn->SetNovyNeboAktualniPrvek(f.QuDrevina.FieldByName("DR_ZKR").AsString());
        NactiDrevinu_sql(mn->Aktualni<TDrevina>(), f, k);
    }
    Vyber(f.QuDrev_Zales, "DREV_ZALES", podminka, k);
    for (; !f.QuDrev_Zales.Eof(); f.QuDrev_Zales.Next()) {
        TZalesneniMN* mn = etaz->GetZalesneniMN();
        mn->SetNovyNeboAktualniPrvek(f.QuDrev_Zales.FieldByName("ZAL_DR").AsString());
        Napln(mn->Aktualni<TZalesneni>(), f.QuDrev_Zales, kZalesneni);
    }
}

// Called with the cursor of QuPorost_Skup on the group's row and leaves that cursor alone. It
// fills the group before descending, since the storeys are selected by the PSK read back from it.
void NactiPorostniSkupinu_sql(TPorostniSkupina* skupina, TFU_DTB_LES_Data& f, TKlice k, TPrubehEdit* prubeh) {
    Napln(skupina, f.QuPorost_Skup, kSkupina);
    k.psk = skupina->PSK;
    Vyber(f.QuEtaz, "ETAZ", std::string(kPodminkaPorostu) + "and(PSK=:PSK)", k);
    for (; !f.QuEtaz.Eof(); f.QuEtaz.Next()) {
        ZobrazPrubeh("pred načtením etáže ", prubeh);
        TEtazMN* mn = skupina->GetEtazMN();
        mn->SetNovyNeboAktualniPrvek(f.QuEtaz.FieldByName("ETAZ").AsString());
        TEtaz* etaz = mn->Aktualni<TEtaz>();
        NactiEtaz_sql(etaz, f, k);
        ZobrazPrubeh("načtena etáž " + etaz->GetCeleOznaceni(), prubeh);
    }
}

// Organisation levels 1 to 3: a level is added while the set holds fewer; a code the set refuses
// (the same code twice) leaves that level out.
void NactiUrovne(TPorost* porost, db::TDataSet& ds) {
    const char* sloupce[] = {"OR_UR1_KOD", "OR_UR2_KOD", "OR_UR3_KOD"};
    for (int k = 1; k <= 3; ++k) {
        const db::TField& f = ds.FieldByName(sloupce[k - 1]);
        TOrg_UrovenMN* mn = porost->GetOrg_UrovenMN();
        // On a second reading of the same stand the set already holds three levels, so nothing is
        // added and the existing ones are updated in place.
        if (mn->GetPocetPrvku() < k) mn->SetNovyPrvek(f.AsString());
        if (mn->GetPocetPrvku() < k) continue;
        // The set counts from zero while the levels count from one: level 2 is element 1. The
        // check above makes sure that the index exists.
        if (auto* uroven = As<TOrg_Uroven>(mn->GetElement(k - 1))) uroven->ORG_UROVEN = f.AsInteger();
    }
}

// The common loop for child rows that have no children of their own. It expects a query that Vyber
// has just opened; klic names the column holding the element's key, and Prvek is the class the
// current element is taken as.
template <class Prvek, class Mnozina>
void NactiRadky(db::TQuery& q, Mnozina* mn, const char* klic, std::span<const TSloupec> mapa, const char* pred, const char* po,
                TPrubehEdit* prubeh) {
    for (; !q.Eof(); q.Next()) {
        ZobrazPrubeh(pred, prubeh);
        mn->SetNovyNeboAktualniPrvek(q.FieldByName(klic).AsString());
        Prvek* prvek = mn->template Aktualni<Prvek>();
        Napln(prvek, q, mapa);
        ZobrazPrubeh(po + prvek->GetCeleOznaceni(), prubeh);
    }
}

void NactiPorost_sql(TPorost* porost, TFU_DTB_LES_Data& f, TKlice k, TPrubehEdit* prubeh) {
    // The stand's own columns come first because POR, used as a key in all four selections below,
    // is read back from the model.
    NactiPolozkyPorostu_sql(porost, f.QuPorost);
    ZobrazPrubeh("načteny polozky porostu " + porost->GetCeleOznaceni(), prubeh);
    TDilec* dilec = porost->OwnerDilec();
    // The section key comes from the owning section, which NactiPolozkyPorostu_sql has just
    // written from the same row.
    k.dil = dilec ? dilec->DIL : std::string();
    k.por = porost->POR;
    Vyber(f.QuPorost_Skup, "POROST_SKUP", kPodminkaPorostu, k);
    for (; !f.QuPorost_Skup.Eof(); f.QuPorost_Skup.Next()) {
        ZobrazPrubeh("Před načtením porostní skupiny ", prubeh);
        TPorostniSkupinaMN* mn = porost->GetPorostniSkupinaMN();
        mn->SetNovyNeboAktualniPrvek(f.QuPorost_Skup.FieldByName("PSK").AsString());
        TPorostniSkupina* skupina = mn->Aktualni<TPorostniSkupina>();
        NactiPorostniSkupinu_sql(skupina, f, k, prubeh);
        ZobrazPrubeh("načtena porostní skupina " + skupina->GetCeleOznaceni(), prubeh);
    }
    // Categories, bare land and other land hang directly on the stand, so these three selections
    // need nothing beyond the stand's keys and run one after another once the groups are done.
    Vyber(f.QuPrekryv, "PREKRYV", kPodminkaPorostu, k);
    NactiRadky<TKategorie1>(f.QuPrekryv, porost->GetKategorie1MN(), "KATEGORIE", kKategorie, "Před načtením kategorie ",
                            "načtena kategorie ", prubeh);
    Vyber(f.QuBezlesi, "BEZLESI", kPodminkaPorostu, k);
    NactiRadky<TBezlesi>(f.QuBezlesi, porost->GetBezlesiMN(), "BZL", kBezlesi, "Před načtením bezlesi ", "načteno bezlesí ",
                         prubeh);
    Vyber(f.QuJine_Poz, "JINE_POZ", kPodminkaPorostu, k);
    NactiRadky<TJinyPozemek>(f.QuJine_Poz, porost->GetJinyPozemekMN(), "JP", kJinyPozemek, "Před načtením jiných pozemků ",
                             "načten jiný pozemek ", prubeh);
}

// Opens the stands of the unit, or of one compartment number when odd is not null. The ordering is
// essential: NactiOddeleni_sql ends at the first change of ODD or ODD_ID, so unsorted rows would
// split a compartment into several pieces.
void OtevriPorosty(db::TQuery& q, int kod, int id, const int* odd) {
    q.Close();
    q.SQL.Clear();
    q.SQL.Add("select * from POROST ");
    q.SQL.Add(std::string("where (LHC_KOD=:LHC_KOD)and(LHC_KOD_ID=:LHC_KOD_ID)") + (odd ? "and(ODD=:ODD)" : "") +
              " order by ODD, ODD_ID");
    q.ParamByName("LHC_KOD").SetAsInteger(kod);
    q.ParamByName("LHC_KOD_ID").SetAsInteger(id);
    if (odd) q.ParamByName("ODD").SetAsInteger(*odd);
    q.Open();
}

}  // namespace

// The order follows the row: section, first columns, organisation levels, remaining columns, text.
// A stand without an owning section skips only the section's DIL. The data set is not moved, so
// the caller's loop over it goes on undisturbed.
void NactiPolozkyPorostu_sql(TPorost* porost, db::TDataSet& ds) {
    if (TDilec* dilec = porost->OwnerDilec()) ZapisSloupec(dilec, "DIL", ds.FieldByName("DIL"), TCteni::Text);
    Napln(porost, ds, kPorost);
    NactiUrovne(porost, ds);
    Napln(porost, ds, kPorostDale);
    porost->GetPOR_TEXT()->SetNextValue(ds.FieldByName("POR_TEXT").AsString());
}

void NactiPolozkyLHC_sql(TLHC* lhc, db::TQuery& ds, const std::string& lhcKod, const std::string& lhcKodId) {
    ds.Close();
    ds.SQL.Clear();
    ds.SQL.Add("select * from LHC ");
    ds.SQL.Add("where (LHC_KOD=:LHC_KOD)and(LHC_KOD_ID=:LHC_KOD_ID)");
    ds.ParamByName("LHC_KOD").SetAsInteger(CeleCisloSQL(lhcKod));
    ds.ParamByName("LHC_KOD_ID").SetAsInteger(CeleCisloSQL(lhcKodId));
    ds.Open();
    ds.First();
    constexpr TSloupec hlava[] = {
        {"LHC_KOD", TCteni::Cele, "LHC_KOD"}, {"LHC_KOD_ID", TCteni::Cele, "LHC_KOD_ID"}, {"LHP_OD", TCteni::Text, "LHP_OD"},
        {"LHP_DO", TCteni::Text, "LHP_DO"},   {"LHC_NAZ", TCteni::Text, "LHC_NAZ"},       {"ETAT_TO", TCteni::Cele, "ETAT_TO"},
    };
    Napln(lhc, ds, hlava);
    // Derived from the row itself, not from the element: with ETAT_TC 1000 and ETAT_TO 300 it
    // becomes 700.
    lhc->ETAT_TV = ds.FieldByName("ETAT_TC").AsInteger() - ds.FieldByName("ETAT_TO").AsInteger();
}

TOddeleni* NactiOddeleni_sql(TOddeleni*& oddeleni, TFU_DTB_LES_Data& f, TPrubehEdit* prubeh, const std::string& lhcKodId,
                             const std::string& lhcKod) {
    // Handed over before any row is read, so if a database error ends the reading, the caller
    // still holds the partly filled compartment and can release it.
    oddeleni = NovyPrvekTridy<TOddeleni>();
    TKlice k;
    k.kod = CeleCisloSQL(lhcKod);
    k.id = CeleCisloSQL(lhcKodId);
    db::TQuery& q = f.QuPorost;
    for (; !q.Eof(); q.Next()) {
        // A new compartment has number 0, so the first row is accepted whatever its number. With
        // rows 5/1, 5/1, 5/2 the first two are read and the loop stops on the third without
        // stepping past it; the next call then starts at 5/2.
        if (oddeleni->ODD != 0 &&
            (q.FieldByName("ODD").AsInteger() != oddeleni->ODD || q.FieldByName("ODD_ID").AsInteger() != oddeleni->ODD_ID))
            break;
        ZobrazPrubeh("před načtením porostu ", prubeh);
        oddeleni->SetName(q.FieldByName("ODD").AsString());
        oddeleni->SetODD(q.FieldByName("ODD").AsInteger());
        oddeleni->ODD_ID = q.FieldByName("ODD_ID").AsInteger();
        TDilecMN* dilce = oddeleni->DilecMN();
        // Several rows of one compartment can carry the same DIL; the element for that code is
        // made current, and the stand is then placed under it.
        dilce->SetNovyNeboAktualniPrvek(q.FieldByName("DIL").AsString());
        TDilec* dilec = dilce->Aktualni<TDilec>();
        dilec->SetDIL(q.FieldByName("DIL").AsString());
        TPorostMN* porosty = dilec->GetPorostMN();
        porosty->SetNovyNeboAktualniPrvek(q.FieldByName("POR").AsString());
        TPorost* porost = porosty->Aktualni<TPorost>();
        ZobrazPrubeh("načten porost " + porost->GetCeleOznaceni(), prubeh);
        // Refreshed after the row's numbers have been stored, so the child queries use the same
        // ODD and ODD_ID that the loop compares with the next row.
        k.odd = oddeleni->ODD;
        k.oddId = oddeleni->ODD_ID;
        NactiPorost_sql(porost, f, k, prubeh);
    }
    return oddeleni;
}

TOddeleni* NactiOddeleniPodleCisla_sql(const std::string& lhcKod, const std::string& lhcKodId, const std::string& cislo,
                                       TPrubehEdit* prubeh, TFU_DTB_LES_Data& f, TOddeleni*& oddeleni) {
    const int odd = CeleCisloSQL(cislo);
    OtevriPorosty(f.QuPorost, CeleCisloSQL(lhcKod), CeleCisloSQL(lhcKodId), &odd);
    // NactiOddeleni_sql takes the unit's ID before its code, the reverse of this function. Both
    // are strings, so a swapped pair would compile and silently select another unit's rows.
    return NactiOddeleni_sql(oddeleni, f, prubeh, lhcKodId, lhcKod);
}

void OtevriPorostyLHC_sql(TFU_DTB_LES_Data& f, const std::string& lhcKod, const std::string& lhcKodId) {
    OtevriPorosty(f.QuPorost, CeleCisloSQL(lhcKod), CeleCisloSQL(lhcKodId), nullptr);
}
