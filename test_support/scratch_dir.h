#pragma once
// A folder of the running test's own for its files.
#include <filesystem>
#include <string_view>

namespace testsupport {

// <test output>/<suite>/<test>, or a folder of that name inside it when a test needs several.
// Emptied the first time the running test asks for it; later calls give it as it is. Outside a
// test the suite and test read "global".
std::filesystem::path ScratchDir(std::string_view part = {});

// Copies a folder tree (a built sample, built tables) without the ".lck" files that other tests
// reading it in place leave there: they are no part of the tables.
void CopyWithoutLocks(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace testsupport
