/*
 * Gives each test an empty folder named after its suite and test, plus helpers that write and read
 * whole files as raw bytes.
 */
#pragma once
// A fresh scratch folder per test under the build's test output directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

inline std::filesystem::path FreshTestDir() {
    // Must be called while a test is running, because there is no current test otherwise.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::path(QUIRA_TEST_OUTPUT_DIR) / "os" /
                                (std::string(info->test_suite_name()) + "." + info->name());
    // Leftovers of an earlier run go first, so a test cannot pass on old files.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& p) {
    // A file that cannot be opened reads as empty text.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
