#pragma once
// A programs' directory of the test's own with a "ciselnik" folder of small Paradox tables.
//
//   code_tables_test::TSlozkaProgramu programy;
//   programy.Tabulka("Cis_LT.db", {{"KOD", db::ftString, 3}, {"POPIS", db::ftString, 40}}, "KOD", {{"1B", "Buková"}});
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "test_support/memory_tables.h"
#include "test_support/scratch_dir.h"

namespace code_tables_test {

class TSlozkaProgramu {
public:
    explicit TSlozkaProgramu(bool sCiselnikem = true) {
        koren_ = testsupport::ScratchDir();
        if (sCiselnikem) std::filesystem::create_directories(koren_ / "ciselnik");
        os::SetApplicationDir(koren_.string());
    }
    ~TSlozkaProgramu() { os::SetApplicationDir(""); }
    TSlozkaProgramu(const TSlozkaProgramu&) = delete;
    TSlozkaProgramu& operator=(const TSlozkaProgramu&) = delete;

    std::string Cesta(const std::string& soubor) const { return (koren_ / "ciselnik" / soubor).string(); }

    // A Paradox table in the folder; klic lists the fields of its primary index (the first ones).
    void Tabulka(const std::string& soubor, const std::vector<db::TFieldDef>& pole, const std::string& klic,
                 const std::vector<std::vector<db::Value>>& radky) const {
        std::vector<db::TIndexDef> indexy;
        if (!klic.empty()) indexy.push_back({"", klic, db::ixPrimary});
        testsupport::MakeTable("", Cesta(soubor), pole, indexy, radky);
    }

    // A code table keyed KOD with a POPIS.
    void KodPopis(const std::string& soubor, const std::vector<std::vector<db::Value>>& radky) const {
        Tabulka(soubor, {{"KOD", db::ftString, 5}, {"POPIS", db::ftString, 40}}, "KOD", radky);
    }

private:
    std::filesystem::path koren_;
};

}  // namespace code_tables_test
