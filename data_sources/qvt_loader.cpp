/*
 * Fills the forest model from the tables of the database QVT_ORAC, going down level by level from
 * T_ODD to T_POSKOZ. Each reader copies the columns of its list into the element, adds the
 * element's key to its own copy of TKlice and opens the next table on those keys. The queries of
 * TFOraQVT are shared by the whole descent, one for each table, so an outer query keeps its row
 * while the inner ones are read to their end. NactiOddeleniPodleCisla_QVT opens the topmost query
 * itself; NactiOddeleni_QVT expects it open on a row.
 */
#include "data_sources/qvt_loader.h"

#include "data_sources/sql_column_map.h"
#include "forest_model/lhc.h"
#include "framework/world/messages.h"
#include "shared_routines/shared_utils.h"

namespace {

// Conversions of each level, in the order of reading. A storey's timber haulage (ODVOZ_TEZ) is
// derived in the model and cannot be written: that column is not read.
constexpr TSloupec kPorost[] = {
    {"POR", TCteni::Text, "POR"},
    {"MAJ_KOD", TCteni::Text, "MAJ_KOD"},
};
// The stand's columns are split into three lists because the levels and POR_TEXT are read between
// them. The first name is the column and the last the target in the element; they can differ, as
// OLH and OLH_98 do.
constexpr TSloupec kPorostDale[] = {
    {"PAS_OHR", TCteni::Text, "PAS_OHR"}, {"LES_OBL", TCteni::Text, "LES_OBL"},     {"SDR_POR", TCteni::Text, "SDR_POR"},
    {"OLH", TCteni::Text, "OLH_98"},      {"HIST_ROZD", TCteni::Text, "HIST_ROZD"},
};
constexpr TSloupec kPorostKonec[] = {
    {"HIST_LHC", TCteni::Cislice, "HIST_LHC"},
    {"HIST_LHPOD", TCteni::Text, "HIST_LHPOD"},
};
// PSK goes to PSK_Nactene, the designation as stored, because the final one is worked out from the
// storeys at the end of NactiSkupinu_QVT.
constexpr TSloupec kSkupina[] = {
    {"PSK", TCteni::Text, "PSK_Nactene"},   {"PSK_P0", TCteni::Realne, "PSK_P0"},  {"PSK_V", TCteni::Realne, "PSK_V"},
    {"PSK_P", TCteni::Realne, "PSK_P"},     {"KVAL_P", TCteni::Cislice, "KVAL_P"}, {"LES_URAD", TCteni::Cele, "LES_URAD"},
    {"SLT", TCteni::Text, "SLT"},
    {"LT", TCteni::Text, "LT"},             {"TER_TYP", TCteni::Text, "TER_TYP"},  {"PRIB_VZD", TCteni::Cele, "PRIB_VZD"},
    {"KU_KOD", TCteni::Cele, "KU_KOD"},     {"PSK_TEXT", TCteni::Text, "PSK_TEXT"}, {"HOSP_ZP", TCteni::Cislice, "HOSP_ZP"},
};
constexpr TSloupec kKategorie[] = {
    {"PORADI", TCteni::Cele, "RId"},
    {"KATEGORIE", TCteni::Text, "KATEGORIE"},
};
// The same column may be converted differently at another level: LES_URAD is Cislice here but Cele
// in kSkupina and kJinyPozemek, so the lists cannot simply share entries.
constexpr TSloupec kBezlesi[] = {
    {"BZL", TCteni::Cele, "BZL"},           {"KU_KOD", TCteni::Cele, "KU_KOD"},     {"LES_URAD", TCteni::Cislice, "LES_URAD"},
    {"BZL_P0", TCteni::Realne, "BZL_P0"},
    {"BZL_V", TCteni::Realne, "BZL_V"},     {"BZL_P", TCteni::Realne, "BZL_P"},     {"KVAL_P", TCteni::Cislice, "KVAL_P"},
    {"BZL_VYUZ", TCteni::Text, "BZL_VYUZ"}, {"BZL_DRUH", TCteni::Text, "BZL_DRUH"},
};
constexpr TSloupec kJinyPozemek[] = {
    {"JP", TCteni::Cele, "JP"},           {"KU_KOD", TCteni::Cele, "KU_KOD"}, {"LES_URAD", TCteni::Cele, "LES_URAD"},
    {"JP_P0", TCteni::Realne, "JP_P0"},
    {"JP_V", TCteni::Realne, "JP_V"},     {"JP_P", TCteni::Realne, "JP_P"},   {"KVAL_P", TCteni::Cele, "KVAL_P"},
    {"JP_DRUH", TCteni::Text, "JP_DRUH"}, {"JP_VYUZ", TCteni::Text, "JP_VYUZ"},
};
// ETAZ is not listed, since NactiEtaz_QVT sets it in two forms. The two afforestation columns have
// a list of their own because they are read later.
constexpr TSloupec kEtaz[] = {
    {"ETAZ_PS", TCteni::Realne, "ETAZ_PS"},      {"ETAZ_PP", TCteni::Realne, "ETAZ_PP"},   {"HS", TCteni::Cele, "HS"},
    {"OBMYTI", TCteni::Cele, "OBMYTI"},          {"OBN_DOBA", TCteni::Cele, "OBN_DOBA"},   {"MZD", TCteni::Text, "MZDs"},
    {"VEK", TCteni::Cele, "VEK"},                {"ZAKM", TCteni::Cele, "ZAKM"},           {"HOSP_TV", TCteni::Text, "HOSP_TV"},
    {"M_Z_ZASOBY", TCteni::Cele, "M_Z_ZASOBY"}, {"PRO_P", TCteni::Realne, "PRO_P"},       {"PRO_NAL", TCteni::Text, "PRO_NAL"},
    {"PRO_POC", TCteni::Cele, "PRO_POC"},        {"TV_P", TCteni::Realne, "TV_P"},         {"TV_NAL", TCteni::Text, "TV_NAL"},
    {"TV_POC", TCteni::Cele, "TV_POC"},          {"TO_P", TCteni::Realne, "TO_P"},         {"TO_NAL", TCteni::Text, "TO_NAL"},
    {"TO_DUVOD", TCteni::Text, "TO_DUVOD"},      {"TO_ZPUSOB", TCteni::Text, "TO_ZPUSOB"}, {"TVYB_P", TCteni::Realne, "TVYB_P"},
    {"TVYB_NAL", TCteni::Text, "TVYB_NAL"},      {"M_TEZ_PROC", TCteni::Cele, "M_TEZ_PROC"},
};
// After the afforestation rows: the kind goes to every row, the area is spread by their shares.
constexpr TSloupec kEtazZalesneni[] = {
    {"ZAL_DRUH", TCteni::Text, "ZAL_DRUH"},
    {"ZAL_P", TCteni::Realne, "ZAL_P"},
};
// DR_ZKR and PROC_SOUS must stay in this list: NactiDrevinu_QVT takes the keys for T_POSKOZ from
// the filled element.
constexpr TSloupec kDrevina[] = {
    {"DR_ZKR", TCteni::Text, "DR_ZKR"},         {"PROC_SOUS", TCteni::Cele, "PROC_SOUS"}, {"DR_PUVOD", TCteni::Text, "DR_PUVOD"},
    {"ZAST", TCteni::Cele, "ZAST"},             {"VYSKA", TCteni::Cele, "VYSKA"},         {"TLOUSTKA", TCteni::Cele, "TLOUSTKA"},
    {"BON_R", TCteni::Cislice, "BON_R"},       {"BON_A", TCteni::Cele, "BON_A"},           {"GEN_KLAS", TCteni::Text, "GEN_KLAS"},   {"VYB_STR", TCteni::Text, "VYB_STR"},
    {"DR_ZAS_HA", TCteni::Cele, "DR_ZAS_HA"},   {"DR_ZAS_CEL", TCteni::Cele, "DR_ZAS_CEL"}, {"IMISE", TCteni::Text, "IMISE"},
    {"DR_KVAL", TCteni::Text, "DR_KVAL"},       {"DR_TV", TCteni::Cele, "DR_TV"},         {"DR_TO", TCteni::Cele, "DR_TO"},
    {"DR_TVYB", TCteni::Cele, "DR_TVYB"},       {"DR_ZAS_TAB", TCteni::Cele, "ZAS_TAB_HA"},
};
constexpr TSloupec kPoskozeni[] = {
    {"POSKOZ_D", TCteni::Cele, "POSKOZ_D"},
    {"POSKOZ_R", TCteni::Cele, "POSKOZ_R"},
};
constexpr TSloupec kZalesneni[] = {
    {"ZAL_DR", TCteni::Text, "ZAL_DR"},
    {"ZAL_DR_P", TCteni::Cele, "ZAL_DR_P"},
};

// The keys of the parent elements, bound to the statement's parameters.
struct TKlice {
    // Passed by value, so each level adds its key to a copy and sibling elements do not see each
    // other's keys. A key not yet filled does no harm, as Vyber binds only those its condition
    // names.
    int id = 0, odd = 0;
    std::string dil, por, majKod, psk, etaz, drZkr;
    int procSous = 0;
};

// Each condition extends the one before it, so the definitions must stay in this order, in which
// they are also initialised. Vyber looks for a parameter name followed directly by a closing
// bracket, and a new condition must keep that form.
const std::string kOddeleni = "where (LHC_ID=:LHC_ID)and(ODD=:ODD)";
const std::string kDilec = kOddeleni + "and(DIL=:DIL)";
const std::string kPorostKlice = kDilec + "and(POR=:POR)and(MAJ_KOD=:MAJ_KOD)";
const std::string kSkupinaKlice = kPorostKlice + "and(PSK=:PSK)";
const std::string kEtazKlice = kSkupinaKlice + "and(ETAZ=:ETAZ)";
const std::string kDrevinaKlice = kEtazKlice + "and(DR_ZKR=:DR_ZKR)and(PROC_SOUS=:PROC_SOUS)";

// Gives the query its statement (one text per level) and opens it on the keys it names.
void Vyber(db::TQuery& q, const char* tabulka, const std::string& podminka, const TKlice& k) {
    // The query may still be open on the rows of the previous parent, so it is closed before its
    // text changes.
    q.Close();
    q.DatabaseName = "QVT_ORAC";
    q.SQL.Clear();
    q.SQL.Add(std::string("select * from ") + tabulka + " ");
    q.SQL.Add(podminka);
    // The bracket in the searched text makes the whole name match, not just its beginning. LHC_ID
    // and ODD are not tested, because every condition starts with kOddeleni.
    auto ma = [&podminka](const char* jmeno) { return podminka.find(std::string(":") + jmeno + ")") != std::string::npos; };
    q.ParamByName("LHC_ID").SetAsInteger(k.id);
    q.ParamByName("ODD").SetAsInteger(k.odd);
    if (ma("DIL")) q.ParamByName("DIL").SetAsString(k.dil);
    if (ma("POR")) q.ParamByName("POR").SetAsString(k.por);
    if (ma("MAJ_KOD")) q.ParamByName("MAJ_KOD").SetAsString(k.majKod);
    if (ma("PSK")) q.ParamByName("PSK").SetAsString(k.psk);
    if (ma("ETAZ")) q.ParamByName("ETAZ").SetAsString(k.etaz);
    if (ma("DR_ZKR")) q.ParamByName("DR_ZKR").SetAsString(k.drZkr);
    if (ma("PROC_SOUS")) q.ParamByName("PROC_SOUS").SetAsInteger(k.procSous);
    q.Open();
    q.First();
}

// Each row selects the element of its designation in the set, or creates it, and fills it.
// Species codes are matched in the three-character form their writers name the element by,
// so that "SM" finds the species "SM ".
enum class TOznaceni { JakJe, KodDreviny };
template <class Prvek, class Mnozina, class Cti>
void ProRadky(db::TQuery& q, Mnozina* mn, const char* klic, Cti cti, TOznaceni oznaceni = TOznaceni::JakJe) {
    // Starts at the current row, the first one after Vyber; an empty result does nothing. The
    // reader passed in may open queries of lower levels but must not move this one.
    for (; !q.Eof(); q.Next()) {
        std::string jmeno = q.FieldByName(klic).AsString();
        if (oznaceni == TOznaceni::KodDreviny) UpravZkratkuDreviny(jmeno);
        // Makes the element current, and the next line hands that one to the reader. Two rows with
        // the same designation therefore fill one element, the later values replacing the earlier.
        mn->SetNovyNeboAktualniPrvek(jmeno);
        cti(mn->template Aktualni<Prvek>());
    }
}

void NactiDrevinu_QVT(TDrevina* drevina, TFOraQVT& f, TKlice k) {
    Napln(drevina, f.QuDrevina, kDrevina);
    // The keys are taken from the filled element, so Napln must come first. The code is brought to
    // its three-character form in the copy, not in the element.
    k.drZkr = drevina->DR_ZKR;
    UpravZkratkuDreviny(k.drZkr);
    k.procSous = drevina->PROC_SOUS;
    Vyber(f.QuSkody, "T_POSKOZ", kDrevinaKlice, k);
    ProRadky<TPoskozeni>(f.QuSkody, drevina->PoskozeniMN(), "POSKOZ_D", [&](TPoskozeni* p) { Napln(p, f.QuSkody, kPoskozeni); });
}

void NactiEtaz_QVT(TEtaz* etaz, TFOraQVT& f, TKlice k) {
    // The text as stored is kept in ETAZ_nactene and serves as the key for T_DREVIN and T_ZAL_DR.
    // The element's own designation is the adjusted text, which need not match what those tables
    // hold.
    const std::string etazText = f.QuEtaz.FieldByName("ETAZ").AsString();
    etaz->ETAZ_nactene = etazText;
    etaz->SetETAZ(UpraveneJmenoSkupiny(etazText));
    Napln(etaz, f.QuEtaz, kEtaz);
    k.etaz = etaz->ETAZ_nactene;
    Vyber(f.QuDrevina, "T_DREVIN", kEtazKlice, k);
    ProRadky<TDrevina>(
        f.QuDrevina, etaz->GetDrevinaMN(), "DR_ZKR", [&](TDrevina* d) { NactiDrevinu_QVT(d, f, k); }, TOznaceni::KodDreviny);
    Vyber(f.QuDrev_Zales, "T_ZAL_DR", kEtazKlice, k);
    ProRadky<TZalesneni>(
        f.QuDrev_Zales, etaz->GetZalesneniMN(), "ZAL_DR", [&](TZalesneni* z) { Napln(z, f.QuDrev_Zales, kZalesneni); },
        TOznaceni::KodDreviny);
    // QuEtaz still stands on this storey's row, because the reads in between used other queries.
    Napln(etaz, f.QuEtaz, kEtazZalesneni);
}

void NactiSkupinu_QVT(TPorostniSkupina* skupina, TFOraQVT& f, TKlice k) {
    Napln(skupina, f.QuPorost_Skup, kSkupina);
    // The stored designation is the key for the storeys; PSK itself is not set until they are
    // read.
    k.psk = skupina->PSK_Nactene;
    Vyber(f.QuEtaz, "T_ETAZ", kSkupinaKlice, k);
    ProRadky<TEtaz>(f.QuEtaz, skupina->GetEtazMN(), "ETAZ", [&](TEtaz* e) { NactiEtaz_QVT(e, f, k); });
    // Derived from the storeys, so it has to follow their reading.
    skupina->SetPSK(skupina->GetPSKzEtaziProKont1());
}

// Levels 1 to 3: a level element is added while the stand has fewer; the set refuses a code it
// holds already, and a value whose element is missing is left out with a warning.
void NactiUrovne_QVT(TPorost* porost, db::TDataSet& ds) {
    const char* sloupce[] = {"ORG_UR1", "ORG_UR2", "ORG_UR3"};
    // Level k takes its code from column k - 1 and its value goes to element k - 1. With the codes
    // 12 and 12 in a stand without levels, the first adds an element and the second is refused, so
    // the count stays at 1 and level 2 ends in the warning.
    for (int k = 1; k <= 3; ++k) {
        const std::string kod = ds.FieldByName(sloupce[k - 1]).AsString();
        TOrg_UrovenMN* mn = porost->GetOrg_UrovenMN();
        if (mn->GetPocetPrvku() < k) mn->SetNovyPrvek(kod);
        auto* uroven = mn->GetPocetPrvku() >= k ? As<TOrg_Uroven>(mn->GetElement(k - 1)) : nullptr;
        if (!uroven) {
            WarningLog().Add(TWarning{8, "Porost " + porost->GetCeleOznaceni() + ": organizační úroveň " + std::to_string(k) +
                                             " (" + kod + ") nemá svůj prvek, nenačtena.", "", ""});
            continue;
        }
        uroven->ORG_UROVEN = RetezecNaCele(kod);
    }
}

// Keeps the reading order of the three lists. POR_TEXT is outside them because it goes into a text
// object through SetNextValue and not into a plain property.
void NactiPolozkyPorostu_QVT(TPorost* porost, db::TDataSet& ds) {
    Napln(porost, ds, kPorost);
    NactiUrovne_QVT(porost, ds);
    Napln(porost, ds, kPorostDale);
    porost->GetPOR_TEXT()->SetNextValue(ds.FieldByName("POR_TEXT").AsString());
    Napln(porost, ds, kPorostKonec);
}

void NactiPorost_QVT(TPorost* porost, TFOraQVT& f, TKlice k) {
    NactiPolozkyPorostu_QVT(porost, f.QuPorost);
    // POR and MAJ_KOD have just been filled from the row; together they select the rows of the
    // five tables read below.
    k.por = porost->POR;
    k.majKod = porost->MAJ_KOD;
    Vyber(f.QuPorost_Skup, "T_PSK", kPorostKlice, k);
    ProRadky<TPorostniSkupina>(f.QuPorost_Skup, porost->GetPorostniSkupinaMN(), "PSK",
                               [&](TPorostniSkupina* s) { NactiSkupinu_QVT(s, f, k); });
    Vyber(f.QuZvl_ST, "T_ZVS", kPorostKlice, k);
    // Only the first row is used. Without one the stand keeps the value it had.
    if (!f.QuZvl_ST.Eof()) porost->SetZVL_STATUT(f.QuZvl_ST.FieldByName("ZVL_STATUT").AsString());
    Vyber(f.QuPrekryv, "T_KATEG", kPorostKlice, k);
    ProRadky<TKategorie1>(f.QuPrekryv, porost->GetKategorie1MN(), "KATEGORIE", [&](TKategorie1* kat) {
        Napln(kat, f.QuPrekryv, kKategorie);
        // This value belongs to the stand although it is stored with each category, so the last
        // row read decides.
        porost->KAT_SPEC = RetezecNaCele(f.QuPrekryv.FieldByName("KAT_SPEC").AsString());
    });
    Vyber(f.QuBezlesi, "T_BZL", kPorostKlice, k);
    ProRadky<TBezlesi>(f.QuBezlesi, porost->GetBezlesiMN(), "BZL", [&](TBezlesi* b) { Napln(b, f.QuBezlesi, kBezlesi); });
    Vyber(f.QuJine_Poz, "T_JP", kPorostKlice, k);
    ProRadky<TJinyPozemek>(f.QuJine_Poz, porost->GetJinyPozemekMN(), "JP",
                           [&](TJinyPozemek* j) { Napln(j, f.QuJine_Poz, kJinyPozemek); });
}

}  // namespace

