#pragma once
// The printed notebook's tests: notebook tables written from a few fields per record, the
// engine over such a table, and what a recording canvas got, in inches of the form.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "notebook/notebook_table.h"
#include "notebook/preview.h"
#include "notebook/read_data.h"
#include "platform/db/table.h"
#include "platform/gfx/canvas.h"

namespace sheet_fixture {

namespace fs = std::filesystem;

// One record: field name -> value; the fields not named stay null.
using TZaznamListu = std::map<std::string, db::Value>;

// A stand's record: compartment, sub-compartment, stand and its stand group.
inline TZaznamListu Zaznam(int odd, const std::string& dil, const std::string& por, const std::string& psk) {
    return {{"LHC", 512301}, {"LHCNaz", "Zkušební celek"}, {"ODD", odd}, {"DIL", dil}, {"DIL_P", 12.5},
            {"POR", por}, {"KOD_POR", std::to_string(odd) + dil + por}, {"PSK", psk}, {"PSK_P", 2.0},
            {"VEK", 80}, {"LT", "3K"}, {"ZAKM", 9}, {"ZASOBA", 300}, {"TT", 4}};
}

// Species column n of a record.
inline void Drevina(TZaznamListu& z, int n, const std::string& kod, int zast) {
    const std::string c = std::to_string(n);
    z["DR_ZKR_" + c] = kod;
    z["ZAST_" + c] = zast;
    z["TLOUSTKA_" + c] = 30;
    z["VYSKA_" + c] = 25;
    z["BON_A_" + c] = 28;
    z["DR_ZAS_CEL_" + c] = 100 + n;
}

// Trisvan.DB in the folder, anew.
inline void ZapisTabulku(const fs::path& dir, const std::vector<TZaznamListu>& zaznamy) {
    db::TTable t;
    t.DatabaseName = dir.string();
    t.TableName = trisvan::kTabulkaZapisniku;
    t.TableType = db::ttParadox;
    for (const auto& p : trisvan::PoleZapisniku()) t.FieldDefs.Add(p.Name, p.DataType, p.Size);
    t.CreateTable();
    t.Open();
    for (const auto& z : zaznamy) {
        t.Append();
        for (const auto& [pole, hodnota] : z) t.FieldByName(pole).SetValue(hodnota);
        t.Post();
    }
    t.Close();
}

// n stands of three records each (one storey, two fillers), compartments 1 to n, their texts
// "Porost1" ...
inline std::vector<TZaznamListu> Porosty(int n) {
    std::vector<TZaznamListu> z;
    for (int i = 1; i <= n; ++i) {
        z.push_back(Zaznam(i, "a", "1", " 1"));
        Drevina(z.back(), 1, "SM", 100);
        for (int k = 0; k < 2; ++k) z.push_back(Zaznam(i, "a", "1", ""));
        for (int k = 1; k <= 3; ++k) z[z.size() - k]["POR_TEXT"] = "Porost" + std::to_string(i) + "\r\n";
    }
    return z;
}

// The engine on the table in the folder, its drawings the notebook's.
inline void Otevri(trisvan::TNahledZapisniku& e, const fs::path& dir) {
    e.Query1.DatabaseName = dir.string();
    e.Query1.SQL.Add("select * from Trisvan.DB");
    e.Query1.Open();
    e.OnHlavicka = [&e](gfx::TCanvas& c) { e.HlavickaStranky(c); };
    e.OnTelo = [&e](gfx::TCanvas& c) { e.TeloStranky(c); };
}

// Pixels of a position on the form at 600 ppi with the margins of 0.4 in.
inline int Px(double palce) { return static_cast<int>(std::lround(600 * (palce + 0.4))); }

inline std::vector<const gfx::TRecordingCanvas::Op*> Ops(const gfx::TRecordingCanvas& c,
                                                         gfx::TRecordingCanvas::Kind kind) {
    std::vector<const gfx::TRecordingCanvas::Op*> r;
    for (const auto& op : c.ops)
        if (op.kind == kind) r.push_back(&op);
    return r;
}

}  // namespace sheet_fixture
