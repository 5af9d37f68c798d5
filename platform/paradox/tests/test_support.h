/*
 * Locates the sample tables through the QUIRA_SAMPLES_DIR macro and lets a test skip itself when
 * that folder has no README.md.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace paradox_test {

inline std::filesystem::path SamplesDir() { return std::filesystem::path(QUIRA_SAMPLES_DIR); }

// GTEST_SKIP returns from the enclosing function, so this belongs directly in the test body.
#define REQUIRE_SAMPLES()                                                                        \
    do {                                                                                         \
        if (!std::filesystem::exists(paradox_test::SamplesDir() / "README.md"))                  \
            GTEST_SKIP() << "Paradox sample folder missing: " << paradox_test::SamplesDir();     \
    } while (0)

}  // namespace paradox_test
