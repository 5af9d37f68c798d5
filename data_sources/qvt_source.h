#pragma once
// TFOraQVT, the data module of the QVT source: one customer's own forest database, reached
// through the alias "QVT" under the database name "QVT_ORAC" (an alias section of the alias
// settings, platform/db/sql_aliases.h). It has no window: the connection, the queries of the
// loader (qvt_loader.h) and four name look-ups in the customer's code lists.
//
// The account is the installation's: the alias section's User ("LHP" unless given) and
// Password ("qvx" unless given) reach only the connection's parameter lines; nothing here logs,
// shows or writes the password.
#include <string>

#include "platform/db/query.h"
#include "platform/db/session.h"

// The settings of the QVT source in its alias section: the account, and the unit read when the
// source choice names none (LhcKod, LhcId; empty unless given).
struct TNastaveniQVT {
    std::string UserName = "LHP";
    std::string Password = "qvx";
    std::string LhcKod;
    std::string LhcId;
};
// From the section "QVT" of the alias settings; the defaults without the file or the section.
TNastaveniQVT NactiNastaveniQVT();

class TFOraQVT {
public:
    // Sets the connection up from the settings (nothing connects before the first query opens)
    // and lets the forest model take owner and cadastre names from this module's look-ups for
    // a unit whose code-list container refers to it.
    TFOraQVT();
    ~TFOraQVT();
    TFOraQVT(const TFOraQVT&) = delete;
    TFOraQVT& operator=(const TFOraQVT&) = delete;

    db::TDatabase QVT_Database;
    db::TQuery Qu_ODD, Qu_DIL, QuPorost, QuPorost_Skup, QuZvl_ST, QuPrekryv, QuBezlesi, QuJine_Poz, QuEtaz, QuDrevina,
        QuSkody, QuDrev_Zales, QuNact, Qu_Cisel;

    // The customer's unit key the look-ups select by (the loaded unit's LHC_KOD_ID).
    std::string VLHC_ID;

    // Each gives the name column of the first row of the code list, or "-" + the code + "-"
    // when there is none. The keys are bound; a key that must be a number and is none raises
    // rtl::EConvertError, and a database error reaches the caller.
    void NazevOLH(const std::string& kod, std::string& text);                                       // C_054
    void NazevMajetku(const std::string& majKod, const std::string& majDruh, std::string& text);    // C_MAJ
    void NazevOrgUrovne(int uroven, const std::string& kod, std::string& text);                     // C_ORG_UR
    void NazevKatastru(const std::string& kod, std::string& text);                                  // C_KU

private:
    // Qu_Cisel closed and given the statement, with VLHC_ID bound to :LHC_ID.
    db::TQuery& Prikaz(const std::string& prikaz);
    // Opens it and gives the column of the first row, or the not-found text; closes it again.
    void Vysledek(const std::string& sloupec, const std::string& kod, std::string& text);
};
