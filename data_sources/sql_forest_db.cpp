#include "data_sources/sql_forest_db.h"

#include "platform/ui/service/ui_service.h"

namespace {

// Stands in for the dialog until the window library installs it.
class TVybBaseOtazka : public IVybBase {
public:
    bool ShowModal(TVybBaseUdaje& udaje) override {
        ui::LoginQuestion q;
        q.caption = "Vyběr database LHP :";
        q.askAlias = true;
        q.alias = udaje.Alias;
        q.userName = udaje.UserName;
        q.password = udaje.Password;
        auto a = ui::Login(q);
        // On cancel the caller's data stay untouched; they are overwritten only after a confirmed
        // answer.
        if (!a) return false;
        udaje.Alias = a->alias;
        udaje.UserName = a->userName;
        udaje.Password = a->password;
        return true;
    }
};

TVybBaseOtazka standIn;
IVybBase* vybBase = &standIn;

// Stands in for the list window: the list opened, the unit it stands on taken.
class TSeznamBezOkna : public IVyberLHC {
public:
    std::optional<TVybranyLHC> ShowModal(TFU_DTB_LES_Data& data) override {
        data.FormShow();
        // The list is inactive when the login was cancelled and at its end when there are no
        // units; neither gives a choice.
        if (!data.QuLHC.Active() || data.QuLHC.Eof()) return std::nullopt;
        return TVybranyLHC{data.QuLHC.FieldByName("LHC_KOD").AsString(), data.QuLHC.FieldByName("LHC_KOD_ID").AsString()};
    }
};

TSeznamBezOkna listStandIn;
IVyberLHC* vyberLHC = &listStandIn;

// The window's progress line while there is no window.
class THeadlessEdit : public TPrubehEdit {
public:
    void SetText(const std::string& text) override { text_ = text; }
    // Reports itself as not showing, since there is nothing on a screen to repaint.
    bool Showing() const override { return false; }
    void Repaint() override {}

private:
    std::string text_;
};

}  // namespace

IVybBase* SetVybBase(IVybBase* dialog) {
    IVybBase* previous = vybBase == &standIn ? nullptr : vybBase;
    vybBase = dialog ? dialog : &standIn;
    return previous;
}

IVyberLHC* SetVyberLHC(IVyberLHC* list) {
    IVyberLHC* previous = vyberLHC == &listStandIn ? nullptr : vyberLHC;
    vyberLHC = list ? list : &listStandIn;
    return previous;
}

std::optional<TVybranyLHC> VyberLHC(TFU_DTB_LES_Data& data) { return vyberLHC->ShowModal(data); }

// The module owns a windowless progress line, so Edit1 has a valid target from the start. A window
// may point Edit1 at its own edit.
TFU_DTB_LES_Data::TFU_DTB_LES_Data() : ownEdit_(std::make_unique<THeadlessEdit>()) {
    Edit1 = ownEdit_.get();
    LHP_DATABASE.SetDatabaseName("LHP_ORAC");
    LHP_DATABASE.LoginPrompt = false;
    NOVA_DATABASE.SetDatabaseName("LHP_NOVA");
    NOVA_DATABASE.LoginPrompt = true;
    // The name has to equal the one given to LHP_DATABASE above, because the queries and tables
    // refer to their database by name.
    for (db::TQuery* q : {&QuLHC, &QuNact, &QuPorost, &QuPorost_Skup, &QuEtaz, &QuDrevina, &QuSkody, &QuDrev_Zales, &QuPrekryv,
                          &QuBezlesi, &QuJine_Poz, &Query1, &Query2})
        q->DatabaseName = "LHP_ORAC";
    QuLHC.Name = "QuLHC";
    QuLHC.SQL.Add("select * from LHC");
    // NastavNaLHC depends on this order: it only steps forward and stops at the first unit that is
    // not smaller.
    QuLHC.SQL.Add("order by LHC_KOD , LHC_KOD_ID");
    struct {
        db::TTable* table;
        const char* name;
    } tables[] = {{&TU_LHC, "LHC"},         {&TU_POROST, "POROST"},   {&TU_POROST_SKUP, "POROST_SKUP"},
                  {&TU_ETAZ, "ETAZ"},       {&TU_DREVINA, "DREVINA"}, {&TU_SKODY, "SKODY"},
                  {&TU_DREV_ZALES, "DREV_ZALES"}, {&TU_BEZLESI, "BEZLESI"}, {&TU_JINE_POZ, "JINE_POZ"},
                  {&TU_PREKRYV, "PREKRYV"}, {&TU_PARC_PL_JP, "PARC_PL_JP"}, {&TU_MAJETEK, "MAJETEK"}};
    for (auto& t : tables) {
        t.table->DatabaseName = "LHP_ORAC";
        t.table->TableName = t.name;
        // The component name gets a prefix, "LHC" becoming "TU_LHC"; it is this name that
        // OtevriTabulky shows as progress.
        t.table->Name = std::string("TU_") + t.name;
    }
    DataSource1.SetDataSet(&Query1);
}

