/*
 * Runs one database window in which rows of a forest unit are picked, copied or moved to another
 * unit, and deleted. The open query QuVyber drives it: the columns it holds decide the kind of
 * selection (DruhVyberu), and the kind and the current row become a bound condition that the
 * copying, counting and deleting statements share. Kopiruj needs a target unit first, then a
 * target ODD_ID, and runs its tables under a savepoint. Deletions go into the same transaction,
 * which UkonciTransakci ends, also when the window closes or another target is chosen. The last
 * function opens such a window from the list of units.
 */
#include "data_sources/sql_unit_parts.h"

#include "data_sources/sql_dialogs.h"
#include "data_sources/sql_forest_db.h"
#include "data_sources/sql_unit_maintenance.h"
#include "forest_model/question.h"
#include "framework/core/properties.h"
#include "platform/rtl/convert.h"
#include "platform/ui/service/ui_service.h"

namespace {

// Copied and deleted with a condition of kind 1, 2 or 3, so a table added here needs the unit key
// and the columns ODD, ODD_ID, DIL, POR and PSK.
const char* const kPodPorostem[] = {"POROST_SKUP", "PS_V_KU", "ETAZ", "DREV_ZALES", "DREVINA", "SKODY"};
// Used with kinds 1 and 2, so these tables need no PSK. POROST stands first, so the stand's row is
// copied ahead of everything that belongs to it.
const char* const kPorostu[] = {"POROST", "BEZLESI", "JINE_POZ", "PREKRYV"};
const char* const kSavepoint = "kopie_vyberu";

// A whole number typed or shown in a label; the statement only ever gets it bound.
std::int32_t Cele(const std::string& text) { return rtl::StrToInt(rtl::Trim(text)); }

struct TSloupecPodminky {
    const char* jmeno;
    bool cislo;
};

// The columns of each kind's condition after the unit key (ODD_ID comes from the caller).
std::vector<TSloupecPodminky> SloupceDruhu(int druh) {
    // Kinds: 1 compartment, 2 stand, 3 stand group, 4 BZL, 5 JP. Each adds to the key of what
    // contains it; kind 4, for example, gives ODD, ODD_ID, DIL, POR, BZL, BZL_ID.
    std::vector<TSloupecPodminky> s{{"ODD", true}, {"ODD_ID", true}};
    if (druh >= 2) {
        s.push_back({"DIL", false});
        s.push_back({"POR", false});
    }
    if (druh == 3) s.push_back({"PSK", false});
    if (druh == 4) {
        s.push_back({"BZL", true});
        s.push_back({"BZL_ID", true});
    }
    if (druh == 5) {
        s.push_back({"JP", true});
        s.push_back({"JP_ID", true});
    }
    return s;
}

// Supplies the opening "where", so every longer condition has to start from this one and grow
// through Pridej.
TPodminka PodminkaKlice(const std::string& kod, const std::string& id) {
    return {"where (LHC_KOD=:kod)and(LHC_KOD_ID=:id)", {{"kod", db::Value(Cele(kod))}, {"id", db::Value(Cele(id))}}};
}

// The column name doubles as the parameter name: "ODD" appends "and(ODD=:ODD)". A column can
// therefore be added once per condition, and its name must come from the code, as it goes into the
// text itself.
void Pridej(TPodminka& p, const std::string& sloupec, db::Value hodnota) {
    p.Text += "and(" + sloupec + "=:" + sloupec + ")";
    p.Hodnoty.emplace_back(sloupec, std::move(hodnota));
}

// The conditions of a stand: unit key, ODD, ODD_ID, and DIL and POR when asked.
TPodminka PodminkaPorostu(const std::string& kod, const std::string& id, const std::string& odd, const std::string& oddId,
                          const std::string& dil, const std::string& por, bool sDilemAPorostem) {
    TPodminka p = PodminkaKlice(kod, id);
    Pridej(p, "ODD", db::Value(Cele(odd)));
    Pridej(p, "ODD_ID", db::Value(Cele(oddId)));
    // Without DIL and POR the condition covers all the stands of the compartment.
    if (sDilemAPorostem) {
        Pridej(p, "DIL", db::Value(dil));
        Pridej(p, "POR", db::Value(por));
    }
    return p;
}

}  // namespace

