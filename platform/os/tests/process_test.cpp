/*
 * Starts real scripts and files to check what the new program receives and when a start counts as
 * failed. Since the call does not wait for the program, its result is picked up from a file it
 * writes.
 */
#include "platform/os/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;

TEST(Process, PassesEachArgumentAsItIsWithoutAShell) {
    fs::path dir = testsupport::ScratchDir();
    fs::path script = dir / "echo.sh";
    // The script writes to out.tmp and renames it at the end, so the polling loop cannot find a
    // half-written "out".
    testsupport::WriteBytes(script, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/out.tmp\"\n"
                       "mv \"$(dirname \"$0\")/out.tmp\" \"$(dirname \"$0\")/out\"\n");
    chmod(script.c_str(), 0755);
    int pid = os::StartProcess(script.string(), {"a b; rm -rf / \"c\" $HOME"});
    EXPECT_GT(pid, 0);
    // Waits at most 500 times 10 ms, about five seconds, for the script to finish.
    for (int i = 0; i < 500 && !fs::exists(dir / "out"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(testsupport::ReadBytes(dir / "out"), "1|a b; rm -rf / \"c\" $HOME");
}

TEST(Process, ReportsZeroWhenNothingCanStart) {
    fs::path dir = testsupport::ScratchDir();
    EXPECT_EQ(os::StartProcess((dir / "missing").string(), {}), 0);
    testsupport::WriteBytes(dir / "plain.txt", "not a program");
    // With the execute bit set the file passes the access check, so the failure arises in execv
    // and must travel back through the pipe.
    chmod((dir / "plain.txt").c_str(), 0755);
    EXPECT_EQ(os::StartProcess((dir / "plain.txt").string(), {}), 0);
    EXPECT_EQ(os::StartProcess("", {}), 0);
}
