/*
 * Connects the forest model to one customer's database: the constructor turns the alias settings
 * into connection parameters, gives every query the same database name and registers two free
 * functions as the model's name sources. The four look-ups share the single query Qu_Cisel in
 * fixed steps: Prikaz loads the statement and binds the unit key, the look-up binds its own keys,
 * and Vysledek opens, reads and closes. VLHC_ID must therefore hold a number before any look-up
 * whose statement names :LHC_ID.
 */
#include "data_sources/qvt_source.h"

#include "code_tables/code_list_container.h"
#include "data_sources/sql_column_map.h"
#include "forest_model/element_data.h"
#include "platform/db/sql_aliases.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"

namespace {

const char* const kDatabaze = "QVT_ORAC";
const char* const kAlias = "QVT";

// A container of another class gives null just as a missing form does, so callers need only one
// test.
TFOraQVT* FormaKontejneru(TOwnerEntity* kontejner) {
    auto* ciselQuira = As<TCiselQuira>(kontejner);
    return ciselQuira ? ciselQuira->FormSQL() : nullptr;
}

// False means there was no module to ask and leaves nazev untouched. An unknown code still returns
// true, with the not-found text in nazev.
bool VlastnikZQVT(TOwnerEntity* kontejner, const std::string& majKod, const std::string& majDruh, std::string& nazev) {
    TFOraQVT* forma = FormaKontejneru(kontejner);
    if (!forma) return false;
    forma->NazevMajetku(majKod, majDruh, nazev);
    return true;
}

bool KatastrZQVT(TOwnerEntity* kontejner, const std::string& kod, std::string& nazev) {
    TFOraQVT* forma = FormaKontejneru(kontejner);
    if (!forma) return false;
    forma->NazevKatastru(kod, nazev);
    return true;
}

}  // namespace

TNastaveniQVT NactiNastaveniQVT() {
    TNastaveniQVT n;
    const std::string soubor = db::SqlAliasesFile();
    if (!os::FileExists(soubor)) return n;
    os::TIniFile ini(soubor);
    for (const auto& sekce : ini.ReadSections()) {
        // The loop goes on after a match: a second matching section without User would keep the
        // value already read, but one without LhcKod would set it back to empty.
        if (!db::SameText(sekce, kAlias)) continue;
        n.UserName = ini.ReadString(sekce, "User", n.UserName);
        n.Password = ini.ReadString(sekce, "Password", n.Password);
        n.LhcKod = db::Trim(ini.ReadString(sekce, "LhcKod", ""));
        n.LhcId = db::Trim(ini.ReadString(sekce, "LhcId", ""));
    }
    return n;
}

TFOraQVT::TFOraQVT() {
    const TNastaveniQVT n = NactiNastaveniQVT();
    QVT_Database.SetDatabaseName(kDatabaze);
    QVT_Database.AliasName = kAlias;
    QVT_Database.LoginPrompt = false;
    QVT_Database.Params.Add("SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT");
    QVT_Database.Params.Add("USER NAME=" + n.UserName);
    QVT_Database.Params.Add("PASSWORD=" + n.Password);
    // Queries find their connection by this name alone, so a query added to the class must join
    // this list.
    for (db::TQuery* q : {&Qu_ODD, &Qu_DIL, &QuPorost, &QuPorost_Skup, &QuZvl_ST, &QuPrekryv, &QuBezlesi, &QuJine_Poz, &QuEtaz,
                          &QuDrevina, &QuSkody, &QuDrev_Zales, &QuNact, &Qu_Cisel})
        q->DatabaseName = kDatabaze;
    // Plain function pointers carry no module; each call finds its own through the container.
    ZdrojeNazvu().VlastnikZSql = &VlastnikZQVT;
    ZdrojeCiselniku().KatastrZSql = &KatastrZQVT;
}

TFOraQVT::~TFOraQVT() { QVT_Database.Close(); }

db::TQuery& TFOraQVT::Prikaz(const std::string& prikaz) {
    Qu_Cisel.Close();
    Qu_Cisel.DatabaseName = kDatabaze;
    Qu_Cisel.SQL.Clear();
    Qu_Cisel.SQL.Add(prikaz);
    // The cadastre statement has no :LHC_ID, so that look-up works even while VLHC_ID is empty.
    if (prikaz.find(":LHC_ID") != std::string::npos) Qu_Cisel.ParamByName("LHC_ID").SetAsInteger(CeleCisloSQL(VLHC_ID));
    return Qu_Cisel;
}

void TFOraQVT::Vysledek(const std::string& sloupec, const std::string& kod, std::string& text) {
    Qu_Cisel.Open();
    Qu_Cisel.First();
    // The text is copied out before the query closes. Code "12" without a row gives "-12-".
    text = Qu_Cisel.Eof() ? "-" + kod + "-" : Qu_Cisel.FieldByName(sloupec).AsString();
    Qu_Cisel.Close();
}

void TFOraQVT::NazevOLH(const std::string& kod, std::string& text) {
    Prikaz("select JMENO from C_054 where (LHC_ID=:LHC_ID)and(KOD=:KOD)").ParamByName("KOD").SetAsString(kod);
    Vysledek("JMENO", kod, text);
}

void TFOraQVT::NazevMajetku(const std::string& majKod, const std::string& majDruh, std::string& text) {
    db::TQuery& q = Prikaz("select MAJ_NAZ from C_MAJ where (LHC_ID=:LHC_ID)and(MAJ_KOD=:MAJ_KOD)and(MAJ_DRUH=:MAJ_DRUH)");
    q.ParamByName("MAJ_KOD").SetAsString(majKod);
    q.ParamByName("MAJ_DRUH").SetAsInteger(CeleCisloSQL(majDruh));
    Vysledek("MAJ_NAZ", majKod, text);
}

void TFOraQVT::NazevOrgUrovne(int uroven, const std::string& kod, std::string& text) {
    db::TQuery& q = Prikaz("select POPIS from C_ORG_UR where (KOD=:KOD)and(LHC_ID=:LHC_ID)and(PORADI=:PORADI)");
    q.ParamByName("KOD").SetAsString(kod);
    q.ParamByName("PORADI").SetAsInteger(uroven);
    Vysledek("POPIS", kod, text);
}

void TFOraQVT::NazevKatastru(const std::string& kod, std::string& text) {
    Prikaz("select POPIS from C_KU where (KOD=:KOD)").ParamByName("KOD").SetAsInteger(CeleCisloSQL(kod));
    Vysledek("POPIS", kod, text);
}