// ---- components ----

std::string TDtbKomponenta::GetDatabaseName() const { return database_ ? database_->DatabaseName() : query_->DatabaseName; }

// A component wraps either the connection or a query; the window's constructor passes null for the
// other one.
void TDtbKomponenta::SetDatabaseName(const std::string& name) {
    if (database_) {
        database_->SetDatabaseName(name);
        return;
    }
    // The query is closed before it is pointed at another database, so no result of the old one
    // stays open.
    query_->Close();
    query_->DatabaseName = name;
}

// The parameters are looked up by name, so the SQL text must already be in the query.
void TPodminka::Nastav(db::TQuery& q) const {
    for (const auto& [jmeno, hodnota] : Hodnoty) q.ParamByName(jmeno).Value = hodnota;
}

// ---- window ----

TFDtbVyb_Data::TFDtbVyb_Data() {
    // The connection comes first, so FormShow names it before the queries that refer to it.
    Komponenty.push_back(std::make_unique<TDtbKomponenta>("LHP_DATABASE", &LHP_DATABASE, nullptr));
    // The queries have fixed roles that keep nested calls apart: QuVyber holds the user's
    // selection, QueryV1 serves the target unit, QueryV2 reads the rows to copy and runs
    // deletions, QueryV3 counts and removes empty stands, QueryV4 walks the stands of a
    // compartment.
    for (auto [q, jmeno] : {std::pair{&QuVyber, "QuVyber"}, {&QueryV1, "QueryV1"}, {&QueryV2, "QueryV2"},
                            {&QueryV3, "QueryV3"}, {&QueryV4, "QueryV4"}}) {
        q->Name = jmeno;
        Komponenty.push_back(std::make_unique<TDtbKomponenta>(jmeno, nullptr, q));
    }
}

TFDtbVyb_Data::~TFDtbVyb_Data() {
    kontrola_.reset();  // its queries run on this window's connection
    // An exception leaving a destructor would end the program, so a failed close is swallowed.
    try {
        if (LHP_DATABASE.Connected()) LHP_DATABASE.Close();  // rolls back what was never ended
    } catch (const rtl::Exception&) {
    }
}

// A trial opening before the window is shown. The connection is closed again, and FormShow opens
// it for the actual work.
bool TFDtbVyb_Data::ZkusPripojit() {
    try {
        LHP_DATABASE.SetDatabaseName(JmenoDatabaze());
        LHP_DATABASE.Open();
        LHP_DATABASE.Close();
        return true;
    } catch (const rtl::Exception&) {
        ui::ShowMessage("Nelze připojit databázi. Pravděpodobně se snažíš otevří podruhé stejný LHC.");
        return false;
    }
}

void TFDtbVyb_Data::FormShow() {
    // A check window stops here: it keeps the values its opener gave it and opens no connection of
    // its own.
    if (!ShowHandler) return;
    ZrusCil();
    LMazano = false;
    kontrola_.reset();
    otvirajici_ = nullptr;
    for (auto& k : Komponenty) SetPropertyByName(k.get(), "DatabaseName", JmenoDatabaze());
    LHP_DATABASE.Open();
    // From here on the changes gather in this transaction until UkonciTransakci.
    if (!LHP_DATABASE.InTransaction()) LHP_DATABASE.StartTransaction();
    ButODDClick();
}

void TFDtbVyb_Data::FormClose() {
    // The transaction is ended before the connection closes, because closing would roll back
    // changes the user may want to commit.
    UkonciTransakci();
    LHP_DATABASE.Close();
    LHP_DATABASE.SetDatabaseName("");
}

// An empty LLHC_KODcopy is the sign that no target is chosen. LOdd is cleared too, so the next
// copy looks up the target ODD_ID afresh.
void TFDtbVyb_Data::ZrusCil() {
    LLHC_KODcopy.clear();
    LLHC_KOD_IDCopy.clear();
    LLHC_NAZcopy.clear();
    LODD_ID.clear();
    LOdd.clear();
}

// ---- selections ----

void TFDtbVyb_Data::Vyber(const std::string& prvni, const std::string& posledni) {
    Nastav(QuVyber, prvni, PodminkaKlice(LLHC_KOD, LLHC_KOD_ID), posledni);
    QuVyber.Open();
    Ukaz();
}

