/*
 * Copies, renumbers and deletes the unit on which the list QuLHC stands, table by table under the
 * key LHC_KOD and LHC_KOD_ID. Renumbering and deleting go through JednaTransakce on LHP_DATABASE,
 * while copying writes to NOVA_DATABASE and handles its own commit and rollback. The button
 * methods check that the list is on a unit and ask the user, then the table helpers do the work.
 * Query1 is shared by all three operations and points at the target database only while a copy
 * runs. The list is moved or reopened only after the commit.
 */
#include "data_sources/sql_unit_maintenance.h"

#include <algorithm>
#include <functional>

#include "data_sources/sql_dialogs.h"
#include "data_sources/sql_forest_db.h"
#include "forest_model/question.h"
#include "platform/ui/service/ui_service.h"

namespace {

// Holding rows come before the rows below them: POROST before POROST_SKUP, then ETAZ, DREVINA and
// SKODY. LHC is absent because ButCopyLHCClick inserts that row first, on its own.
const char* const kTabulkyKopie[] = {"MAJETEK", "POROST",  "BEZLESI", "JINE_POZ",   "PREKRYV", "POROST_SKUP",
                                     "PS_V_KU", "ETAZ",    "DREV_ZALES", "DREVINA", "SKODY"};
// PARC_PL_JP goes with its unit, or its rows would stay under a key another unit may take.
const char* const kTabulkyPrecislovani[] = {"SKODY",   "DREVINA",    "DREV_ZALES", "ETAZ",    "PS_V_KU",
                                            "POROST_SKUP", "PREKRYV", "PARC_PL_JP", "JINE_POZ", "BEZLESI",
                                            "POROST",  "MAJETEK",    "LHC"};
// Runs from the details up to the stands, the reverse of copying. LHC is left out because
// Button5Click deletes the unit's own row last.
const char* const kTabulkyMazani[] = {"SKODY",   "DREVINA",    "DREV_ZALES", "ETAZ",    "PS_V_KU",
                                      "POROST_SKUP", "PREKRYV", "PARC_PL_JP", "JINE_POZ", "BEZLESI",
                                      "POROST",  "MAJETEK"};

// Serves only statements that contain kPodminkaKlice, whose parameters are :kod and :id.
void NaKlic(db::TQuery& q, int kod, int id) {
    q.ParamByName("kod").SetAsInteger(kod);
    q.ParamByName("id").SetAsInteger(id);
}

const char* const kPodminkaKlice = "where (LHC_KOD=:kod)and(LHC_KOD_ID=:id)";

// The key of the unit the list stands on.
TKlicLHC KlicSeznamu(const db::TQuery& quLhc) {
    // Needs a list standing on a row. The buttons check StojiNaLHC first; PrecislujLHC and
    // SmazRadkyLHC do not, so their callers must.
    return {quLhc.FieldByName("LHC_KOD").AsInteger(), quLhc.FieldByName("LHC_KOD_ID").AsInteger()};
}

// Neither starts nor commits a transaction; that is left to the caller. The table name goes into
// the text because it cannot be a parameter, so it should come only from the fixed lists or a
// literal.
void SmazPodKlicem(db::TQuery& q, const std::string& tabulka, int kod, int id) {
    q.Close();
    q.SQL.Clear();
    q.SQL.Add("delete " + tabulka);
    q.SQL.Add(kPodminkaKlice);
    NaKlic(q, kod, id);
    q.ExecSQL();
}

// Runs the steps and commits them on `d`; any error rolls them all back and is shown.
bool JednaTransakce(db::TDatabase& d, TPrubehEdit* prubeh, const std::function<void()>& kroky) {
    // The steps themselves must start the transaction. The commit is inside the try, so a failing
    // commit is rolled back like a failing step, and the rollback is done before the message
    // appears. False tells the caller to leave the list as it is.
    try {
        kroky();
        ZobrazPrubeh("Zavíráni tabulky commit", prubeh);
        d.Commit();
        return true;
    } catch (const rtl::Exception& e) {
        VratTransakci(d);
        ui::ShowError(e.Message);
        return false;
    }
}

}  // namespace

// Zero means the key is free. The database searched is the one the given query is attached to. A
// count gives one row even when nothing matches, so the field can be read without testing for the
// end.
int PocetLHC(db::TQuery& q, int kod, int id) {
    q.Close();
    q.SQL.Clear();
    q.SQL.Add("Select count(*) from LHC");
    q.SQL.Add(kPodminkaKlice);
    NaKlic(q, kod, id);
    q.Open();
    const int n = q.Fields(0).AsInteger();
    q.Close();
    return n;
}

