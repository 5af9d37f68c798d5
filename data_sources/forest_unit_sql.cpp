// The root's SQL sources: the data part of the SQL database and the QVT source (kind 9).
#include <set>

#include "code_tables/code_list_container.h"
#include "data_sources/forest_unit.h"
#include "data_sources/qvt_loader.h"
#include "data_sources/sql_column_map.h"
#include "data_sources/sql_forest_db.h"
#include "data_sources/sql_forest_db_loader.h"
#include "forest_model/lhc.h"
#include "framework/world/messages.h"
#include "shared_routines/shared_utils.h"

TFU_DTB_LES_Data* TLesniCelek::DtbLes() {
    if (!dtbLes_) {
        dtbLes_ = std::make_unique<TFU_DTB_LES_Data>();
        // Copied only when the data part is made: a progress edit set on the root later does not
        // reach an existing one.
        dtbLes_->Prubeh = Prubeh;
    }
    return dtbLes_.get();
}

TFOraQVT* TLesniCelek::OraQVT() {
    if (!oraQVT_) oraQVT_ = std::make_unique<TFOraQVT>();
    return oraQVT_.get();
}

namespace {

// The compartment numbers of a query's column ODD, padded to 3 (the text order is then the
// numeric one), each once; only those whose digits give a number other than 0 when asked.
std::vector<std::string> OddeleniZDotazu(db::TQuery& q, bool bezNuly) {
    // The set both sorts and removes duplicates. A space sorts before the digits, which puts "  7"
    // ahead of " 12" and "105".
    std::set<std::string> seznam;
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string odd = rtl::Trim(q.FieldByName("ODD").AsString());
        // With bezNuly, "0" is dropped, while "12" passes the test and is stored as " 12".
        if (!bezNuly || RetezecNaCele(JenCisliceNeboNula(odd)) != 0) seznam.insert(DoplnZleva(odd, 3, ' '));
    }
    return {seznam.begin(), seznam.end()};
}

// Reads a compartment and hands it over; one that failed half-way is freed.
template <class Cteni>
TOddeleni* NactenoCele(Cteni cteni) {
    // Starts as null so that the delete below is harmless when the reader fails before making
    // anything. The reader fills it by reference, which lets the catch block see a half-read
    // compartment.
    TOddeleni* oddeleni = nullptr;
    try {
        cteni(oddeleni);
    } catch (...) {
        delete oddeleni;
        throw;
    }
    return oddeleni;
}

}  // namespace

void TLesniCelek::NactiZacatekDatabazeLHP() {
    const std::optional<TVybranyLHC> vybrany = VyberLHC(*DtbLes());
    // The part used for picking is dropped even when the user cancels. From here on the choice
    // must stand on its own, and any earlier pointer to the data part is invalid.
    dtbLes_.reset();
    if (!vybrany) return;
    ZobrazPrubeh("Před nastavením vazeb", Prubeh);
    TFU_DTB_LES_Data* f = DtbLes();
    f->OtevriSeznamLHC();
    // Tested before GetLHC, so a failed connection neither creates a management unit nor touches
    // the head of an existing one.
    if (!f->LHP_DATABASE.Connected()) return;
    TLHC* lhc = GetLHC();
    NactiPolozkyLHC_sql(lhc, f->QuNact, vybrany->Kod, vybrany->Id);
    ZobrazPrubeh("Z IDC načteny polozky LHC ", Prubeh);
    OtevriPorostyLHC_sql(*f, vybrany->Kod, vybrany->Id);
    // Id is passed before Kod here, the reverse of the head and stand calls above.
    TOddeleni* oddeleni = NactenoCele([&](TOddeleni*& o) { NactiOddeleni_sql(o, *f, Prubeh, vybrany->Id, vybrany->Kod); });
    ZobrazPrubeh("Z ziri 98 načteno oddělení " + std::to_string(oddeleni->ODD), Prubeh);
    lhc->GetOddeleniMN()->SetNextElement(oddeleni);
}

std::vector<std::string> TLesniCelek::NactiSeznamOddeleniSQL() {
    TFU_DTB_LES_Data* f = DtbLes();
    if (!f->LHP_DATABASE.Connected()) return {};
    db::TQuery& q = f->Query1;
    // Query1 also serves NactiSeznamOddeleniQVT and stays open after a listing here. Without the
    // clearing, the new lines would be added to the previous statement.
    q.Close();
    q.SQL.Clear();
    q.SQL.Add("select distinct ODD from POROST ");
    q.SQL.Add("where (LHC_KOD=:LHC_KOD)and(LHC_KOD_ID=:LHC_KOD_ID)");
    q.ParamByName("LHC_KOD").SetAsInteger(GetLHC()->LHC_KOD);
    q.ParamByName("LHC_KOD_ID").SetAsInteger(GetLHC()->LHC_KOD_ID);
    q.Open();
    // Passing false keeps a compartment 0, unlike the QVT list.
    return OddeleniZDotazu(q, false);  // the query stays open
}

