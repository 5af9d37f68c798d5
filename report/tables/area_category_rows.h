#pragma once
// TABPLOCHA.DB: the rows of TABPLOCH.DB with one category triple (Kat, Plo, Vymera) per row
// instead of seven; a stand's categories spread over its rows, with extra rows where it has
// more categories than rows. The work belongs to the program's hidden form TFPloRep2
// (report/tables/forms/), which Dexa17 makes at start; a run without it uses a headless one.
#include <string>

#include "platform/db/table.h"

class TPloRep2 {
public:
    // TabPrac on the working tables (DexaPracovni).
    TPloRep2();
    virtual ~TPloRep2() = default;
    TPloRep2(const TPloRep2&) = delete;
    TPloRep2& operator=(const TPloRep2&) = delete;

    db::TTable TabPrac;

    // Deletes the table FileName (a missing one is no error; one another program holds stays,
    // and creating over it then fails with the engine's error) and creates it empty with the 54
    // fields, as a Paradox table without key in the folder of DexaPracovni. Not opened.
    void ZalozTabulku(const std::string& FileName);
    // Copies Zdroj (TABPLOCH.DB) into Cil (TABPLOCHA.DB, created), each closed one opened first
    // and Zdroj read from its first row. A row group is a run of rows equal in Vlastnik,
    // Katastr, Odd, Dil and Por field by field; its categories are the filled triples of its
    // first row, its c-th row gets the c-th, and the ones left over go to extra rows with the
    // group's designation (without Vlastnik and Katastr after a compartment's last group).
    // Zdroj ends closed, Cil open. Errors of the engine reach the caller.
    void RozepisKategorie(db::TTable& Zdroj, db::TTable& Cil);
};

// The program's one; a headless one made on first use until SetFPloRep2 installs another.
TPloRep2& FPloRep2();
// Installs the form (not owned) and returns the previous one; nullptr restores the headless one.
TPloRep2* SetFPloRep2(TPloRep2* forma);