TFU_DTB_LES_Data::~TFU_DTB_LES_Data() {
    // An exception leaving a destructor would end the program, so a failure in closing is only
    // shown. ZavriTabulky commits an active transaction, so destroying the module makes pending
    // changes final.
    try {
        ZavriTabulky();
    } catch (const rtl::Exception& e) {
        ui::ShowError(e.Message);
    }
}

bool TFU_DTB_LES_Data::PripojSqlDatabazi(db::TDatabase& database, const std::string& userName, const std::string& alias) {
    // An open connection is used as it is; the user name and alias passed in matter only for a new
    // login.
    if (database.Connected()) return true;
    // Kept outside the loop, so a new attempt offers the entries of the last one instead of the
    // defaults.
    TVybBaseUdaje udaje{alias, userName, ""};
    bool posledni = true;
    do {
        posledni = true;
        // Cancelling is the only way out without a connection, since a failed attempt asks again.
        if (!vybBase->ShowModal(udaje)) break;
        database.AliasName = udaje.Alias;
        // Without clearing, each new attempt would add a second user name and password behind the
        // old ones.
        database.Params.Clear();
        database.Params.Add("SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT");
        database.Params.Add("USER NAME=" + udaje.UserName);
        database.Params.Add("PASSWORD=" + udaje.Password);
        try {
            database.Open();
        } catch (const rtl::Exception& e) {
            ui::ShowError(e.Message);  // the application's report of the engine's error
        }
        // The state of the connection decides, not the exception, so an Open that returns without
        // connecting is also repeated.
        if (!database.Connected()) {
            ui::ShowMessage("Databázi nelze připojit. Zkuste to znovu.");
            posledni = false;
        }
    } while (!posledni);
    return database.Connected();
}

void TFU_DTB_LES_Data::SizeLikeTheList(TGridStav& grid) const {
    // Leaves a margin on the right and below: in a window of 800 by 600 a grid with Top 50 becomes
    // 760 wide and 470 high.
    grid.Width = Width - 40;
    grid.Height = Height - grid.Top - 80;
}

void TFU_DTB_LES_Data::OtevriSeznamLHC() {
    // After a cancelled login QuLHC stays closed, and TSeznamBezOkna recognises this by its Active
    // state.
    if (!PripojSqlDatabazi(LHP_DATABASE, "LHP", "LHP")) {
        ui::ShowMessage("Databáze LHC nebude otevřena.");
        return;
    }
    Progress("Přihašení do databáze");
    // Begun before the list is read and left open; the commit comes in ZavriTabulky.
    if (!LHP_DATABASE.InTransaction()) LHP_DATABASE.StartTransaction();
    Progress("Otvírám tabulku QuLHC");
    QuLHC.Open();
    if (Visible) {
        SizeLikeTheList(GU_LHC);
        Progress("Tabulka LHC nastavena.");
    }
}

