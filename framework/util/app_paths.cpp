/*
 * Sorts paths into relative and absolute by their text alone, without looking at the disk, and
 * puts the program directory in front of relative ones.
 */
#include "framework/util/app_paths.h"

#include "platform/os/paths.h"
#include "platform/os/system_info.h"

std::string ApplicationDir() { return os::ApplicationDir(); }

bool IsRelativePath(std::string_view path) {
    if (path.find(':') != std::string_view::npos) return false;
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') return false;
    return path.empty() || path[0] != '/';
}

std::string ExpandPath(std::string_view name) {
    if (name.empty()) return ApplicationDir();
    if (IsRelativePath(name)) return ApplicationDir() + std::string(name);
    return std::string(name);
}

std::string WindowsDirectory() { return os::WindowsDirectory(); }

std::string IncludeTrailingBackslash(std::string& path) {
    // Only the result is a backslash here; the caller's variable stays empty.
    if (path.empty()) return "\\";
    if (path.back() != '\\' && path.back() != '/') path += '\\';
    return path;
}