// Does nothing without a connection or an open transaction. A failing rollback is swallowed so
// that the error which led here is the one the user sees.
void VratTransakci(db::TDatabase& d) {
    try {
        if (d.Connected() && d.InTransaction()) d.Rollback();
    } catch (const rtl::Exception&) {
    }
}

// Returns the number of rows that were refused, which the caller adds up. The old key comes as ID
// and then code, the new one as code and then ID; all are ints, so a mix-up would compile.
int KopirujTabulkuLHC(const std::string& tabulka, int novyKod, int novyId, TPrubehEdit* prubeh, db::TDatabase& databaze,
                      TLogKopirovani& log, db::TQuery& zdroj, db::TQuery& cil, int stareId, int staryKod) {
    ZobrazPrubeh("SQL.clear tabulku " + tabulka, prubeh);
    zdroj.Close();
    zdroj.SQL.Clear();
    zdroj.SQL.Add("select * from " + tabulka + " " + kPodminkaKlice);
    NaKlic(zdroj, staryKod, stareId);
    ZobrazPrubeh("SQL.add tabulku " + tabulka, prubeh);
    ZobrazPrubeh("pred zkopirujCeleQuery tabulku " + tabulka, prubeh);
    return KopirujTabulku(tabulka, 2, &log, databaze, prubeh, cil, zdroj,
                          TNovyKlic{std::to_string(novyKod), std::to_string(novyId), ""});
}

void PrecislujTabulkuLHC(const std::string& tabulka, int novyKod, int novyId, TPrubehEdit* prubeh, db::TDatabase& databaze,
                         db::TQuery& query, int stareId, int staryKod) {
    (void)prubeh;
    // The first table starts the transaction and the following ones join it, so all thirteen
    // tables change together or not at all.
    if (!databaze.InTransaction()) databaze.StartTransaction();
    query.Close();
    query.SQL.Clear();
    query.SQL.Add("Update " + tabulka);
    query.SQL.Add("set LHC_KOD=:novyKod, LHC_KOD_ID=:novyId");
    query.SQL.Add(kPodminkaKlice);
    // The new key has its own parameter names because the condition uses :kod and :id for the old
    // one. Going from 100/1 to 200/1 sets 200 and 1 where the row holds 100 and 1.
    query.ParamByName("novyKod").SetAsInteger(novyKod);
    query.ParamByName("novyId").SetAsInteger(novyId);
    NaKlic(query, staryKod, stareId);
    query.ExecSQL();
}

// ---- the list's operations ----

void TFU_DTB_LES_Data::ButCopyLHCClick() {
    if (!StojiNaLHC()) return;
    NOVA_DATABASE.Close();  // every copy asks for the target's login
    if (!PripojSqlDatabazi(NOVA_DATABASE, "LHP", "LHP")) return;
    Query1.Close();
    // From here on Query1 works on the target, so the check for an existing key below searches the
    // target database, not the list's.
    Query1.DatabaseName = "LHP_NOVA";
    const auto [staryKod, stareId] = KlicSeznamu(QuLHC);
    auto novy = ZadejKlicLHC(staryKod, stareId, [this](const TKlicLHC& k) {
        if (PocetLHC(Query1, k.kod, k.id) == 0) return true;
        ui::ShowMessage("Nelze zkopírovat. " + TextKliceLHC(k) + " již existuje. Zadej znovu.");
        return false;
    });
    if (novy) {
        RichEdit1.clear();
        try {
            Progress("Kopíruju řádek LHC");
            const TNovyKlic klic{std::to_string(novy->kod), std::to_string(novy->id), ""};
            if (!VlozRadekDoTabulky(2, nullptr, Query1, QuLHC, klic, "LHC")) {
                // Without its unit row nothing of the unit may arrive.
                VratTransakci(NOVA_DATABASE);
                ui::ShowMessage("Nelze provést '" + TextVlozeniRadku(QuLHC, "LHC", klic) + "'");
            } else {
                // A refused row does not stop the copy. Two refused in ETAZ and one in DREVINA
                // still lead to a commit, and the closing line reports 3.
                int odmitnuto = 0;
                for (const char* t : kTabulkyKopie) {
                    Progress(std::string("Kopíruju tabulku ") + t);
                    odmitnuto += KopirujTabulkuLHC(t, novy->kod, novy->id, Prubeh, NOVA_DATABASE, RichEdit1, Query2, Query1,
                                                   stareId, staryKod);
                }
                Progress("Zavíráni tabulky commit");
                NOVA_DATABASE.Commit();
                Progress(odmitnuto == 0 ? std::string("Hotovo - zkopírováno LHC")
                                        : "Hotovo - zkopírováno LHC, nezkopírováno řádků: " + std::to_string(odmitnuto));
                NastavNaLHC(novy->kod, novy->id);
            }
        } catch (const rtl::Exception& e) {
            VratTransakci(NOVA_DATABASE);
            ui::ShowError(e.Message);
        }
    }
    Query1.Close();
    // Reached after success, refusal, a handled error or a cancelled key alike. Renumbering and
    // deleting use Query1 on the list's own database and would otherwise write to the copy's
    // target.
    Query1.DatabaseName = "LHP_ORAC";
}