// Looks the plan up by code and id together. When no row matches it answers false and leaves the
// element untouched. The id is stored under another name, LHC_KOD_ID.
bool NactiPolozkyLHC_QVT(TLHC* lhc, db::TQuery& q, const std::string& lhcKod, const std::string& lhcId) {
    q.Close();
    q.DatabaseName = "QVT_ORAC";
    q.SQL.Clear();
    q.SQL.Add("select * from T_LHC ");
    q.SQL.Add("where (LHC_KOD=:LHC_KOD)and(LHC_ID=:LHC_ID)");
    q.ParamByName("LHC_KOD").SetAsInteger(CeleCisloSQL(lhcKod));
    q.ParamByName("LHC_ID").SetAsInteger(CeleCisloSQL(lhcId));
    q.Open();
    q.First();
    if (q.Eof()) return false;
    constexpr TSloupec hlava[] = {
        {"LHC_KOD", TCteni::Cele, "LHC_KOD"},
        {"LHC_ID", TCteni::Cele, "LHC_KOD_ID"},
        {"LHC_NAZ", TCteni::Text, "LHC_NAZ"},
    };
    Napln(lhc, q, hlava);
    return true;
}

TOddeleni* NactiOddeleni_QVT(TOddeleni*& oddeleni, TFOraQVT& f, const std::string& lhcId) {
    // The caller's pointer is replaced before the query is checked, and whatever it pointed to is
    // not released here. With the query closed or at its end the caller gets a new, unfilled
    // element, so the result alone does not tell that a row was found.
    oddeleni = NovyPrvekTridy<TOddeleni>();
    if (!f.Qu_ODD.Active() || f.Qu_ODD.Eof()) return oddeleni;
    oddeleni->SetODD(f.Qu_ODD.FieldByName("ODD").AsInteger());
    TKlice k;
    k.id = CeleCisloSQL(lhcId);
    k.odd = oddeleni->ODD;
    Vyber(f.Qu_DIL, "T_DIL", kOddeleni, k);
    ProRadky<TDilec>(f.Qu_DIL, oddeleni->DilecMN(), "DIL", [&](TDilec* dilec) {
        dilec->SetDIL(f.Qu_DIL.FieldByName("DIL").AsString());
        // A fresh copy for each row, so the key of one DIL does not carry over to the next.
        TKlice kd = k;
        kd.dil = dilec->DIL;
        Vyber(f.QuPorost, "T_POR", kDilec, kd);
        ProRadky<TPorost>(f.QuPorost, dilec->GetPorostMN(), "POR", [&](TPorost* p) { NactiPorost_QVT(p, f, kd); });
    });
    return oddeleni;
}

// The plan code is not used; the id and the number select the row. A number that is not in T_ODD
// leaves the query at its end, and NactiOddeleni_QVT then returns an unfilled element.
TOddeleni* NactiOddeleniPodleCisla_QVT(const std::string& /*lhcKod*/, const std::string& lhcId, const std::string& cislo,
                                       TFOraQVT& f, TOddeleni*& oddeleni) {
    TKlice k;
    k.id = CeleCisloSQL(lhcId);
    k.odd = CeleCisloSQL(cislo);
    Vyber(f.Qu_ODD, "T_ODD", kOddeleni, k);
    return NactiOddeleni_QVT(oddeleni, f, lhcId);
}
