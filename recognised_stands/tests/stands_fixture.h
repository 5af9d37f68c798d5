/*
 * Writes a small TGENKL.DB for the list tests, so that they need no loaded unit and no build. A
 * test gives the columns it cares about as TRadekUznanych values; ZapisTabulku creates the table
 * with the real field list, adds one posted record per value in the given order and closes it,
 * after which the code under test can open the file.
 */
#pragma once
// Small recognised stands tables written by the tests: the rows as given, the other columns of
// one unit.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/table.h"
#include "recognised_stands/stands_table.h"
#include "shared_routines/result_table.h"

namespace stands_fixture {

namespace fs = std::filesystem;

// The tests fill this by position, so the order of the members is part of its use: a new member
// belongs at the end and needs a default.
struct TRadekUznanych {
    int okres;
    std::string urad, kod;
    int odd;
    std::string psk, dr;
    bool model;
    double drTo, procento;
    std::string maj = "Obec Lhotice", najemce = "", obl = " Drahanská vrchovina";
    double zasoba = 850;
};

// TGENKL.DB in the folder with the rows; the other columns of a unit and its region.
inline void ZapisTabulku(const fs::path& adresar, const std::vector<TRadekUznanych>& radky) {
    db::TTable t;
    t.DatabaseName = adresar.string();
    ZalozVysledkovouTabulku(t, pelgon::kTabulkaUznanych, pelgon::PoleUznanych());
    for (const auto& r : radky) {
        PridejPrazdnyRadek(t);
        t.FieldByName("LHC_KOD").SetAsInteger(512399);
        t.FieldByName("LHC_NAZEV").SetAsString("Ořechová Dolní");
        t.FieldByName("Okres").SetAsInteger(r.okres);
        t.FieldByName("Okr_Nazev").SetAsString(r.urad);
        t.FieldByName("LHP_TAX").SetAsString("Taxátor Šťastný");
        t.FieldByName("MAJ_NAZ").SetAsString(r.maj);
        // Without a tenant the field is not set at all and keeps what PridejPrazdnyRadek left in
        // it.
        if (!r.najemce.empty()) t.FieldByName("NAJEMCE").SetAsString(r.najemce);
        t.FieldByName("LES_OBL").SetAsString("30");
        t.FieldByName("L_OBL_Naz").SetAsString(r.obl);
        t.FieldByName("Stary_Kod").SetAsString(r.kod);
        t.FieldByName("ODD").SetAsInteger(r.odd);
        t.FieldByName("DIL").SetAsString("a");
        t.FieldByName("POR").SetAsString("1");
        t.FieldByName("PSK").SetAsString(r.psk);
        t.FieldByName("ETAZ").SetAsString("1");
        t.FieldByName("Fenotyp").SetAsString("A");
        t.FieldByName("DR_ZKR").SetAsString(r.dr);
        t.FieldByName("VEK").SetAsInteger(95);
        t.FieldByName("PSK_P").SetAsFloat(0.69);
        // The third decimal is there so that a list printing 0,37 shows its rounding.
        t.FieldByName("Plocha").SetAsFloat(0.372);
        t.FieldByName("LVS").SetAsInteger(5);
        t.FieldByName("HS").SetAsInteger(45);
        t.FieldByName("DR_ZAS_CEL").SetAsFloat(r.zasoba);
        t.FieldByName("DR_TO").SetAsFloat(r.drTo);
        t.FieldByName("TO_PROC").SetAsFloat(r.procento);
        t.FieldByName("MODEL").SetAsBoolean(r.model);
        t.Post();
    }
    UzavriVysledkovouTabulku(t);
}

}  // namespace stands_fixture