void TFU_DTB_LES_Data::Button3Click() {
    if (!StojiNaLHC()) return;
    const auto [kod, id] = KlicSeznamu(QuLHC);
    auto novy = ZadejKlicLHC(kod, id, [this](const TKlicLHC& k) {
        // Query2 does the check here, on the database of the list, where the new key has to be
        // free.
        if (PocetLHC(Query2, k.kod, k.id) == 0) return true;
        ui::ShowMessage("Nelze přejmenovat. " + TextKliceLHC(k) + " již existuje. Zadej znovu.");
        return false;
    });
    if (novy) PrecislujLHC(novy->kod, novy->id);
}

void TFU_DTB_LES_Data::PrecislujLHC(int novyKod, int novyId) {
    // The list still shows the old key.
    const TKlicLHC stary = KlicSeznamu(QuLHC);
    const int staryKod = stary.kod, stareId = stary.id;
    const bool hotovo = JednaTransakce(LHP_DATABASE, Prubeh, [&] {
        for (const char* t : kTabulkyPrecislovani) {
            Progress(std::string("Přečíslovávám LHC v tabulce ") + t);
            PrecislujTabulkuLHC(t, novyKod, novyId, Prubeh, LHP_DATABASE, Query1, stareId, staryKod);
        }
    });
    // After a rollback the rows still carry the old key, so the list stays where it is.
    if (!hotovo) return;
    Progress("Nastavuju přečíslované LHC ");
    NastavNaLHC(novyKod, novyId);
    Progress("Přečíslování LHC provedeno ");
}

void TFU_DTB_LES_Data::Button5Click() {
    if (!StojiNaLHC()) return;
    const TKlicLHC klic = KlicSeznamu(QuLHC);
    const int kod = klic.kod, id = klic.id;
    TDotaz dotaz;
    dotaz.Radek1 = "LHC_KOD:" + std::to_string(kod) + " ID:" + std::to_string(id) + "  " + QuLHC.FieldByName("LHC_NAZ").AsString();
    dotaz.Radek2 = "bude nenávratně smazán (bez možnosti rollbacku). Mám to opravdu učinit ?";
    if (!PolozDotaz(dotaz).Ano) return;
    Prubeh = Edit1;
    // Remembered before the deletion, since reopening the list loses the position.
    const int radek = QuLHC.RecNo();
    const bool hotovo = JednaTransakce(LHP_DATABASE, Prubeh, [&] {
        // Has to run first, because it starts the transaction that the deletion of the LHC row
        // then joins.
        SmazRadkyLHC();
        Progress("Mažu řádek tabulky LHC");
        SmazPodKlicem(Query1, "LHC", kod, id);
    });
    if (!hotovo) return;
    Progress("obnovuji seznam lhc");
    // The row that followed the deleted unit takes its place; after the last unit, the new last.
    QuLHC.Close();
    QuLHC.Open();
    // With five units, deleting the second leaves position 2, now the former third; deleting the
    // fifth gives 4. The empty check is needed because clamp is undefined when its upper bound,
    // here 0, is below the lower one.
    if (!QuLHC.IsEmpty()) QuLHC.SetRecNo(std::clamp(radek, 1, QuLHC.RecordCount()));
    Progress("LHC smazáno");
}

// Deletes the parts but not the LHC row, and leaves the commit to the caller. The key is read from
// the list, which must not be refreshed in between.
void TFU_DTB_LES_Data::SmazRadkyLHC() {
    if (!LHP_DATABASE.InTransaction()) LHP_DATABASE.StartTransaction();
    const auto [kod, id] = KlicSeznamu(QuLHC);
    const std::string popis = std::to_string(kod) + "*" + QuLHC.FieldByName("LHC_NAZ").AsString();
    for (const char* t : kTabulkyMazani) {
        const std::string tabulka = t;
        const std::string jmeno = tabulka == "DREVINA" ? popis + " " + std::to_string(id) : popis;
        Progress("Mazání řádků LHC " + jmeno + " v tabulce  " + tabulka + " ");
        SmazPodKlicem(Query1, tabulka, kod, id);
    }
    Progress("Mazání řádků LHC provedeno ");
}