// Leaves the query closed with its values bound; the caller decides between Open and ExecSQL. The
// values are bound last because the parameters come from the text.
void TFDtbVyb_Data::Nastav(db::TQuery& q, const std::string& prvni, const TPodminka& podminka, const std::string& posledni) {
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(prvni);
    q.SQL.Add(podminka.Text);
    if (!posledni.empty()) q.SQL.Add(posledni);
    podminka.Nastav(q);
}

// POROST has a row for each stand, so distinct reduces them to one row per compartment. The
// columns chosen in these selections also matter to DruhVyberu, which tells the kind by them.
void TFDtbVyb_Data::ButODDClick() { Vyber("select distinct ODD,ODD_ID from POROST", "order by  ODD,ODD_ID"); }
void TFDtbVyb_Data::ButPORClick() { Vyber("select ODD,ODD_ID,DIL,POR  from POROST", "order by  ODD,ODD_ID,DIL,POR"); }
void TFDtbVyb_Data::ButPSKClick() {
    Vyber("select ODD,ODD_ID,DIL,POR,PSK  from POROST_SKUP", "order by  ODD,ODD_ID,DIL,POR,PSK");
}
void TFDtbVyb_Data::Button1Click() {
    Vyber("select ODD,ODD_ID,DIL,POR,BZL,BZL_ID  from BEZLESI", "order by  ODD,ODD_ID,DIL,POR,BZL,BZL_ID");
}
void TFDtbVyb_Data::Button2Click() {
    Vyber("select ODD,ODD_ID,DIL,POR,JP,JP_ID  from JINE_POZ", "order by  ODD,ODD_ID,DIL,POR,JP,JP_ID");
}

int TFDtbVyb_Data::DruhVyberu() const {
    if (!QuVyber.Active()) return 0;
    // The most specific column is tested first. A BZL selection also contains POR and ODD, so
    // testing ODD first would take it for a whole compartment.
    const std::pair<const char*, int> druhy[] = {{"JP", 5}, {"BZL", 4}, {"PSK", 3}, {"POR", 2}, {"ODD", 1}};
    for (auto [pole, druh] : druhy)
        if (QuVyber.FindField(pole)) return druh;
    return 0;
}

// A closed selection or a column it lacks gives an empty string.
std::string TFDtbVyb_Data::HodnotaVyberu(const std::string& pole) const {
    const db::TField* f = QuVyber.Active() ? QuVyber.FindField(pole) : nullptr;
    return f ? f->AsString() : std::string();
}

// Describes the current row as it would be found under any unit key, so one function serves both
// the source and the target. The kind may be lower than that of the selection (kind 2 on a BZL row
// finds its stand), but a higher one would ask for columns the row does not have.
TPodminka TFDtbVyb_Data::PodminkaProLHC(const std::string& kod, const std::string& id, int druh, const std::string& oddId) const {
    if (druh == 0 || QuVyber.IsEmpty()) return {"Nic není vybráno.", {}};
    TPodminka p = PodminkaKlice(kod, id);
    for (const TSloupecPodminky& s : SloupceDruhu(druh)) {
        const std::string jmeno = s.jmeno;
        // ODD_ID is taken from the caller because the compartment may have a different one in the
        // target unit.
        if (jmeno == "ODD_ID") {
            Pridej(p, jmeno, db::Value(Cele(oddId)));
        } else {
            // The row's value as read: text columns keep their blanks.
            Pridej(p, jmeno, QuVyber.FieldByName(jmeno).Value());
        }
    }
    return p;
}

// The source side of a copy or deletion: the window's own unit and the row's own ODD_ID.
TPodminka TFDtbVyb_Data::PodminkaVyberu(int druh) const {
    return PodminkaProLHC(LLHC_KOD, LLHC_KOD_ID, druh, HodnotaVyberu("ODD_ID"));
}

