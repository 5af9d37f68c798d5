/*
 * Gives a test an empty folder tree in the system's temporary directory and makes its "prog"
 * folder the application directory. The constructor sets up both and the destructor undoes both;
 * paths passed in between are relative to the root. The application directory is shared by the
 * whole process, so one object should live at a time.
 */
#pragma once
// A scratch folder per test with a programs' directory of its own ("prog/"), removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/os/paths.h"

class ScratchDir {
public:
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("quira_" + std::to_string(::getpid()) + "_" + (info ? std::string(info->test_suite_name()) + "_" + info->name() : "x"));
        // Clears what a run with the same process id may have left.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "prog");
        os::SetApplicationDir((root_ / "prog").string() + "/");
    }
    ~ScratchDir() {
        os::SetApplicationDir("");
        // With an error code a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::string Path(const std::string& rel) const { return (root_ / rel).string(); }
    std::string Prog() const { return (root_ / "prog").string(); }
    // Writes the bytes into the file, making its folders.
    std::string Write(const std::string& rel, const std::string& bytes) const {
        const auto p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string Mkdir(const std::string& rel) const {
        std::filesystem::create_directories(root_ / rel);
        return (root_ / rel).string();
    }

private:
    std::filesystem::path root_;
};