void TFU_DTB_LES_Data::ZavriTabulky() {
    // TU_LHC comes last, after the tables that can hang on others through the master links that
    // ZrusVazby removes.
    struct {
        db::TTable* table;
        const char* text;
    } order[] = {{&TU_PREKRYV, "Zavíráni tabulek PREKRYV "},     {&TU_SKODY, "Zavíráni tabulky SKODY"},
                 {&TU_DREV_ZALES, "Zavíráni tabulky DREV_ZALES"}, {&TU_BEZLESI, "Zavíráni tabulky BEZLESI"},
                 {&TU_JINE_POZ, "Zavíráni tabulky JINE_POZ"},     {&TU_PARC_PL_JP, "Zavíráni tabulky PARC_PL_JP"},
                 {&TU_DREVINA, "Zavíráni tabulek DREVINA"},       {&TU_ETAZ, "Zavíráni tabulek ETAZ "},
                 {&TU_POROST_SKUP, "Zavíráni tabulek POROST_SKUP"}, {&TU_POROST, "Zavíráni tabulek POROST "},
                 {&TU_MAJETEK, "Zavíráni tabulek MAJETEK "},      {&TU_LHC, "Zavíráni tabulky LHC "}};
    for (auto& o : order) {
        Progress(o.text);
        o.table->Close();
    }
    // The commit has to come before the database is closed, while the connection still exists.
    // Without an active transaction it is skipped.
    if (LHP_DATABASE.InTransaction()) {
        Progress("Zavíráni tabulky commit");
        LHP_DATABASE.Commit();
    }
    LHP_DATABASE.Close();
    Progress("Tabulky zavřeny");
}

void TFU_DTB_LES_Data::OtevriTabulky() {
    GU_LHC.Width = 2200;
    GU_LHC.Height = 41;
    Progress("Přihašení do databáze");
    // PripojSqlDatabazi repeats failed logins itself and returns false only after a cancel, so the
    // second call gives the user one more chance: it takes two cancels to give up.
    if (!PripojSqlDatabazi(LHP_DATABASE, "LHP", "LHP") && !PripojSqlDatabazi(LHP_DATABASE, "LHP", "LHP")) {
        ui::ShowMessage("V datbázi LHC nebudou tabulky otevřeny.");
        return;
    }
    Progress("Otvírání tabulek ");
    if (!LHP_DATABASE.InTransaction()) LHP_DATABASE.StartTransaction();
    Progress("Otvírám tabulku QuLHC");
    QuLHC.Open();
    for (db::TTable* t : {&TU_MAJETEK, &TU_POROST, &TU_PREKRYV, &TU_POROST_SKUP, &TU_ETAZ, &TU_DREVINA, &TU_SKODY,
                          &TU_DREV_ZALES, &TU_BEZLESI, &TU_JINE_POZ, &TU_PARC_PL_JP}) {
        Progress("Otvírám tabulku " + t->Name);
        t->Open();
    }
    Progress("Tabulky otevřeny ");
}

void TFU_DTB_LES_Data::ZrusVazby() {
    Prubeh = Edit1;
    const bool bylOtevreny = TU_LHC.Active();
    // The position must be taken now, because ZavriTabulky closes the table; 0 only fills the
    // place when there is none.
    const db::TBookmark pozice = bylOtevreny ? TU_LHC.GetBookmark() : 0;
    ZavriTabulky();
    Progress("Probíhá rušení vazeb");
    for (db::TTable* t : {&TU_MAJETEK, &TU_POROST, &TU_PREKRYV, &TU_POROST_SKUP, &TU_ETAZ, &TU_DREVINA, &TU_SKODY,
                          &TU_DREV_ZALES, &TU_BEZLESI, &TU_JINE_POZ, &TU_PARC_PL_JP}) {
        // Master source, master fields and index go together, so each table shows all its rows in
        // its own order after reopening.
        t->SetMasterSource(nullptr);
        t->SetMasterFields("");
        t->SetIndexFieldNames("");
    }
    // ZavriTabulky closed the database as well, so this asks for the login again. If the user
    // cancels twice, the tables stay closed.
    OtevriTabulky();
    // TU_LHC is not among the tables reopened; a position is only restored on an open table.
    if (bylOtevreny && TU_LHC.Active() && TU_LHC.BookmarkValid(pozice)) TU_LHC.GotoBookmark(pozice);
    Progress("Vazby zruseny");
}