// The search uses the key stored in the unit, so the head has to be read first. The compartment is
// not added to the unit here.
TOddeleni* TLesniCelek::NactiOddeleniSQL(std::int32_t cislo) {
    TLHC* lhc = GetLHC();
    return NactenoCele([&](TOddeleni*& o) {
        NactiOddeleniPodleCisla_sql(std::to_string(lhc->LHC_KOD), std::to_string(lhc->LHC_KOD_ID), std::to_string(cislo), Prubeh,
                                    *DtbLes(), o);
    });
}

// More than a test: it may write the key from the settings into the unit, and on success the head
// has been read as well. Both QVT entry points call it first, because their queries take the key
// from the unit.
bool TLesniCelek::JeJednotkaQVT() {
    TLHC* lhc = GetLHC();
    // A positive code counts as a complete key, and the settings are then not consulted even for
    // LHC_KOD_ID. With code 0 and settings "512" and "3" the unit becomes 512/3; an empty setting
    // leaves its field as it was.
    if (lhc->LHC_KOD <= 0) {
        // The source choice names no unit of this source.
        const TNastaveniQVT n = NactiNastaveniQVT();
        if (!n.LhcKod.empty()) lhc->LHC_KOD = CeleCisloSQL(n.LhcKod);
        if (!n.LhcId.empty()) lhc->LHC_KOD_ID = CeleCisloSQL(n.LhcId);
    }
    const std::string kod = std::to_string(lhc->LHC_KOD), id = std::to_string(lhc->LHC_KOD_ID);
    if (NactiPolozkyLHC_QVT(lhc, OraQVT()->QuNact, kod, id)) return true;
    WarningLog().Add(TWarning{8, "Celek " + kod + "/" + id + " v tabulce T_LHC není: nenačte se hlavička ani oddělení.", "", ""});
    return false;
}

std::vector<std::string> TLesniCelek::NactiSeznamOddeleniQVT() {
    if (!JeJednotkaQVT()) return {};
    // The query is borrowed from the SQL data part, which is created if need be, and is closed
    // before being pointed at the other database.
    db::TQuery& q = DtbLes()->Query1;
    q.Close();
    q.DatabaseName = "QVT_ORAC";
    q.SQL.Clear();
    q.SQL.Add("select distinct ODD from T_ODD ");
    q.SQL.Add("where ((LHC_ID=:LHC_ID)and(ODD<>0))");
    // T_ODD is searched by LHC_KOD_ID alone; LHC_KOD takes no part.
    q.ParamByName("LHC_ID").SetAsInteger(GetLHC()->LHC_KOD_ID);
    q.Open();
    // The statement already leaves out zero and null; passing true also drops values whose digits
    // come to 0.
    std::vector<std::string> seznam = OddeleniZDotazu(q, true);
    q.Close();
    return seznam;
}

void TLesniCelek::NactiZacatekQVTOracle() {
    if (!JeJednotkaQVT()) return;
    TLHC* lhc = GetLHC();
    TFOraQVT* f = OraQVT();
    const std::string id = std::to_string(lhc->LHC_KOD_ID);
    f->VLHC_ID = id;
    // The container gets a bare pointer to a module that the root owns, which is why the
    // destructor takes it back before freeing the module.
    CiselQuira()->SetFormSQL(f);
    db::TQuery& q = f->Qu_ODD;
    q.Close();
    q.DatabaseName = "QVT_ORAC";
    q.SQL.Clear();
    q.SQL.Add("select * from T_ODD ");
    q.SQL.Add("where ((LHC_ID=:LHC_ID)and(ODD<>0))");
    q.ParamByName("LHC_ID").SetAsInteger(lhc->LHC_KOD_ID);
    q.Open();
    // The statement has no ordering, so the first compartment is whichever row the database
    // returns first, not necessarily the lowest number.
    q.First();
    TOddeleni* oddeleni = NactenoCele([&](TOddeleni*& o) { NactiOddeleni_QVT(o, *f, id); });
    ZobrazPrubeh("Z ziri 98 načteno oddělení " + std::to_string(oddeleni->ODD), Prubeh);
    lhc->GetOddeleniMN()->SetNextElement(oddeleni);
}

TOddeleni* TLesniCelek::NactiOddeleniQVT(std::int32_t cislo) {
    TLHC* lhc = GetLHC();
    return NactenoCele([&](TOddeleni*& o) {
        NactiOddeleniPodleCisla_QVT(std::to_string(lhc->LHC_KOD), std::to_string(lhc->LHC_KOD_ID), std::to_string(cislo),
                                    *OraQVT(), o);
    });
}
