#pragma once
// The per-stand tables of a unit in memory, in the layouts the newer data module creates them
// with (primary index "ccc"), handed to the unit's code-table registry.
//
//   forest_test::TTabulkyPorostu t;                                      // declared before the unit
//   t.ciselnik = unit's tciselnik;
//   t.PoKodech("Tb_PorPP", "PP_KOD", {{12, "a", "1", "", 1, 7}});          // ODDELENI ... ID, code
//   t.PoKodechSeZonou("Tb_PorCHKO", "CHKO_KOD", "CHKO_Z_KOD", {{12, "a", "", "", 1, 2, "", 3}});
//   t.Spolecna({{"12", "a", "1", 1, "2", "5", "CHKO", "3", "", ""}});       // Tb_PorKtg1
#include <string>
#include <vector>

#include "code_tables/code_tables.h"
#include "test_support/memory_tables.h"

namespace forest_test {

// A row of a per-code table: the key, the code (and zone) and TEXT.
struct TRadekKodu {
    int oddeleni;
    std::string dilec, porost, psk;
    int id;
    db::Value kod{};
    std::string text{};
    db::Value zona{};
};

// A row of the combined per-stand table.
struct TRadekSpolecny {
    std::string odd, dil, por;
    int id;
    std::string psk{}, specOchr{}, ochrPrir{}, zona{}, orgUroven2{}, poznamka{};
};

struct TTabulkyPorostu {
    tciselnik* ciselnik = nullptr;
    testsupport::MemoryDatabase pamet;
    int vytvoreno = 0;
    // The ID type of the next tables (the small-integer variant: db::ftSmallint).
    db::TFieldType typID = db::ftInteger;

    static constexpr const char* kKlicPSK = "ODDELENI;DILEC;POROST;PSKBzlJp;ID";

    std::vector<db::TFieldDef> Klic(bool sPSK) const {
        std::vector<db::TFieldDef> pole{{"ODDELENI", db::ftInteger}, {"DILEC", db::ftString, 1},
                                        {"POROST", db::ftString, 1}};
        if (sPSK) pole.push_back({"PSKBzlJP", db::ftString, 12});
        pole.push_back({"ID", typID});
        return pole;
    }

    // "PorPP.DB" and the tables laid out as it, with the code field Kod.
    db::TTable* PoKodech(const std::string& jmeno, const std::string& kod, const std::vector<TRadekKodu>& radky) {
        auto pole = Klic(true);
        pole.insert(pole.end(), {{kod, db::ftFloat}, {"NAZEV", db::ftString, 30}, {"TEXT", db::ftString, 50}});
        std::vector<std::vector<db::Value>> hodnoty;
        for (const auto& r : radky)
            hodnoty.push_back({r.oddeleni, r.dilec, r.porost, r.psk, r.id, r.kod, std::string(), r.text});
        return Predej(jmeno, pole, hodnoty, kKlicPSK);
    }

    // "PorCHKO.DB" and "PorNP.DB".
    db::TTable* PoKodechSeZonou(const std::string& jmeno, const std::string& kod, const std::string& zona,
                                const std::vector<TRadekKodu>& radky) {
        auto pole = Klic(true);
        pole.insert(pole.end(), {{kod, db::ftFloat},
                                 {zona, db::ftInteger},
                                 {"NAZEV", db::ftString, 30},
                                 {"TEXT", db::ftString, 50}});
        std::vector<std::vector<db::Value>> hodnoty;
        for (const auto& r : radky)
            hodnoty.push_back({r.oddeleni, r.dilec, r.porost, r.psk, r.id, r.kod, r.zona, std::string(), r.text});
        return Predej(jmeno, pole, hodnoty, kKlicPSK);
    }

    // "PorKtg.DB" (KTG text 4) and "PorZvl.DB" (ZVL_KOD float): no PSKBzlJp.
    db::TTable* Porostu(const std::string& jmeno, const std::string& pole, db::TFieldType typ,
                        const std::vector<TRadekKodu>& radky) {
        auto layout = Klic(false);
        layout.insert(layout.end(), {{pole, typ, typ == db::ftString ? 4 : 0}, {"TEXT", db::ftString, 50}});
        std::vector<std::vector<db::Value>> hodnoty;
        for (const auto& r : radky) hodnoty.push_back({r.oddeleni, r.dilec, r.porost, r.id, r.kod, r.text});
        return Predej(jmeno, layout, hodnoty, "ODDELENI;DILEC;POROST;ID");
    }

    // Tb_PorKtg1 with ODD as text; without SpecOchr when told so.
    db::TTable* Spolecna(const std::vector<TRadekSpolecny>& radky, bool sSpecOchr = true) {
        std::vector<db::TFieldDef> pole{{"ODD", db::ftString, 4},     {"DIL", db::ftString, 1},
                                        {"POR", db::ftString, 1},     {"ID", typID},
                                        {"PskBzlJp", db::ftString, 12}, {"ochrPrir", db::ftString, 8},
                                        {"ZONA", db::ftString, 4},    {"Org_Uroven2", db::ftString, 4},
                                        {"Poznamka", db::ftString, 80}, {"Kategorie", db::ftString, 4}};
        if (sSpecOchr) pole.push_back({"SpecOchr", db::ftString, 8});
        std::vector<std::vector<db::Value>> hodnoty;
        for (const auto& r : radky) {
            hodnoty.push_back({r.odd, r.dil, r.por, r.id, r.psk, r.ochrPrir, r.zona, r.orgUroven2, r.poznamka,
                               std::string()});
            if (sSpecOchr) hodnoty.back().push_back(r.specOchr);
        }
        // Sub-compartments are lower-case letters: the order ignores case, so that they lie
        // below "Z".
        return Predej("Tb_PorKtg1", pole, hodnoty, "ODD;DIL;POR;ID", db::ixCaseInsensitive);
    }

    db::TTable* Predej(const std::string& jmeno, const std::vector<db::TFieldDef>& pole,
                       const std::vector<std::vector<db::Value>>& radky, const std::string& index, int volby = 0) {
        // A file name of its own, so that a table made again under the name is a new one.
        auto t = testsupport::CreateTable(pamet.name, jmeno + "_" + std::to_string(++vytvoreno), pole,
                                          {{"ccc", index, db::ixPrimary | volby}}, radky);
        db::TTable* vysledek = t.get();
        ciselnik->NastavTabulku(jmeno, std::move(t));
        return vysledek;
    }
};

}  // namespace forest_test
