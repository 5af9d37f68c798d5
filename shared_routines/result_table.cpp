#include "shared_routines/result_table.h"

#include <filesystem>
#include <system_error>

#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/os/paths.h"

namespace {

// The folder the table's name is taken in: its database's directory, or the database name as a
// path; a name that holds a path of its own keeps it.
std::string AdresarTabulky(const db::TTable& Tabulka) {
    if (const db::TDatabase* d = db::Session().FindDatabase(Tabulka.DatabaseName)) return d->Directory();
    return Tabulka.DatabaseName;
}

std::string VCesteAdresare(const std::string& adresar, const std::string& jmeno) {
    const bool vlastniCesta = !jmeno.empty() && (jmeno[0] == '/' || jmeno[0] == '\\' || (jmeno.size() > 1 && jmeno[1] == ':'));
    if (adresar.empty() || vlastniCesta) return jmeno;
    const char posledni = adresar.back();
    return posledni == '\\' || posledni == '/' ? adresar + jmeno : adresar + "\\" + jmeno;
}

}  // namespace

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
    if (const auto stary = os::FindExisting(VCesteAdresare(AdresarTabulky(Tabulka), index)); stary && !Tabulka.Exists()) {
        std::error_code chyba;
        std::filesystem::remove(*stary, chyba);
    }
    VytvorTabulku(Tabulka, Jmeno, Pole);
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
    Tabulka.ClearValues();
}

void UzavriVysledkovouTabulku(db::TTable& Tabulka) {
    Tabulka.Close();
    Tabulka.Exclusive = false;
}
