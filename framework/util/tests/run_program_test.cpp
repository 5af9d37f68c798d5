/*
 * Starts small shell scripts through RunProgram and checks which file was found and what argument
 * it received. Each script leaves its answer in a file beside itself, and the test polls for that
 * file because the program may still be running when the call returns.
 */
#include "framework/util/run_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/os/paths.h"
#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Writes the argument count and first argument to a temporary name and then renames it, so WaitFor
// cannot read a half-written answer.
void MakeScript(const fs::path& p) {
    std::ofstream(p) << "#!/bin/sh\nd=\"$(dirname \"$0\")\"\nprintf '%s|%s' \"$#\" \"$1\" > \"$d/out.tmp\"\n"
                        "mv \"$d/out.tmp\" \"$d/out\"\n";
    chmod(p.c_str(), 0755);
}

std::string WaitFor(const fs::path& p) {
    // Waits at most 500 times 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && !fs::exists(p); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return testsupport::ReadBytes(p);
}

}  // namespace

TEST(RunProgram, BareNameComesFromTheProgramDirectoryNotTheCurrentOne) {
    fs::path app = testsupport::ScratchDir("run_app");
    fs::path cwd = testsupport::ScratchDir("run_cwd");
    MakeScript(cwd / "Panel");  // a decoy in the current directory
    fs::path saved = fs::current_path();
    fs::current_path(cwd);
    os::SetApplicationDir(app.string());
    // The application directory is still empty, so finding the decoy would give a positive result
    // instead of 0.
    EXPECT_EQ(RunProgram("Panel", ""), 0);
    MakeScript(app / "QUIRAPanel");
    // ".exe" of the stored name finds the Linux file; the parameter is one argument, no shell.
    EXPECT_GT(RunProgram("quirapanel.exe", "/opt/q/Dexa17 \"x\"; echo"), 0);
    EXPECT_EQ(WaitFor(app / "out"), "1|/opt/q/Dexa17 \"x\"; echo");
    // Without this the next wait would accept the first run's answer.
    fs::remove(app / "out");
    EXPECT_GT(RunProgram(app.string() + "\\QUIRAPANEL", ""), 0);
    EXPECT_EQ(WaitFor(app / "out"), "0|");
    EXPECT_FALSE(fs::exists(cwd / "out"));
    fs::current_path(saved);
    os::SetApplicationDir("");
    EXPECT_EQ(RunProgram("", "x"), 0);
}
