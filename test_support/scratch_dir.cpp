/*
 * Gives each test its own folder under the test output, and copies folder trees. ScratchDir keeps
 * state between calls: the test last served, its start time and the folders already emptied.
 * Repeated calls within one test therefore keep its files, while another test or a new run starts
 * over.
 */
#include "test_support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace testsupport {

std::filesystem::path ScratchDir(std::string_view part) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::path(QUIRA_TEST_OUTPUT_DIR);
    if (test)
        dir = dir / test->test_suite_name() / test->name();
    else
        dir = dir / "global";
    if (!part.empty()) dir /= std::string(part);

    // A repeated run of the same test starts at a new time, so it empties the folder again.
    static const ::testing::TestInfo* clearedFor = nullptr;
    static std::int64_t clearedAt = -1;
    static std::set<std::filesystem::path> cleared;
    const std::int64_t startedAt = test ? test->result()->start_timestamp() : 0;
    if (test != clearedFor || startedAt != clearedAt) {
        cleared.clear();
        clearedFor = test;
        clearedAt = startedAt;
    }
    // insert reports true only the first time a folder is asked for in this run. Ask for the whole
    // folder before its parts, since its first clearing removes them too.
    if (cleared.insert(dir).second) std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void CopyWithoutLocks(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const auto& e : fs::recursive_directory_iterator(from)) {
        if (e.path().extension() == ".lck") continue;
        const fs::path target = to / fs::relative(e.path(), from);
        if (e.is_directory()) {
            fs::create_directories(target);
        } else {
            fs::create_directories(target.parent_path());
            fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing);
        }
    }
}

}  // namespace testsupport
