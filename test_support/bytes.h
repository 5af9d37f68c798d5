#pragma once
// A file's bytes as they stand on disk.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// '' for a missing file.
std::string ReadBytes(const std::filesystem::path& file);
// Replace the file and give its path back.
std::filesystem::path WriteBytes(const std::filesystem::path& file, std::string_view bytes);
std::filesystem::path WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

}  // namespace testsupport
