/*
 * Unpacks a table definition into its file name and columns for the common library's overload.
 */
#include "report/tables/result_table.h"

void ZalozVysledkovouTabulku(db::TTable& Tabulka, const dexa::TDefiniceTabulky& Definice) {
    ZalozVysledkovouTabulku(Tabulka, Definice.Soubor, Definice.Pole());
}
