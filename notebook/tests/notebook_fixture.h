#pragma once
// The notebook table's tests: a program directory beside a unit laid out by the test
// (test_support/laid_out_unit.h), and the built table read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data_sources/startup.h"
#include "forest_model/run_state.h"
#include "notebook/read_data.h"
#include "platform/db/table.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/laid_out_unit.h"
#include "test_support/sample_program.h"

namespace notebook_fixture {

namespace fs = std::filesystem;
using laid_out_unit::TCelek;
using laid_out_unit::TProgram;

// One record of the built table, field name -> text (empty for null).
using TZaznam = std::map<std::string, std::string>;

inline std::vector<TZaznam> CtiTabulku(const fs::path& soubor) {
    db::TTable t;
    t.TableName = soubor.string();
    t.Open();
    std::vector<TZaznam> radky;
    for (t.First(); !t.Eof(); t.Next()) {
        TZaznam z;
        for (int i = 0; i < t.FieldCount(); ++i)
            z[t.Fields(i).FieldName] = t.Fields(i).IsNull() ? std::string() : t.Fields(i).AsString();
        radky.push_back(std::move(z));
    }
    t.Close();
    return radky;
}

}  // namespace notebook_fixture