void TFU_DTB_LES_Data::NastavNaLHC(int kod, int id) {
    // Hidden while the cursor moves, so the grid does not follow every step of the walk.
    GU_LHC.Visible = false;
    // Closing and opening runs the select again instead of walking rows fetched earlier. The
    // database has to be connected already.
    QuLHC.Close();
    QuLHC.Open();
    // Finds the unit or the next one after it. With units 100/0, 100/2 and 200/0, asking for 100/1
    // stops at 100/2 and asking for 100/3 stops at 200/0. A code above all others leaves the query
    // at its end.
    QuLHC.First();
    while (!QuLHC.Eof() && QuLHC.FieldByName("LHC_KOD").AsInteger() < kod) QuLHC.Next();
    // Only variants of the same code: past them the list stands on the next unit.
    while (!QuLHC.Eof() && QuLHC.FieldByName("LHC_KOD").AsInteger() == kod && QuLHC.FieldByName("LHC_KOD_ID").AsInteger() < id)
        QuLHC.Next();
    GU_LHC.Visible = true;
}

void TFU_DTB_LES_Data::FormShow() {
    Prubeh = Edit1;
    OtevriSeznamLHC();
}

void TFU_DTB_LES_Data::Button4Click() {
    // The button works as a switch: while the result grid is visible, a press closes the query and
    // brings the unit list back; otherwise it starts the search.
    if (DBGrid1.Visible) {
        DBGrid1.Visible = false;
        Query1.Close();
        GU_LHC.Visible = true;
        return;
    }
    GU_LHC.Visible = false;
    RichEdit1.clear();
    Query1.Close();
    Query1.SQL.Clear();
    Query1.SQL.Add("select LHC_KOD,LHC_KOD_ID,ODD,DIL,POR,PSK,PSK_P,PSK_TEXT from POROST_SKUP");
    // The upper bound is excluded, so neighbouring ranges share no unit code.
    Query1.SQL.Add("where (LHC_KOD_ID=0)and(LHC_KOD>=:od)and(LHC_KOD<:do)");
    for (int i = 1000; i <= 10000; ++i) {
        // The search runs in 9001 steps of a hundred codes: the first covers 100000 to 100099, the
        // last 1000000 to 1000099.
        const int od = i * 100;
        Progress("LHC " + std::to_string(od) + "-" + std::to_string(od + 100));
        // Closed before the parameters change, so that the next Open runs the select with the new
        // range.
        Query1.Close();
        Query1.ParamByName("od").SetAsInteger(od);
        Query1.ParamByName("do").SetAsInteger(od + 100);
        Query1.Open();
        SizeLikeTheList(DBGrid1);
        DBGrid1.Visible = true;
        DataSource1.SetDataSet(nullptr);
        for (Query1.First(); !Query1.Eof(); Query1.Next()) {
            // Only groups with an apostrophe in PSK_TEXT are reported.
            if (Query1.FieldByName("PSK_TEXT").AsString().find('\'') == std::string::npos) continue;
            // Each line is a piece of an SQL condition, ready to be joined to others, such as "or(
            // LHC_KOD=512000 and ODD=3 and DIL='A' and POR='b' and PSK='1' )".
            RichEdit1.push_back("or( LHC_KOD=" + Query1.FieldByName("LHC_KOD").AsString() + " and ODD=" +
                                Query1.FieldByName("ODD").AsString() + " and DIL='" + Query1.FieldByName("DIL").AsString() +
                                "' and POR='" + Query1.FieldByName("POR").AsString() + "' and PSK='" +
                                Query1.FieldByName("PSK").AsString() + "' )");
            ui::ProcessMessages();  // the log repaints
        }
        Query1.Close();
    }
}

void TFU_DTB_LES_Data::Button7Click() {
    // Selections of the stand groups with apostrophes in their texts, closed again at once.
    for (const char* vzor : {"%'%", "%''%"}) {
        Query1.Close();
        Query1.SQL.Clear();
        Query1.SQL.Add("select * from POROST_SKUP");
        Query1.SQL.Add("where (LHC_KOD_ID=0)and(PSK_TEXT like :vzor)");
        // The pattern is bound as a parameter, so apostrophes in it stand for themselves: "%'%"
        // finds texts with at least one, "%''%" those with two side by side.
        Query1.ParamByName("vzor").SetAsString(vzor);
        Query1.Open();
        Query1.Close();
    }
}