// Tells whether there is any such row, not how many. Callers rule out kind 0 and an empty
// selection beforehand, since the condition would then be a message and not SQL.
bool TFDtbVyb_Data::PocetZaznamu(const std::string& kod, const std::string& id, int druh, const std::string& oddId) {
    const char* tabulka = druh <= 2 ? "POROST" : druh == 3 ? "POROST_SKUP" : druh == 4 ? "BEZLESI" : "JINE_POZ";
    Nastav(QueryV3, std::string("Select count(*) from ") + tabulka, PodminkaProLHC(kod, id, druh, oddId));
    QueryV3.Open();
    const bool je = QueryV3.Fields(0).AsInteger() != 0;
    QueryV3.Close();
    return je;
}

bool TFDtbVyb_Data::PorostMaObsah(const std::string& kod, const std::string& id, const std::string& odd,
                                  const std::string& oddId, const std::string& dil, const std::string& por) {
    // With both DIL and POR empty, the question widens to the whole compartment.
    const TPodminka p = PodminkaPorostu(kod, id, odd, oddId, dil, por, !dil.empty() || !por.empty());
    for (const char* t : {"POROST_SKUP", "BEZLESI", "JINE_POZ"}) {
        Nastav(QueryV3, std::string("Select count(*) from ") + t, p);
        QueryV3.Open();
        const bool je = QueryV3.Fields(0).AsInteger() > 0;
        QueryV3.Close();
        if (je) return true;
    }
    return false;
}

// ---- target ----

bool TFDtbVyb_Data::VyberCilovyLHC() {
    // Changes made so far are committed or rolled back before a target is chosen. This also
    // forgets the previous target, so when the user gives no key, none is left set.
    UkonciTransakci();
    if (!LHP_DATABASE.InTransaction()) LHP_DATABASE.StartTransaction();
    // The entered key is accepted only if LHC has a row for it; otherwise the user is told to
    // enter another.
    auto cil = ZadejKlicLHC(Cele(LLHC_KOD), Cele(LLHC_KOD_ID), [this](const TKlicLHC& k) {
        if (PocetLHC(QueryV1, k.kod, k.id) > 0) return true;
        ui::ShowMessage("Nelze zkopírovat. " + TextKliceLHC(k) + " neexistuje. Zadej znovu.");
        return false;
    });
    if (!cil) return false;
    Nastav(QueryV1, "Select LHC_NAZ from LHC", PodminkaKlice(std::to_string(cil->kod), std::to_string(cil->id)));
    QueryV1.Open();
    LLHC_KODcopy = std::to_string(cil->kod);
    LLHC_KOD_IDCopy = std::to_string(cil->id);
    LLHC_NAZcopy = QueryV1.FieldByName("LHC_NAZ").AsString();
    QueryV1.Close();
    Ukaz();
    return true;
}

void TFDtbVyb_Data::VyberCiloveODD_ID() {
    if (DruhVyberu() == 0 || QuVyber.IsEmpty()) return;
    const std::string odd = HodnotaVyberu("ODD");
    // The ODD_ID is asked for once per compartment number: copying several stands of compartment
    // 12 in a row asks at the first one, and a stand of 13 asks again.
    if (odd == LOdd) return;
    TPodminka p = PodminkaKlice(LLHC_KODcopy, LLHC_KOD_IDCopy);
    Pridej(p, "ODD", db::Value(Cele(odd)));
    Nastav(QueryV2, "select distinct ODD_ID from POROST", p, "order by ODD_ID");
    QueryV2.Open();
    // The values are collected and the query closed before the dialog opens, so no result stays
    // open while the user decides.
    std::vector<int> nalezena;
    for (QueryV2.First(); !QueryV2.Eof(); QueryV2.Next()) nalezena.push_back(QueryV2.Fields(0).AsInteger());
    QueryV2.Close();
    LOdd = odd;
    // When the target does not have this compartment yet, LODD_ID stays empty and VybraneODD_ID
    // falls back to the ODD_ID of the selected row.
    LODD_ID = nalezena.empty() ? std::string() : VyODDID().ShowModal(Cele(odd), nalezena, std::to_string(nalezena.front()));
}

std::string TFDtbVyb_Data::VybraneODD_ID() const {
    if (!LODD_ID.empty()) return LODD_ID;
    if (DruhVyberu() != 0) return HodnotaVyberu("ODD_ID");
    return "";
}

// ---- copy ----

