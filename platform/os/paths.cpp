/*
 * Maps stored paths, which may have backslashes, a drive letter and other letter case, to paths on
 * the disk. NativePath works on the text alone, taking drive folders from DriveRoot; ResolvePath
 * then walks its result part by part and picks up the spelling found on the disk. The existence
 * checks all go through ResolvePath. An empty path means that no native place corresponds. The
 * application folder override and the drive table are process-wide and share one mutex.
 */
#include "platform/os/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/rtl/strings.h"

namespace fs = std::filesystem;

namespace os {
namespace {

// Guards the two statics below. Their accessors do not lock, so a caller must hold this while it
// uses the reference they return.
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
std::string& AppDirOverride() {
    static std::string s;
    return s;
}
std::map<char, std::string>& Drives() {
    static std::map<char, std::string> m;
    return m;
}

std::string WithSlash(std::string s) {
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

}  // namespace

std::string ApplicationDir() {
    {
        std::lock_guard g(Lock());
        // Returns a copy made under the lock, so a later SetApplicationDir cannot change it.
        if (!AppDirOverride().empty()) return AppDirOverride();
    }
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable link to the executable, the working directory stands in.
    if (ec) return WithSlash(fs::current_path(ec).string());
    return WithSlash(exe.parent_path().string());
}

void SetApplicationDir(const std::string& dir) {
    std::lock_guard g(Lock());
    // An empty dir removes the override, and ApplicationDir looks for the executable's folder
    // again.
    AppDirOverride() = dir.empty() ? std::string() : WithSlash(dir);
}

void SetDriveRoot(char drive, const std::string& folder) {
    std::lock_guard g(Lock());
    char d = rtl::UpCase(drive);
    if (folder.empty())
        Drives().erase(d);
    else
        Drives()[d] = folder;
}

// A folder set by SetDriveRoot comes before the environment variable named for the upper-case
// letter. Empty means the drive has no folder.
std::string DriveRoot(char drive) {
    char d = rtl::UpCase(drive);
    {
        std::lock_guard g(Lock());
        auto it = Drives().find(d);
        if (it != Drives().end()) return it->second;
    }
    std::string var = std::string("QUIRA_DRIVE_") + d;
    const char* env = std::getenv(var.c_str());
    return env ? std::string(env) : std::string();
}

fs::path NativePath(std::string_view path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p.size() >= 2 && p[0] == '/' && p[1] == '/') return {};  // network share
    if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
        std::string root = DriveRoot(p[0]);
        if (root.empty()) return {};
        // The drive is its folder: ".." climbs inside it, never above.
        std::vector<std::string> parts;
        // Starts after the colon and drops empty parts, so "C:x" and "C:\x" give the same path.
        // With root "/data", "C:\a\..\b\" leaves only "b" and becomes "/data/b/".
        size_t from = 2;
        while (from <= p.size()) {
            size_t to = p.find('/', from);
            if (to == std::string::npos) to = p.size();
            const std::string part = p.substr(from, to - from);
            if (part == "..") {
                if (parts.empty()) return {};
                parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            from = to + 1;
        }
        std::string native = WithSlash(root);
        for (size_t i = 0; i < parts.size(); ++i) native += (i ? "/" : "") + parts[i];
        // A trailing slash is kept only after a part; the root alone already ends in one.
        if (!p.empty() && p.back() == '/' && !parts.empty()) native += '/';
        return fs::path(native);
    }
    return fs::path(p);
}

bool SameName(std::string_view a, std::string_view b) { return rtl::AnsiSameText(a, b); }

// Parts not found on the disk keep the caller's spelling, so the result can name a file about to
// be made: with "/data/docs" present, "/data/Docs/New.txt" becomes "/data/docs/New.txt".
fs::path ResolvePath(std::string_view path) {
    fs::path native = NativePath(path);
    if (native.empty()) return {};
    fs::path result = native.is_absolute() ? fs::path("/") : fs::path();
    std::error_code ec;
    const fs::path relative = native.relative_path();
    const std::vector<fs::path> parts(relative.begin(), relative.end());
    // A start of the path that exists as spelled has every part as spelled: one look at it
    // instead of one per part. Tried for the whole path and for its folder (a file about to be
    // made); ".." is left to the walk, which climbs by the names, not by the disk.
    size_t known = 0;
    if (std::none_of(parts.begin(), parts.end(), [](const fs::path& p) { return p == ".."; })) {
        // Tries just two lengths: for three parts, n is 3 and then 2. Shorter starts are left to
        // the walk.
        for (size_t n = parts.size(); n > 0 && n + 2 > parts.size() && known == 0; --n) {
            fs::path start = result;
            for (size_t i = 0; i < n; ++i) start /= parts[i];
            struct stat st{};
            // lstat does not follow links, so a link with a missing target still counts as
            // present, as it does in the walk below.
            if (::lstat(start.c_str(), &st) == 0) known = n;
        }
    }
    bool missing = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        const fs::path& part = parts[i];
        std::string name = part.string();
        if (name.empty() || name == ".") continue;
        if (i < known) {
            result /= part;
            continue;
        }
        if (name == "..") {
            result = result.has_relative_path() ? result.parent_path() : result;
            continue;
        }
        fs::path candidate = result / part;
        // Once one part is missing nothing below it can exist, so the remaining parts are appended
        // without looking.
        if (!missing && !fs::exists(fs::symlink_status(candidate, ec))) {
            const fs::path dir = result.empty() ? fs::path(".") : result;
            std::string found;
            if (DIR* d = ::opendir(dir.c_str())) {
                while (const dirent* e = ::readdir(d)) {
                    const std::string_view entry(e->d_name);
                    if (entry == "." || entry == "..") continue;
                    // When several entries match, the lowest in byte order wins, whatever order
                    // readdir gives: "README" is chosen over "Readme" for "readme".
                    if (SameName(entry, name) && (found.empty() || entry < found)) found = entry;
                }
                ::closedir(d);
            }
            if (found.empty())
                missing = true;
            else
                candidate = result / found;
        }
        result = candidate;
    }
    return result;
}

std::optional<fs::path> FindExisting(std::string_view path) {
    fs::path p = ResolvePath(path);
    std::error_code ec;
    // This check follows links, so a link with a missing target is resolved above but reported
    // here as not existing.
    if (p.empty() || !fs::exists(p, ec)) return std::nullopt;
    return p;
}

bool FileExists(std::string_view path) {
    auto p = FindExisting(path);
    std::error_code ec;
    // Whatever exists and is not a directory counts as a file, devices included.
    return p && !fs::is_directory(*p, ec);
}

bool DirectoryExists(std::string_view path) {
    auto p = FindExisting(path);
    std::error_code ec;
    return p && fs::is_directory(*p, ec);
}

}  // namespace os
