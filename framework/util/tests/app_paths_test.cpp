/*
 * Checks which paths count as relative and how a relative one is completed from the application
 * directory, with platform/os holding that directory between calls.
 */
#include "framework/util/app_paths.h"

#include <gtest/gtest.h>

#include "platform/os/paths.h"

TEST(AppPaths, IsRelativePathCases) {
    struct Case { const char* path; bool relative; };
    for (const Case& c : {Case{"data\\x", true}, {"\\x", true}, {"", true}, {"C:x", false},
                          {"C:\\x", false}, {"\\\\server\\x", false}, {"/usr/x", false},
                          {"a/b", true}})
        EXPECT_EQ(IsRelativePath(c.path), c.relative) << c.path;
}

TEST(AppPaths, ExpandPathAndTrailingBackslash) {
    os::SetApplicationDir("/opt/q");
    EXPECT_EQ(ApplicationDir(), "/opt/q/");
    EXPECT_EQ(ExpandPath(""), "/opt/q/");
    EXPECT_EQ(ExpandPath("script.txt"), "/opt/q/script.txt");
    EXPECT_EQ(ExpandPath("C:\\x.txt"), "C:\\x.txt");
    EXPECT_EQ(ExpandPath("/tmp/x.txt"), "/tmp/x.txt");
    // Clears the directory set above so that it does not carry over into later tests.
    os::SetApplicationDir("");
    std::string p = "C:\\DATA";
    EXPECT_EQ(IncludeTrailingBackslash(p), "C:\\DATA\\");
    // The argument itself is changed, so the second call meets the backslash already there and
    // adds none.
    EXPECT_EQ(p, "C:\\DATA\\");
    EXPECT_EQ(IncludeTrailingBackslash(p), "C:\\DATA\\");
    std::string e;
    EXPECT_EQ(IncludeTrailingBackslash(e), "\\");
    std::string u = "/tmp/";
    // A closing slash counts as a trailing separator too.
    EXPECT_EQ(IncludeTrailingBackslash(u), "/tmp/");
}
