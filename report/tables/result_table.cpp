#include "report/tables/result_table.h"

#include <filesystem>
#include <system_error>

#include "platform/db/errors.h"
#include "platform/os/paths.h"
#include "report/shell/report_state.h"

void ZalozVysledkovouTabulku(db::TTable& Tabulka, const std::string& Jmeno, const std::vector<db::TFieldDef>& Pole) {
    Tabulka.Close();
    Tabulka.TableName = Jmeno;
    Tabulka.TableType = db::ttParadox;
    // Through the engine, which leaves a table another program holds in place (the create
    // below then reports it) and takes the .PX with the .DB.
    try {
        if (Tabulka.Exists()) Tabulka.DeleteTable();
    } catch (const db::EDatabaseError&) {}
    const std::string index = std::filesystem::path(Jmeno).replace_extension(".PX").string();
    if (const auto stary = os::FindExisting(AdresarTabulek + index); stary && !Tabulka.Exists()) {
        std::error_code chyba;
        std::filesystem::remove(*stary, chyba);
    }
    VytvorTabulku(Tabulka, Jmeno, Pole);
}

void ZalozVysledkovouTabulku(db::TTable& Tabulka, const dexa::TDefiniceTabulky& Definice) {
    ZalozVysledkovouTabulku(Tabulka, Definice.Soubor, Definice.Pole());
}

void VytvorTabulku(db::TTable& Tabulka, const std::string& Jmeno, const std::vector<db::TFieldDef>& Pole) {
    Tabulka.Close();
    Tabulka.TableName = Jmeno;
    Tabulka.TableType = db::ttParadox;
    Tabulka.FieldDefs.Clear();
    Tabulka.IndexDefs.Clear();
    for (const auto& p : Pole) Tabulka.FieldDefs.Add(p.Name, p.DataType, p.Size);
    Tabulka.CreateTable();
    Tabulka.Exclusive = true;
    Tabulka.Open();
}

void PridejPrazdnyRadek(db::TTable& Tabulka) {
    Tabulka.Append();
    for (int i = 0; i < Tabulka.FieldCount(); ++i) Tabulka.Fields(i).Clear();
}

void UzavriVysledkovouTabulku(db::TTable& Tabulka) {
    Tabulka.Close();
    Tabulka.Exclusive = false;
}
