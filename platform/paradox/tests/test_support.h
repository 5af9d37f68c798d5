#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace paradox_test {

inline std::filesystem::path SamplesDir() { return std::filesystem::path(QUIRA_SAMPLES_DIR); }

#define REQUIRE_SAMPLES()                                                                        \
    do {                                                                                         \
        if (!std::filesystem::exists(paradox_test::SamplesDir() / "README.md"))                  \
            GTEST_SKIP() << "Paradox sample folder missing: " << paradox_test::SamplesDir();     \
    } while (0)

// A fresh, empty folder for one test's files.
inline std::filesystem::path TempDir(const std::string& name) {
    auto dir = std::filesystem::path(QUIRA_TEST_OUTPUT_DIR) / "paradox" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace paradox_test