int TFDtbVyb_Data::KopirujZVyberu(const std::string& tabulka, int druh) {
    // The rows are read with the source condition; the target key goes along separately. The
    // result is the number of refused rows, which KopirujVcelku judges.
    Nastav(QueryV2, "select * from " + tabulka, PodminkaVyberu(druh));
    return KopirujTabulku(tabulka, 1, &RichEdit1, LHP_DATABASE, InfoEdit, QueryV1, QueryV2,
                          TNovyKlic{LLHC_KODcopy, LLHC_KOD_IDCopy, LODD_ID});
}

void TFDtbVyb_Data::KopirujTabulkyPorostu(int& odmitnuto) {
    for (const char* t : kPorostu) odmitnuto += KopirujZVyberu(t, DruhVyberu());
    KopirujTabulkyPodPorostem(odmitnuto);
}

void TFDtbVyb_Data::KopirujTabulkyPodPorostem(int& odmitnuto) {
    for (const char* t : kPodPorostem) odmitnuto += KopirujZVyberu(t, DruhVyberu());
}

// Earlier copies and deletions in the same transaction survive a failure here, because only the
// work since the savepoint is undone. The callback adds its refused rows to the counter it is
// given.
bool TFDtbVyb_Data::KopirujVcelku(const std::function<void(int&)>& kopie) {
    if (!LHP_DATABASE.InTransaction()) LHP_DATABASE.StartTransaction();
    LHP_DATABASE.Savepoint(kSavepoint);
    int odmitnuto = 0;
    try {
        kopie(odmitnuto);
    } catch (const rtl::Exception& e) {
        LHP_DATABASE.RollbackToSavepoint(kSavepoint);
        ui::ShowError(e.Message);
        return false;
    }
    // Rows accepted before or after a refused one are already in the target, so they have to be
    // taken back as well.
    if (odmitnuto > 0) {
        LHP_DATABASE.RollbackToSavepoint(kSavepoint);
        ui::ShowMessage("Nelze kopírovat, cílový LHC odmítl " + std::to_string(odmitnuto) + " řádků. Nic nebylo zkopírováno.");
        return false;
    }
    // Releasing the savepoint keeps the copied rows in the transaction; they are still
    // uncommitted.
    LHP_DATABASE.ReleaseSavepoint(kSavepoint);
    return true;
}

bool TFDtbVyb_Data::Kopiruj() {
    if (LLHC_KODcopy.empty() && !VyberCilovyLHC()) return false;
    // Must come before VybraneODD_ID below, which reads the ODD_ID chosen here for the existence
    // checks.
    VyberCiloveODD_ID();
    const int druh = DruhVyberu();
    if (druh == 0 || QuVyber.IsEmpty()) {
        ui::ShowMessage("Chyba při výběru pole");
        return false;
    }
    const std::string oddId = VybraneODD_ID();
    auto existuje = [&](int d) { return PocetZaznamu(LLHC_KODcopy, LLHC_KOD_IDCopy, d, oddId); };
    bool hotovo = false;
    switch (druh) {
        // A compartment has no existence check in advance; rows refused by the target undo the
        // whole copy.
        case 1:
            hotovo = KopirujVcelku([this](int& n) { KopirujTabulkyPorostu(n); });
            if (hotovo) Progress("Hotovo - Kopírování oddělění proběhlo.");
            break;
        case 2:
            if (existuje(2)) {
                ui::ShowMessage("Nelze kopírovat, porost už existuje.");
                break;
            }
            hotovo = KopirujVcelku([this](int& n) { KopirujTabulkyPorostu(n); });
            if (hotovo) Progress("Hotovo - Kopírování porostu proběhlo.");
            break;
        default: {
            struct {
                const char* existuje;
                const char* tabulka;
                const char* hotovo;
            } const druhy[] = {{"Nelze kopírovat, PSK už existuje.", nullptr, "Hotovo - Kopírování porostní skupiny proběhlo."},
                               {"Nelze kopírovat, BZL už existuje.", "BEZLESI", "Hotovo - Kopírování bezlesí proběhlo."},
                               {"Nelze kopírovat, JP už existuje.", "JINE_POZ", "Hotovo - Kopírování jiného pozemku proběhlo."}};
            // Kinds 3, 4 and 5 map to entries 0, 1 and 2. An entry without a table name stands for
            // the stand group, which is spread over several tables.
            const auto& d = druhy[druh - 3];
            // Checked before the stand's row is copied, so a refusal leaves the target untouched.
            if (existuje(druh)) {
                ui::ShowMessage(d.existuje);
                break;
            }
            // A group, BZL or JP may arrive in a unit that lacks its stand. The stand's POROST row
            // is then copied first, with the kind 2 condition, as the selection's own kind would
            // add columns below the stand.
            const bool bezPorostu = !existuje(2);
            hotovo = KopirujVcelku([&](int& n) {
                if (bezPorostu) n += KopirujZVyberu("POROST", 2);
                if (d.tabulka)
                    n += KopirujZVyberu(d.tabulka, druh);
                else
                    KopirujTabulkyPodPorostem(n);
            });
            if (hotovo) Progress(d.hotovo);
            break;
        }
    }
    Ukaz();
    return hotovo;
}

