#pragma once
// A copy of the bundled sample unit in a test's own folder, with a programs' directory beside
// it (qdl.ini, the code tables and the volume tables of the build), as the report program finds
// them at start; the chooser answers the sample's data directory.
#include <filesystem>
#include <fstream>
#include <string>

#include "data_sources/startup.h"
#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/scratch_dir.h"

namespace sample_program {

namespace fs = std::filesystem;

inline fs::path BuildDir() { return fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path(); }

struct TUkazka {
    fs::path koren, prog, data;

    explicit TUkazka(const std::string& nazev) {
        koren = testsupport::ScratchDir(nazev);
        prog = koren / "prog";
        data = koren / "lhp" / "ZDROJ";
        fs::create_directories(prog);
        fs::create_directories(koren / "lhp");
        const auto kopie = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        fs::copy(BuildDir() / "samples" / "ZDROJ", data, kopie);
        fs::copy(BuildDir() / "samples" / "PHS", koren / "lhp" / "PHS", kopie);
        fs::copy(BuildDir() / "ciselnik", prog / "Ciselnik", kopie);
        fs::copy(BuildDir() / "ObjULT", prog / "ObjULT", kopie);
        std::ofstream(prog / "qdl.ini", std::ios::binary)
            << "[DATABASE]\r\nDATA_OBECNE=" << data.string() << "\r\n";
        os::SetApplicationDir(prog.string());
    }
    ~TUkazka() { os::SetApplicationDir(""); }

    // Rewrites one text field of the unit head.
    void ZapisHlavu(const std::string& pole, const std::string& hodnota) const {
        db::TTable t;
        t.TableName = (data / "LHC.DB").string();
        t.Open();
        t.Edit();
        t.FieldByName(pole).SetAsString(hodnota);
        t.Post();
        t.Close();
    }
};

}  // namespace sample_program
