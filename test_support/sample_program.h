#pragma once
// A copy of the bundled sample unit in a test's own folder, with a programs' directory beside
// it (qdl.ini, the code tables, the volume tables and the Word templates of the build), as the report program finds
// them at start (qdl.ini naming the sample as the last data directory); the chooser answers
// the sample's data directory.
#include <filesystem>
#include <fstream>
#include <string>

#include "data_sources/source_choice.h"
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
        testsupport::CopyWithoutLocks(BuildDir() / "samples" / "ZDROJ", data);
        testsupport::CopyWithoutLocks(BuildDir() / "samples" / "PHS", koren / "lhp" / "PHS");
        testsupport::CopyWithoutLocks(BuildDir() / "ciselnik", prog / "Ciselnik");
        testsupport::CopyWithoutLocks(BuildDir() / "ObjULT", prog / "ObjULT");
        // Our Word templates, packed into the build's top folder.
        for (const auto& f : fs::directory_iterator(BuildDir()))
            if (f.path().extension() == ".docx") fs::copy_file(f.path(), prog / f.path().filename());
        ZdrojUzVybran = false;
        std::ofstream(prog / "qdl.ini", std::ios::binary)
            << "[DATABASE]\r\nData=PATH=" << data.string() << "\r\nDATA_OBECNE=" << data.string() << "\r\n";
        os::SetApplicationDir(prog.string());
    }
    ~TUkazka() {
        os::SetApplicationDir("");
        ZdrojUzVybran = false;
    }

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