// Copy and deletion share one transaction, so a rollback in UkonciTransakci undoes both.
void TFDtbVyb_Data::ButMoveClick() {
    // A selection that was not copied stays where it is.
    if (Kopiruj()) SmazVyber(true);
}

// ---- deletion ----

void TFDtbVyb_Data::SmazTabulkyPodPorostem() {
    // The condition is built from the current row of QuVyber, so the selection must not be re-read
    // until all the tables are done.
    const int druh = DruhVyberu();
    for (const char* t : kPodPorostem) {
        Progress(std::string("Mažu ") + t);
        Nastav(QueryV2, std::string("delete ") + t, PodminkaVyberu(druh));
        QueryV2.ExecSQL();
    }
    Progress(" ");
}

void TFDtbVyb_Data::SmazTabulkyPorostu(bool vse) {
    SmazTabulkyPodPorostem();
    if (vse) {
        const int druh = DruhVyberu();
        // POROST goes last, after the tables with the stand's contents.
        for (const char* t : {"BEZLESI", "JINE_POZ", "PREKRYV", "POROST"}) {
            Progress(std::string("Mažu ") + t);
            Nastav(QueryV2, std::string("delete ") + t, PodminkaVyberu(druh));
            QueryV2.ExecSQL();
        }
    }
    Progress(" ");
}

// With vse false, BEZLESI, JINE_POZ, PREKRYV and POROST are kept at first, and a stand left
// without contents is then offered for deletion. Kinds 4 and 5 are refused in that case.
void TFDtbVyb_Data::SmazVyber(bool vse) {
    const int druh = DruhVyberu();
    if (druh == 0 || QuVyber.IsEmpty()) {
        ui::ShowMessage("Chyba při výběru pole");
        return;
    }
    if (!vse && druh >= 4) {
        ui::ShowMessage(druh == 4 ? "Bezlesí není porostní půda." : "Jiný pozemek není porostní půda.");
        return;
    }
    // Set before the first statement, so UkonciTransakci asks about the changes even if a later
    // deletion fails.
    LMazano = true;
    try {
        if (!LHP_DATABASE.InTransaction()) LHP_DATABASE.StartTransaction();
        switch (druh) {
            case 1:
            case 2:
                if (!vse) ZapamatujKlicPorostu(QuVyber);
                SmazTabulkyPorostu(vse);
                // A compartment has each of its stands tested in turn; a single stand is tested by
                // the key just remembered.
                if (!vse) druh == 1 ? SmazPrazdnePorostyOddeleni() : SmazPrazdnyPorost();
                ObnovVyber();
                Progress(druh == 1 ? "Hotovo - Mazání oddělění proběhlo." : "Hotovo - Mazání porostu proběhlo.");
                break;
            case 3:
                // The key is saved first because ObnovVyber re-reads the selection, and its
                // current row is then a different one or none. SmazPrazdnyPorost works from the
                // saved key.
                ZapamatujKlicPorostu(QuVyber);
                SmazTabulkyPodPorostem();
                ObnovVyber();
                SmazPrazdnyPorost();
                Progress("Hotovo - Mazání porostní skupiny proběhlo.");
                break;
            default: {
                const std::string tabulka = druh == 4 ? "BEZLESI" : "JINE_POZ";
                ZapamatujKlicPorostu(QuVyber);
                Progress("Mažu " + tabulka);
                Nastav(QueryV2, "delete " + tabulka, PodminkaVyberu(druh));
                QueryV2.ExecSQL();
                ObnovVyber();
                SmazPrazdnyPorost();
                Progress(druh == 4 ? "Hotovo - Mazání bezlesí proběhlo." : "Hotovo - Mazání jiného pozemku proběhlo.");
                break;
            }
        }
    } catch (const rtl::Exception& e) {
        // What ran before stays in the open transaction, to be ended by the user.
        ui::ShowError(e.Message);
    }
    Ukaz();
}

