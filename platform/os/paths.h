#pragma once
// Paths as the programs store them (Windows spelling, case-insensitive) mapped onto this system.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace os {

// Directory of the running program file, with a trailing "/".
std::string ApplicationDir();
// Replaces the program directory (tests); an empty text restores the real one.
void SetApplicationDir(const std::string& dir);

// Drive letters of stored Windows paths map onto folders through this table, falling back to the
// environment variable QUIRA_DRIVE_<letter>. A drive without a mapping does not exist.
void SetDriveRoot(char drive, const std::string& folder);  // empty folder removes the mapping
std::string DriveRoot(char drive);

// Native spelling of a stored path: "\" and "/" separate, "X:" maps through the drive table.
// Empty when the path names an unmapped drive or a network share, or climbs with ".." above
// its drive's folder (a drive's path stays inside the folder it maps to).
std::filesystem::path NativePath(std::string_view path);

// The native path with every existing component matched case-insensitively against the disk;
// components that do not exist keep their spelling. Empty when NativePath is empty.
std::filesystem::path ResolvePath(std::string_view path);
// The existing file or directory the stored path names, if any.
std::optional<std::filesystem::path> FindExisting(std::string_view path);
bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);

// Case-insensitive comparison of names (files, ini sections and keys).
bool SameName(std::string_view a, std::string_view b);

}  // namespace os
