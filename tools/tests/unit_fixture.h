#pragma once
// Helpers of the sample's and the generator's tests: file lists with contents, row counts, and
// the newer taxation data module opened on a unit's folders in place, with a programs'
// directory with a copy of the shipped code tables and a qdl.ini that names the data directory without asking.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "code_tables/mzd_table.h"
#include "data_sources/ovr98.h"
#include "data_sources/source_choice.h"
#include "data_sources/startup.h"
#include "forest_model/run_state.h"
#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/scratch_dir.h"

namespace unit_test {

namespace fs = std::filesystem;

inline const fs::path kVzorek = QUIRA_SAMPLE_DIR;

inline std::string Bajty(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Every file under a folder with its contents.
inline std::map<std::string, std::string> Soubory(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        out[fs::relative(e.path(), dir).generic_string()] = e.is_regular_file() ? Bajty(e.path()) : "<dir>";
    return out;
}

inline int PocetRadku(const fs::path& tabulka) {
    db::TTable t;
    t.TableName = tabulka.string();
    t.ReadOnly = true;
    t.Open();
    return t.RecordCount();
}

struct OtevrenyCelek : ::testing::Test {
    ui::ScriptedServices sluzby;
    std::vector<std::string> formulare;
    TZobrazeniTabulky predchozi;
    fs::path prog;

    void SetUp() override {
        ObnovStavModelu();
        ObnovNahradniTabulkuMZD();
        ZdrojUzVybran = false;
        prog = testsupport::ScratchDir("prog");
        testsupport::CopyWithoutLocks(fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path() / "ciselnik", prog / "ciselnik");
        os::SetApplicationDir(prog.string());
        auto& session = db::Session();
        session.RemoveAllPasswords();
        session.PasswordSettings = TablePasswordsOfInstallation();
        session.AddPassword(session.PasswordSettings.First);
        predchozi = ZobrazTabulkuKVyplneni();
        ZobrazTabulkuKVyplneni() = [this](const std::string& popisek, db::TDataSource&) { formulare.push_back(popisek); };
    }
    void TearDown() override {
        ZobrazTabulkuKVyplneni() = predchozi;
        db::Session().RemoveAllPasswords();
        os::SetApplicationDir("");
        ObnovStavModelu();
        ObnovNahradniTabulkuMZD();
    }
    std::unique_ptr<TOvr98> Otevri(const fs::path& celek) {
        std::ofstream(prog / "qdl.ini", std::ios::binary)
            << "[DATABASE]\r\nDATA=PATH=" << (celek / "ZDROJ").string() << "\r\nMANAGER=NE\r\n";
        auto m = std::make_unique<TOvr98>();
        m->FormCreate();
        return m;
    }
};

}  // namespace unit_test
