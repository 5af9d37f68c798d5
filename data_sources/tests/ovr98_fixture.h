#pragma once
// A forest unit's three directories for the newer taxation data module: the data and owner-data
// folders copied from the built empty tables (PRAZDDATA), and a programs' directory whose
// "ciselnik" holds every code table the module opens, empty (fixtures/ciselnik98).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data_sources/ovr98.h"
#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "test_support/scratch_dir.h"

namespace ovr98_test {

namespace fs = std::filesystem;

using TRadek = std::vector<std::pair<std::string, db::Value>>;

// Appends the rows, each as (column, value) pairs, to the table file.
inline void PridejRadky(const fs::path& soubor, const std::vector<TRadek>& radky) {
    db::TTable t;
    t.TableName = soubor.string();
    t.Open();
    for (const auto& r : radky) {
        t.Append();
        for (const auto& [pole, hodnota] : r) t.FieldByName(pole).SetValue(hodnota);
        t.Post();
    }
}

class TAdresareOvr98 {
    // Other tests read the built tables in place while this copies them: their lock files come
    // and go, and are no part of the tables.
    static void KopirujTabulky(const fs::path& z, const fs::path& kam) {
        fs::create_directories(kam);
        for (const auto& soubor : fs::directory_iterator(z))
            if (soubor.is_regular_file() && soubor.path().extension() != ".lck")
                fs::copy_file(soubor.path(), kam / soubor.path().filename());
    }

public:
    TAdresareOvr98() {
        koren = testsupport::ScratchDir();
        fs::create_directories(koren / "prog" / "ciselnik");
        fs::create_directories(koren / "LHP");
        const fs::path prazdna = fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path() / "PRAZDDATA";
        KopirujTabulky(prazdna / "ZDROJ", koren / "LHP" / "ZDROJ");
        KopirujTabulky(prazdna / "PHS", koren / "LHP" / "PHS");
        os::SetApplicationDir((koren / "prog").string());
    }
    ~TAdresareOvr98() { os::SetApplicationDir(""); }

    fs::path Data(const std::string& f = {}) const { return koren / "LHP" / "ZDROJ" / f; }
    fs::path Phs(const std::string& f = {}) const { return koren / "LHP" / "PHS" / f; }
    fs::path Cis(const std::string& f = {}) const { return koren / "prog" / "ciselnik" / f; }

    // The module with its databases on the three folders.
    std::unique_ptr<TOvr98> Modul() const {
        auto m = std::make_unique<TOvr98>();
        m->DB_zr98.Params.Add("PATH=" + Data().string());
        m->DB_ph98.Params.Add("PATH=" + Phs().string());
        m->Db_cisel98.Params.Add("PATH=" + (koren / "prog" / "CISELNIK").string());
        return m;
    }

    // Every code table the module opens, empty (made at build time from the fixture's layouts).
    void Ciselniky() const {
        const fs::path vzor = fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path() / "test-fixtures" / "ciselnik98" / "ciselnik";
        fs::copy(vzor, koren / "prog" / "ciselnik", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    void Radky(const fs::path& soubor, const std::vector<TRadek>& radky) const { PridejRadky(soubor, radky); }

    fs::path koren;
};

inline std::string Bajty(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

inline db::Value C(double v) { return db::Value(v); }
inline db::Value T(const char* s) { return db::Value(std::string(s)); }

}  // namespace ovr98_test
