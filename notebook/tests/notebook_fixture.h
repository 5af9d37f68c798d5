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
#include "test_support/table_rows.h"

namespace notebook_fixture {

namespace fs = std::filesystem;
using laid_out_unit::TCelek;
using laid_out_unit::TProgram;

using testsupport::CtiTabulku;
using testsupport::TZaznam;

}  // namespace notebook_fixture