void TFDtbVyb_Data::ZapamatujKlicPorostu(const db::TDataSet& ds) {
    auto hodnota = [&](const char* pole) {
        const db::TField* f = ds.FindField(pole);
        // A compartment selection has no DIL and POR, so those two are remembered as empty.
        return f ? f->AsString() : std::string();
    };
    ZapODD = hodnota("ODD");
    ZapODD_ID = hodnota("ODD_ID");
    ZapDIL = hodnota("DIL");
    ZapPOR = hodnota("POR");
}

// Works on the remembered stand in the window's own unit. A stand with contents is left alone
// without a question.
void TFDtbVyb_Data::SmazPrazdnyPorost() {
    if (PorostMaObsah(LLHC_KOD, LLHC_KOD_ID, ZapODD, ZapODD_ID, ZapDIL, ZapPOR)) return;
    TDotaz dotaz;
    dotaz.Radek1 = "Porost  " + ZapODD + ZapDIL + ZapPOR + "  neobsahuje žádnou POROST_SKUP,BEZLESI ani JINY_POZ.";
    dotaz.Radek2 = "Mám jej smazat ?";
    if (!PolozDotaz(dotaz).Ano) return;
    // DIL and POR are part of the condition even when both are empty, so the deletion cannot
    // spread to the rest of the compartment.
    const TPodminka p = PodminkaPorostu(LLHC_KOD, LLHC_KOD_ID, ZapODD, ZapODD_ID, ZapDIL, ZapPOR, true);
    for (const char* t : {"Delete POROST", "Delete PREKRYV"}) {
        Nastav(QueryV3, t, p);
        QueryV3.ExecSQL();
    }
}

void TFDtbVyb_Data::SmazPrazdnePorostyOddeleni() {
    // Walked through QueryV4 because SmazPrazdnyPorost uses QueryV3 for its counts and deletions.
    // The loop overwrites the remembered key with each stand, which does no harm as the
    // compartment's values are already bound.
    Nastav(QueryV4, "Select ODD,ODD_ID,DIL,POR from POROST", PodminkaPorostu(LLHC_KOD, LLHC_KOD_ID, ZapODD, ZapODD_ID, "", "", false));
    QueryV4.Open();
    for (QueryV4.First(); !QueryV4.Eof(); QueryV4.Next()) {
        ZapamatujKlicPorostu(QueryV4);
        SmazPrazdnyPorost();
    }
    QueryV4.Close();
}

// ---- ending ----

void TFDtbVyb_Data::UkonciTransakci() {
    // A check window ends here, since its own connection is not opened.
    if (!LHP_DATABASE.Connected()) return;
    // The user is asked as soon as a target was chosen or a deletion started; otherwise there is
    // nothing to decide and the transaction is simply committed.
    if (!LLHC_KODcopy.empty() || LMazano) {
        if (UkonTrans().ShowModal()) {
            ui::ShowMessage(
                "Bude provedeno definitvní zapsání změn z poslední transakce. Pokud tomu chces zabránit, musíš ihned "
                "násilně přerusit aplikaci.");
            if (LHP_DATABASE.InTransaction()) LHP_DATABASE.Commit();
            Progress("provedeno definitvní zapsání změn z poslední transakce.");
        } else {
            if (LHP_DATABASE.InTransaction()) LHP_DATABASE.Rollback();
            // The selection may still show the state before the rollback, so it is read again.
            ObnovVyber();
            Progress("Změny z poslední transakce byly opět smazány.");
        }
    } else if (LHP_DATABASE.InTransaction()) {
        LHP_DATABASE.Commit();
    }
    // Everything tied to the ended transaction is forgotten, including the check window, whose
    // target no longer applies. A new transaction is started by the next operation that needs one.
    ZrusCil();
    LMazano = false;
    kontrola_.reset();
    RichEdit1.clear();
    Ukaz();
}

