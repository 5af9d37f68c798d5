#include "platform/paradox/commit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

fs::path JournalPath(const fs::path& table) {
    fs::path p = table;
    p += ".jnl";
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

// The rollback journal: per file its path, old size and the old bytes of each piece about to be
// overwritten; a trailing checksum tells a whole journal from a damaged one.
struct JournalFile {
    fs::path Path;
    uint64_t OldSize = 0;
    std::vector<std::pair<uint64_t, std::vector<uint8_t>>> Old;
};

constexpr char kJournalMagic[4] = {'Q', 'J', 'N', '2'};
constexpr char kOldJournalMagic[4] = {'Q', 'J', 'N', 'L'};  // summed byte by byte

constexpr uint64_t kFnvBasis = 1469598103934665603ull, kFnvPrime = 1099511628211ull;

uint64_t Fnv(const uint8_t* p, size_t n) {
    uint64_t h = kFnvBasis;
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * kFnvPrime;
    return h;
}

// The same kind of sum over little-endian words in four lanes: a journal holds whole blocks,
// and summing them byte by byte was a good part of the time of a small write.
uint64_t WordSum(const uint8_t* p, size_t n) {
    uint64_t lane[4] = {kFnvBasis, kFnvBasis + 1, kFnvBasis + 2, kFnvBasis + 3};
    size_t i = 0;
    for (; i + 32 <= n; i += 32)
        for (size_t k = 0; k < 4; ++k) {
            uint64_t w = 0;
            for (size_t b = 0; b < 8; ++b) w |= static_cast<uint64_t>(p[i + 8 * k + b]) << (8 * b);
            lane[k] = (lane[k] ^ w) * kFnvPrime;
        }
    uint64_t h = kFnvBasis ^ n;
    for (uint64_t l : lane) h = ((h ^ l) * kFnvPrime) ^ (l >> 29);
    for (; i < n; ++i) h = (h ^ p[i]) * kFnvPrime;
    return h ^ (h >> 32);
}

void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::vector<uint8_t> EncodeJournal(const std::vector<JournalFile>& files) {
    std::vector<uint8_t> out(kJournalMagic, kJournalMagic + 4);
    PutU64(out, files.size());
    for (const auto& f : files) {
        const std::string path = f.Path.string();
        PutU64(out, path.size());
        out.insert(out.end(), path.begin(), path.end());
        PutU64(out, f.OldSize);
        PutU64(out, f.Old.size());
        for (const auto& [offset, bytes] : f.Old) {
            PutU64(out, offset);
            PutU64(out, bytes.size());
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
    }
    PutU64(out, WordSum(out.data(), out.size()));
    return out;
}

bool DecodeJournal(const std::vector<uint8_t>& data, std::vector<JournalFile>& files) {
    if (data.size() < 20) return false;
    // A journal of an earlier version of this engine is still played back.
    const bool old = std::memcmp(data.data(), kOldJournalMagic, 4) == 0;
    if (!old && std::memcmp(data.data(), kJournalMagic, 4) != 0) return false;
    const size_t end = data.size() - 8;
    uint64_t sum = 0;
    for (int i = 0; i < 8; ++i) sum |= static_cast<uint64_t>(data[end + static_cast<size_t>(i)]) << (8 * i);
    if (sum != (old ? Fnv(data.data(), end) : WordSum(data.data(), end))) return false;
    size_t p = 4;
    auto get = [&](uint64_t& v) {
        if (end - p < 8) return false;
        v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(data[p + static_cast<size_t>(i)]) << (8 * i);
        p += 8;
        return true;
    };
    uint64_t n = 0;
    if (!get(n)) return false;
    for (uint64_t i = 0; i < n; ++i) {
        JournalFile f;
        uint64_t len = 0, pieces = 0;
        if (!get(len) || len > end - p) return false;
        f.Path = std::string(data.begin() + static_cast<long>(p), data.begin() + static_cast<long>(p + len));
        p += len;
        if (!get(f.OldSize) || !get(pieces)) return false;
        for (uint64_t k = 0; k < pieces; ++k) {
            uint64_t offset = 0;
            if (!get(offset) || !get(len) || len > end - p) return false;
            f.Old.emplace_back(offset, std::vector<uint8_t>(data.begin() + static_cast<long>(p),
                                                            data.begin() + static_cast<long>(p + len)));
            p += len;
        }
        files.push_back(std::move(f));
    }
    return p == end;
}

bool WriteAll(int fd, const uint8_t* data, size_t size, uint64_t offset) {
    size_t done = 0;
    while (done < size) {
        ssize_t w = ::pwrite(fd, data + done, size - done, static_cast<off_t>(offset + done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

// Puts every journaled file back as it was.
void RollBack(const std::vector<JournalFile>& files) {
    for (const auto& f : files) {
        const int fd = ::open(f.Path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        bool ok = true;
        for (const auto& [offset, bytes] : f.Old) ok = WriteAll(fd, bytes.data(), bytes.size(), offset) && ok;
        ok = ::ftruncate(fd, static_cast<off_t>(f.OldSize)) == 0 && ok;
        ok = ::fsync(fd) == 0 && ok;
        ::close(fd);
        if (!ok) throw Error(f.Path.string(), "cannot restore it from its journal: " + std::string(std::strerror(errno)));
    }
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

InPlaceWrite::InPlaceWrite(fs::path table) : table_(std::move(table)) {}

void InPlaceWrite::Write(const fs::path& target, size_t offset, std::vector<uint8_t> data) {
    auto f = std::find_if(files_.begin(), files_.end(), [&](const File& x) { return x.Path == target; });
    if (f == files_.end()) {
        files_.push_back({target, {}});
        f = files_.end() - 1;
    }
    f->Pieces.push_back({offset, std::move(data)});
}

void InPlaceWrite::Apply() {
    if (files_.empty()) return;
    struct Open {
        int Fd = -1;
        ~Open() {
            if (Fd >= 0) ::close(Fd);
        }
    };
    std::vector<Open> fds(files_.size());
    std::vector<JournalFile> journal(files_.size());
    timespec before{};
    for (size_t i = 0; i < files_.size(); ++i) {
        const File& f = files_[i];
        fds[i].Fd = ::open(f.Path.c_str(), O_RDWR | O_CLOEXEC);
        struct stat st{};
        if (fds[i].Fd < 0 || ::fstat(fds[i].Fd, &st) != 0)
            throw Error(f.Path.string(), std::string("cannot write: ") + std::strerror(errno));
        if (i == 0) before = st.st_mtim;
        journal[i].Path = f.Path;
        journal[i].OldSize = static_cast<uint64_t>(st.st_size);
        for (const Piece& piece : f.Pieces) {
            if (piece.Offset >= journal[i].OldSize) continue;
            std::vector<uint8_t> old(std::min<uint64_t>(piece.Data.size(), journal[i].OldSize - piece.Offset));
            size_t done = 0;
            while (done < old.size()) {
                ssize_t r = ::pread(fds[i].Fd, old.data() + done, old.size() - done,
                                    static_cast<off_t>(piece.Offset + done));
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) throw Error(f.Path.string(), "read failed");
                done += static_cast<size_t>(r);
            }
            journal[i].Old.emplace_back(piece.Offset, std::move(old));
        }
    }
    const fs::path record = JournalPath(table_);
    const fs::path tmp = format::WriteTemp(record, EncodeJournal(journal));
    if (::rename(tmp.c_str(), record.c_str()) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        throw Error(table_.string(), std::string("cannot write its journal: ") + std::strerror(e));
    }
    SyncDir(record);
    // From here on a failure puts the old bytes back before it is reported.
    auto fail = [&](const fs::path& file) {
        const int e = errno;
        RollBack(journal);
        ::unlink(record.c_str());
        SyncDir(record);
        throw Error(file.string(), std::string("write failed: ") + std::strerror(e));
    };
    for (size_t i = 0; i < files_.size(); ++i)
        for (const Piece& piece : files_[i].Pieces)
            if (!WriteAll(fds[i].Fd, piece.Data.data(), piece.Data.size(), piece.Offset)) fail(files_[i].Path);
    // The same size and a clock too coarse to tell two writes apart: move the time on.
    struct stat st{};
    if (::fstat(fds[0].Fd, &st) == 0 && (st.st_mtim.tv_sec < before.tv_sec ||
                                         (st.st_mtim.tv_sec == before.tv_sec && st.st_mtim.tv_nsec <= before.tv_nsec))) {
        timespec times[2] = {{0, UTIME_OMIT}, before};
        if (++times[1].tv_nsec >= 1000000000) {
            times[1].tv_nsec = 0;
            ++times[1].tv_sec;
        }
        ::futimens(fds[0].Fd, times);
    }
    // The data and the sizes must be on disk before the journal goes; the times need not be.
    for (size_t i = 0; i < files_.size(); ++i)
        if (::fdatasync(fds[i].Fd) != 0) fail(files_[i].Path);
    // The commit point. The folder is not synced after it, as a rollback journal is removed
    // elsewhere too: should a power loss bring the journal back, the next open puts the old
    // bytes back, which leaves the table whole as it was before this write (only this last
    // write is lost). The next write's journal syncs the folder, and the removal with it.
    ::unlink(record.c_str());
}

bool CommitPending(const fs::path& table) {
    std::error_code ec;
    return fs::exists(RecordPath(table), ec) || fs::exists(JournalPath(table), ec);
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
    const fs::path journal = JournalPath(table);
    if (fs::exists(journal, ec)) {
        // An in-place write that never reached its commit point: the old bytes go back.
        std::vector<JournalFile> files;
        if (DecodeJournal(format::ReadFile(journal), files)) RollBack(files);
        ::unlink(journal.c_str());
        SyncDir(journal);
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
        if (ext.size() > 4 && (ext.compare(ext.size() - 4, 4, ".cmt") == 0 || ext.compare(ext.size() - 4, 4, ".jnl") == 0))
            ext.resize(ext.size() - 4);
        if (ext.empty() || ext.size() > 3 || ext.find('.') != std::string::npos) continue;
        ::unlink(entry.path().c_str());
    }
}

}  // namespace paradox
