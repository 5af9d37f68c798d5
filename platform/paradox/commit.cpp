#include "platform/paradox/commit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "platform/paradox/error.h"
#include "platform/paradox/format.h"
#include "platform/rtl/strings.h"

namespace paradox {

namespace fs = std::filesystem;

namespace {

fs::path RecordPath(const fs::path& table) {
    fs::path p = table;
    p += ".cmt";
    return p;
}

void SyncDir(const fs::path& anyFile) {
    fs::path dir = anyFile.parent_path();
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Paths are written one per line with a length, so any byte of a name survives.
std::string Encode(const std::vector<std::pair<fs::path, fs::path>>& renames, const std::vector<fs::path>& removals) {
    std::ostringstream out;
    auto put = [&](const fs::path& p) {
        const std::string s = p.string();
        out << s.size() << ':' << s;
    };
    for (const auto& [tmp, target] : renames) {
        out << 'R';
        put(tmp);
        put(target);
        out << '\n';
    }
    for (const auto& r : removals) {
        out << 'D';
        put(r);
        out << '\n';
    }
    out << "END\n";
    return out.str();
}

// False when the record is not a complete one (it never is: it is renamed into place whole).
bool Decode(const std::string& text, std::vector<std::pair<fs::path, fs::path>>& renames,
            std::vector<fs::path>& removals) {
    size_t p = 0;
    auto get = [&](fs::path& out) {
        size_t colon = text.find(':', p);
        if (colon == std::string::npos) return false;
        size_t n = 0;
        for (size_t i = p; i < colon; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i])) || n > text.size()) return false;
            n = n * 10 + static_cast<size_t>(text[i] - '0');
        }
        if (colon + 1 + n > text.size()) return false;
        out = text.substr(colon + 1, n);
        p = colon + 1 + n;
        return true;
    };
    while (p < text.size()) {
        const char kind = text[p++];
        if (kind == 'E') return text.compare(p - 1, 4, "END\n") == 0;
        if (kind == 'R') {
            fs::path tmp, target;
            if (!get(tmp) || !get(target)) return false;
            renames.emplace_back(tmp, target);
        } else if (kind == 'D') {
            fs::path r;
            if (!get(r)) return false;
            removals.push_back(r);
        } else {
            return false;
        }
        if (p >= text.size() || text[p++] != '\n') return false;
    }
    return false;
}

void Carry(const std::vector<std::pair<fs::path, fs::path>>& renames, const std::vector<fs::path>& removals) {
    for (const auto& [tmp, target] : renames) {
        if (::rename(tmp.c_str(), target.c_str()) != 0 && errno != ENOENT)
            throw Error(target.string(), std::string("cannot replace: ") + std::strerror(errno));
    }
    for (const auto& r : removals) ::unlink(r.c_str());
}

}  // namespace

FileCommit::FileCommit(fs::path table) : table_(std::move(table)) {}

FileCommit::~FileCommit() {
    if (applied_) return;
    for (const auto& [tmp, _] : renames_) ::unlink(tmp.c_str());
}

void FileCommit::Replace(const fs::path& target, const std::vector<uint8_t>& data) {
    renames_.emplace_back(format::WriteTemp(target, data), target);
}

void FileCommit::Remove(const fs::path& target) {
    if (!target.empty()) removals_.push_back(target);
}

void FileCommit::Apply() {
    if (Empty()) return;
    const fs::path record = RecordPath(table_);
    const std::string text = Encode(renames_, removals_);
    const fs::path tmp = format::WriteTemp(record, std::vector<uint8_t>(text.begin(), text.end()));
    if (::rename(tmp.c_str(), record.c_str()) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        throw Error(table_.string(), std::string("cannot write its commit record: ") + std::strerror(e));
    }
    SyncDir(record);
    applied_ = true;  // from here on the new files are the table
    Carry(renames_, removals_);
    SyncDir(record);  // the renames are durable before the record goes
    ::unlink(record.c_str());  // a record that outlives a power loss is carried out again, harmlessly
}

bool CommitPending(const fs::path& table) {
    std::error_code ec;
    return fs::exists(RecordPath(table), ec);
}

void RecoverCommit(const fs::path& table) {
    const fs::path record = RecordPath(table);
    std::error_code ec;
    if (fs::exists(record, ec)) {
        std::vector<uint8_t> data = format::ReadFile(record);
        std::vector<std::pair<fs::path, fs::path>> renames;
        std::vector<fs::path> removals;
        if (Decode(std::string(data.begin(), data.end()), renames, removals)) {
            Carry(renames, removals);
            SyncDir(record);
        }
        ::unlink(record.c_str());
        SyncDir(record);
    }
    // What is left of the table's temporaries belongs to no live writer.
    fs::path dir = table.parent_path().empty() ? fs::path(".") : table.parent_path();
    const std::string stem = rtl::LowerCase(table.stem().string()) + ".";
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = rtl::LowerCase(entry.path().filename().string());
        if (name.compare(0, stem.size(), stem) != 0) continue;
        const size_t at = name.find(".new", stem.size());
        if (at == std::string::npos) continue;
        std::string ext = name.substr(stem.size(), at - stem.size());  // "db", "px", "x02", "db.cmt" ...
        if (ext.size() > 4 && ext.compare(ext.size() - 4, 4, ".cmt") == 0) ext.resize(ext.size() - 4);
        if (ext.empty() || ext.size() > 3 || ext.find('.') != std::string::npos) continue;
        ::unlink(entry.path().c_str());
    }
}

}  // namespace paradox
