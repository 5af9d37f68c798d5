#pragma once
// A forest unit's directories for the older taxation data module: the data and owner-data
// folders and a programs' directory whose "ciselnik" holds every code table the module opens,
// all copied from the empty tables of the older layout made at build time (fixtures/ovr97).
// qdl.ini names the data folder with MANAGER "NE", so the module starts without asking.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data_sources/ovr97.h"
#include "data_sources/tests/ovr98_fixture.h"
#include "platform/os/paths.h"
#include "test_support/scratch_dir.h"

namespace ovr97_test {

namespace fs = std::filesystem;
using ovr98_test::Bajty;
using ovr98_test::C;
using ovr98_test::PridejRadky;
using ovr98_test::T;
using ovr98_test::TRadek;

inline fs::path VzorOvr97() { return fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path() / "test-fixtures" / "ovr97"; }

class TAdresareOvr97 {
public:
    explicit TAdresareOvr97(std::string_view cast = {}) {
        koren = testsupport::ScratchDir(cast);
        fs::create_directories(koren / "prog");
        fs::create_directories(koren / "LHP");
        fs::copy(VzorOvr97() / "ZDROJ", Data(), fs::copy_options::recursive);
        fs::copy(VzorOvr97() / "PHS", Phs(), fs::copy_options::recursive);
        fs::copy(VzorOvr97() / "ciselnik", Cis(), fs::copy_options::recursive);
        os::SetApplicationDir((koren / "prog").string());
        Qdl("[DATABASE]\nDATA=PATH=" + Data().string() + "\nMANAGER=NE\n");
    }
    ~TAdresareOvr97() { os::SetApplicationDir(""); }

    fs::path Data(const std::string& f = {}) const { return Slozka(koren / "LHP" / "ZDROJ", f); }
    fs::path Phs(const std::string& f = {}) const { return Slozka(koren / "LHP" / "PHS", f); }
    fs::path Cis(const std::string& f = {}) const { return Slozka(koren / "prog" / "ciselnik", f); }
    fs::path Qdl() const { return koren / "prog" / "qdl.ini"; }
    void Qdl(const std::string& obsah) const { std::ofstream(Qdl(), std::ios::binary) << obsah; }

    // The module after its start-up.
    std::unique_ptr<TOvr> Spust() const {
        auto m = std::make_unique<TOvr>();
        m->FormCreate();
        return m;
    }

    void Radky(const std::string& tabulka, const std::vector<TRadek>& radky) const { PridejRadky(Data(tabulka), radky); }

    // Makes the taxation table anew, empty, without the columns.
    void BezSloupcu(const std::string& tabulka, const std::vector<std::string>& sloupce) const {
        db::TTable t;
        t.TableName = Data(tabulka).string();
        t.UpdateFieldDefs();
        auto pole = t.FieldDefs.Items;
        t.DeleteTable();
        t.FieldDefs.Clear();
        for (const auto& p : pole)
            if (std::find(sloupce.begin(), sloupce.end(), p.Name) == sloupce.end())
                t.FieldDefs.Add(p.Name, p.DataType, p.Size, p.Required);
        t.CreateTable();
    }

    fs::path koren;

private:
    static fs::path Slozka(const fs::path& slozka, const std::string& f) { return f.empty() ? slozka : slozka / f; }
};

}  // namespace ovr97_test
