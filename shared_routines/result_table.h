#pragma once
// A result table written anew by each run of a build (the computation's tables in its working
// folder, the programs' own output tables).
#include <string>
#include <vector>

#include "platform/db/table.h"

// Deletes the old table's .DB and .PX (a missing one is no error, nor one that another program
// still holds: creating over it then fails with the engine's error naming the file), points
// Tabulka at Jmeno as a Paradox table without key, defines Pole, creates the table and opens it
// exclusively. Errors of the engine reach the caller.
void ZalozVysledkovouTabulku(db::TTable& Tabulka, const std::string& Jmeno, const std::vector<db::TFieldDef>& Pole);
// Points Tabulka at Jmeno (in its database, or a path) as a Paradox table without key, defines
// Pole, creates the table over any old one and opens it exclusively.
void VytvorTabulku(db::TTable& Tabulka, const std::string& Jmeno, const std::vector<db::TFieldDef>& Pole);
// A new row with every field cleared, so that what the caller does not set stays null.
void PridejPrazdnyRadek(db::TTable& Tabulka);
// Closed, and no longer opened exclusively.
void UzavriVysledkovouTabulku(db::TTable& Tabulka);
