#pragma once
// A file's bytes as they stand on disk.
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// '' for a missing file.
std::string ReadBytes(const std::filesystem::path& file);
// Replaces the file; returns its path as a string for the calls that take one.
std::string WriteBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace testsupport