void TFDtbVyb_Data::ObnovVyber() {
    if (!QuVyber.Active()) return;
    const int radek = QuVyber.RecNo();
    QuVyber.Close();
    QuVyber.Open();
    // The old position may be gone: after deleting row 5 of 5 only four remain. The selection then
    // stays where opening left it.
    try {
        QuVyber.SetRecNo(radek);
    } catch (const rtl::Exception&) {
    }
    Ukaz();
}

// ---- check window ----

void TFDtbVyb_Data::ButDestinLHCClick() {
    // An existing check window is shown again; it is dropped when the transaction ends, so it
    // cannot show an earlier target.
    if (kontrola_) {
        kontrola_->Zobraz();
        return;
    }
    if (LLHC_KODcopy.empty() && !VyberCilovyLHC()) return;
    kontrola_ = NoveOkno();
    TFDtbVyb_Data& k = *kontrola_;
    k.LLHC_KOD = LLHC_KODcopy;
    k.LLHC_KOD_ID = LLHC_KOD_IDCopy;
    k.LLHC_NAZ = LLHC_NAZcopy;
    k.Caption = "Kontrola " + LLHC_KODcopy + "-" + LLHC_KOD_IDCopy + " " + LLHC_NAZcopy;
    // Set before Zobraz, so that FormShow does not reset the window or open a connection.
    k.ShowHandler = false;
    // The name is that of this window, not of k, whose key is the target's. With unit 5/1 and
    // target 7/2 the queries run on "ORAC5I1", where the uncommitted rows are visible, while
    // k.JmenoDatabaze() would give "ORAC7I2".
    for (auto& c : k.Komponenty)
        if (db::UpperAscii(rtl::Trim(c->GetName())) != "LHP_DATABASE") SetPropertyByName(c.get(), "DatabaseName", JmenoDatabaze());
    // Needs the database names set above; FormShow, which normally makes the first selection, does
    // nothing here.
    k.ButODDClick();
    // It only shows: its deletions would run on a connection that never opens.
    k.Tlacitka = TTlacitkaVyberu{false, false, false, false, false, false};
    // A plain back pointer: the opener owns the check window and so outlives it.
    k.otvirajici_ = this;
    k.Zobraz();
}

// ---- opening from the list ----

void TFU_DTB_LES_Data::ButLHCVyberyClick() {
    if (!StojiNaLHC()) return;
    auto okno = NoveOknoVyberu ? NoveOknoVyberu() : std::make_unique<TFDtbVyb_Data>();
    okno->LLHC_KOD = QuLHC.FieldByName("LHC_KOD").AsString();
    okno->LLHC_KOD_ID = QuLHC.FieldByName("LHC_KOD_ID").AsString();
    okno->LLHC_NAZ = QuLHC.FieldByName("LHC_NAZ").AsString();
    okno->Caption = "Výběry " + okno->LLHC_KOD + "-" + okno->LLHC_KOD_ID + " " + okno->LLHC_NAZ;
    // The list's login, taken over by position: user name and password are lines 2 and 3.
    okno->LHP_DATABASE.AliasName = LHP_DATABASE.AliasName;
    okno->LHP_DATABASE.Params.Clear();
    // NOAUTOCOMMIT keeps the statements from being committed one by one, which the window's single
    // long transaction depends on.
    okno->LHP_DATABASE.Params.Add("SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT");
    // A line the list does not have is added empty, so the positions stay the same.
    for (int i = 1; i <= 2; ++i) okno->LHP_DATABASE.Params.Add(i < LHP_DATABASE.Params.Count() ? LHP_DATABASE.Params[i] : "");
    // On failure the new window is destroyed here and does not get into OknaVyberu.
    if (!okno->ZkusPripojit()) return;
    // The list takes ownership before the window is shown, so it stays alive after this handler
    // returns.
    OknaVyberu.push_back(std::move(okno));
    OknaVyberu.back()->Zobraz();
}
