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

// The names a recovery record may touch: the table's own files (its base name with the engine's
// endings) and the engine's temporaries of them, in the table's own folder. A record is data
// that travels with the table's folder, so it must not reach any other file.
enum class Own { No, File, Temporary };

Own OwnName(const fs::path& table, const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name.find('\0') != std::string::npos ||
        name == "." || name == "..")
        return Own::No;
    const std::string lower = rtl::LowerCase(name);
    const std::string stem = rtl::LowerCase(table.stem().string()) + ".";
    if (lower.size() <= stem.size() || lower.compare(0, stem.size(), stem) != 0) return Own::No;
    std::string rest = lower.substr(stem.size());
    Own kind = Own::File;
    if (const size_t at = rest.find(".new"); at != std::string::npos) {
        const std::string digits = rest.substr(at + 4);
        if (digits.empty() || digits.size() > 20 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return Own::No;
        rest.resize(at);
        kind = Own::Temporary;
    }
    auto alnum = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); };
    const bool ending = rest == "db" || rest == "px" || rest == "mb" || rest == "val" ||
                        (rest.size() == 3 && (rest[0] == 'x' || rest[0] == 'y') && alnum(rest[1]) && alnum(rest[2]));
    return ending ? kind : Own::No;
}

fs::path Folder(const fs::path& table) { return table.parent_path().empty() ? fs::path(".") : table.parent_path(); }

// A record that breaks the rules is not carried out and stays for the user to inspect.
[[noreturn]] void Refuse(const fs::path& record, const std::string& why) {
    throw Error(record.string(), "recovery record not carried out (" + why +
                                     "); it is left in place: inspect it and remove it, then open the table again");
}

// The name a record stores for a file the engine itself writes beside the table.
std::string StoredName(const fs::path& table, const fs::path& file, Own want) {
    const std::string name = file.filename().string();
    if (Folder(file).lexically_normal() != Folder(table).lexically_normal() || OwnName(table, name) != want)
        throw Error(table.string(), "cannot record " + file.string() + ": not one of the table's own files");
    return name;
}

// Names are written one per line with a length, so any byte of a name survives.
std::string Encode(const fs::path& table, const std::vector<std::pair<fs::path, fs::path>>& renames,
                   const std::vector<fs::path>& removals) {
    std::ostringstream out;
    auto put = [&](const std::string& s) { out << s.size() << ':' << s; };
    out << "QCM2\n";
    for (const auto& [tmp, target] : renames) {
        out << 'R';
        put(StoredName(table, tmp, Own::Temporary));
        put(StoredName(table, target, Own::File));
        out << '\n';
    }
    for (const auto& r : removals) {
        out << 'D';
        put(StoredName(table, r, OwnName(table, r.filename().string()) == Own::Temporary ? Own::Temporary : Own::File));
        out << '\n';
    }
    out << "END\n";
    return out.str();
}

struct CommitRecord {
    std::vector<std::pair<std::string, std::string>> Renames;  // temporary, target
    std::vector<std::string> Removals;
};

// An empty text when the record is whole and names only the table's own files, else what is wrong.
std::string Decode(const fs::path& table, const std::string& text, CommitRecord& out) {
    if (text.compare(0, 5, "QCM2\n") != 0) return "not a commit record of this engine";
    size_t p = 5;
    std::string bad;
    auto get = [&](std::string& name, Own want) {
        size_t colon = text.find(':', p);
        if (colon == std::string::npos || colon == p || colon - p > 6) return false;
        size_t n = 0;
        for (size_t i = p; i < colon; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
            n = n * 10 + static_cast<size_t>(text[i] - '0');
        }
        if (n > text.size() - colon - 1) return false;
        name = text.substr(colon + 1, n);
        p = colon + 1 + n;
        if (OwnName(table, name) == Own::No || (want != Own::No && OwnName(table, name) != want)) {
            if (bad.empty()) bad = "it names \"" + name + "\", which is not one of the table's own files";
        }
        return true;
    };
    while (p < text.size()) {
        const char kind = text[p++];
        if (kind == 'E') {
            if (text.compare(p - 1, std::string::npos, "END\n") != 0) return "damaged";
            return bad;
        }
        if (kind == 'R') {
            std::string tmp, target;
            if (!get(tmp, Own::Temporary) || !get(target, Own::File)) return "damaged";
            out.Renames.emplace_back(tmp, target);
        } else if (kind == 'D') {
            std::string r;
            if (!get(r, Own::No)) return "damaged";
            out.Removals.push_back(r);
        } else {
            return "damaged";
        }
        if (p >= text.size() || text[p++] != '\n') return "damaged";
    }
    return "damaged";
}

void Carry(const std::vector<std::pair<fs::path, fs::path>>& renames, const std::vector<fs::path>& removals) {
    for (const auto& [tmp, target] : renames) {
        if (::rename(tmp.c_str(), target.c_str()) != 0 && errno != ENOENT)
            throw Error(target.string(), std::string("cannot replace: ") + std::strerror(errno));
    }
    for (const auto& r : removals) ::unlink(r.c_str());
}

// Carries out a commit record found beside the table; the names are checked already.
void CarryRecord(const fs::path& table, const fs::path& record, const CommitRecord& c) {
    const fs::path dir = Folder(table);
    std::vector<std::pair<fs::path, fs::path>> renames;
    for (const auto& [tmp, target] : c.Renames) {
        // Only a plain file the engine wrote becomes one of the table's files.
        struct stat st{};
        if (::lstat((dir / tmp).c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            Refuse(record, "\"" + tmp + "\" is not a plain file");
        renames.emplace_back(dir / tmp, dir / target);
    }
    std::vector<fs::path> removals;
    for (const auto& r : c.Removals) removals.push_back(dir / r);
    Carry(renames, removals);
}

// The rollback journal: per file its name, old size, the digest of its first block as it was
// and the old bytes of each piece about to be overwritten; a trailing checksum tells a whole
// journal from a damaged one. The digest is the file's identity: a journal is played back only
// onto the very file it was written for.
struct JournalFile {
    fs::path Path;     // as written: the file itself; as read: its name in the table's folder
    uint64_t OldSize = 0;
    uint64_t Identity = 0;
    std::vector<std::pair<uint64_t, std::vector<uint8_t>>> Old;
};

constexpr char kJournalMagic[4] = {'Q', 'J', 'N', '3'};
constexpr size_t kIdentityBytes = 4096;

constexpr uint64_t kFnvBasis = 1469598103934665603ull, kFnvPrime = 1099511628211ull;

// A sum over little-endian words in four lanes: a journal holds whole blocks, and summing them
// byte by byte was a good part of the time of a small write.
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

uint64_t IdentityOf(uint64_t size, const std::vector<uint8_t>& head) {
    return WordSum(head.data(), head.size()) ^ (size * kFnvPrime);
}

void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::vector<uint8_t> EncodeJournal(const fs::path& table, const std::vector<JournalFile>& files) {
    std::vector<uint8_t> out(kJournalMagic, kJournalMagic + 4);
    PutU64(out, files.size());
    for (const auto& f : files) {
        const std::string name = StoredName(table, f.Path, Own::File);
        PutU64(out, name.size());
        out.insert(out.end(), name.begin(), name.end());
        PutU64(out, f.OldSize);
        PutU64(out, f.Identity);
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

// An empty text when the journal is whole and names only the table's own files, else what is wrong.
std::string DecodeJournal(const fs::path& table, const std::vector<uint8_t>& data, std::vector<JournalFile>& files) {
    if (data.size() < 20 || std::memcmp(data.data(), kJournalMagic, 4) != 0) return "not a journal of this engine";
    const size_t end = data.size() - 8;
    uint64_t sum = 0;
    for (int i = 0; i < 8; ++i) sum |= static_cast<uint64_t>(data[end + static_cast<size_t>(i)]) << (8 * i);
    if (sum != WordSum(data.data(), end)) return "damaged: its checksum does not match";
    size_t p = 4;
    auto get = [&](uint64_t& v) {
        if (end - p < 8) return false;
        v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(data[p + static_cast<size_t>(i)]) << (8 * i);
        p += 8;
        return true;
    };
    uint64_t n = 0;
    if (!get(n) || n > end) return "damaged";
    for (uint64_t i = 0; i < n; ++i) {
        JournalFile f;
        uint64_t len = 0, pieces = 0;
        if (!get(len) || len > end - p) return "damaged";
        const std::string name(data.begin() + static_cast<long>(p), data.begin() + static_cast<long>(p + len));
        if (OwnName(table, name) != Own::File)
            return "it names \"" + name + "\", which is not one of the table's own files";
        f.Path = name;
        p += len;
        if (!get(f.OldSize) || !get(f.Identity) || !get(pieces) || pieces > end - p) return "damaged";
        for (uint64_t k = 0; k < pieces; ++k) {
            uint64_t offset = 0;
            if (!get(offset) || !get(len) || len > end - p) return "damaged";
            // Old bytes lie inside the file's old size: a journal never makes a file longer.
            if (offset > f.OldSize || len > f.OldSize - offset)
                return "it restores bytes outside \"" + name + "\" as it was";
            f.Old.emplace_back(offset, std::vector<uint8_t>(data.begin() + static_cast<long>(p),
                                                            data.begin() + static_cast<long>(p + len)));
            p += len;
        }
        files.push_back(std::move(f));
    }
    return p == end ? std::string() : "damaged";
}

bool ReadAll(int fd, uint8_t* data, size_t size, uint64_t offset) {
    size_t done = 0;
    while (done < size) {
        ssize_t r = ::pread(fd, data + done, size - done, static_cast<off_t>(offset + done));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        done += static_cast<size_t>(r);
    }
    return true;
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

// The first block a file had before the write: its first bytes now with the journal's old ones over them.
std::vector<uint8_t> HeadBefore(int fd, const JournalFile& f) {
    std::vector<uint8_t> head(std::min<uint64_t>(f.OldSize, kIdentityBytes));
    struct stat st{};
    if (::fstat(fd, &st) != 0 || static_cast<uint64_t>(st.st_size) < head.size() || !ReadAll(fd, head.data(), head.size(), 0))
        return {};
    for (const auto& [offset, bytes] : f.Old)
        if (offset < head.size() && !bytes.empty())
            std::memcpy(head.data() + offset, bytes.data(), std::min<size_t>(bytes.size(), head.size() - offset));
    return head;
}

struct OpenFd {
    int Fd = -1;
    OpenFd() = default;
    OpenFd(OpenFd&& o) noexcept : Fd(o.Fd) { o.Fd = -1; }
    OpenFd(const OpenFd&) = delete;
    ~OpenFd() {
        if (Fd >= 0) ::close(Fd);
    }
};

// Puts every journaled file back as it was (with the files open already).
void RollBack(const std::vector<JournalFile>& files, const std::vector<OpenFd>& fds) {
    for (size_t i = 0; i < files.size(); ++i) {
        const JournalFile& f = files[i];
        const int fd = fds[i].Fd;
        bool ok = true;
        for (const auto& [offset, bytes] : f.Old) ok = WriteAll(fd, bytes.data(), bytes.size(), offset) && ok;
        ok = ::ftruncate(fd, static_cast<off_t>(f.OldSize)) == 0 && ok;
        ok = ::fsync(fd) == 0 && ok;
        if (!ok) throw Error(f.Path.string(), "cannot restore it from its journal: " + std::string(std::strerror(errno)));
    }
}

// Plays a journal found beside the table back, after checking that every file it names is the
// table's own plain file and the very one it was written for.
void RollBackRecord(const fs::path& table, const fs::path& record, const std::vector<JournalFile>& files) {
    const fs::path dir = Folder(table);
    std::vector<OpenFd> fds;
    for (const auto& f : files) {
        OpenFd fd;
        fd.Fd = ::open((dir / f.Path).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        struct stat st{};
        if (fd.Fd < 0 || ::fstat(fd.Fd, &st) != 0 || !S_ISREG(st.st_mode))
            Refuse(record, "\"" + f.Path.string() + "\" cannot be opened as a plain file");
        const std::vector<uint8_t> head = HeadBefore(fd.Fd, f);
        if ((head.empty() && f.OldSize > 0) || IdentityOf(f.OldSize, head) != f.Identity)
            Refuse(record, "it was not written for the file \"" + f.Path.string() + "\" beside it");
        fds.push_back(std::move(fd));
    }
    RollBack(files, fds);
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
    if (renames_.size() == 1 && removals_.empty()) {
        // One file only: its rename replaces it whole at once, so it needs no record.
        const auto& [tmp, target] = renames_.front();
        if (::rename(tmp.c_str(), target.c_str()) != 0)
            throw Error(target.string(), std::string("cannot replace: ") + std::strerror(errno));
        applied_ = true;
        SyncDir(target);
        return;
    }
    const fs::path record = RecordPath(table_);
    const std::string text = Encode(table_, renames_, removals_);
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
    std::vector<OpenFd> fds(files_.size());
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
            if (!ReadAll(fds[i].Fd, old.data(), old.size(), piece.Offset)) throw Error(f.Path.string(), "read failed");
            journal[i].Old.emplace_back(piece.Offset, std::move(old));
        }
        std::vector<uint8_t> head(std::min<uint64_t>(journal[i].OldSize, kIdentityBytes));
        if (!ReadAll(fds[i].Fd, head.data(), head.size(), 0)) throw Error(f.Path.string(), "read failed");
        journal[i].Identity = IdentityOf(journal[i].OldSize, head);
    }
    const fs::path record = JournalPath(table_);
    const fs::path tmp = format::WriteTemp(record, EncodeJournal(table_, journal));
    if (::rename(tmp.c_str(), record.c_str()) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        throw Error(table_.string(), std::string("cannot write its journal: ") + std::strerror(e));
    }
    SyncDir(record);
    // From here on a failure puts the old bytes back before it is reported.
    auto fail = [&](const fs::path& file) {
        const int e = errno;
        RollBack(journal, fds);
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

uint64_t JournalChecksum(const uint8_t* data, size_t size) { return WordSum(data, size); }

bool CommitPending(const fs::path& table) {
    std::error_code ec;
    return fs::exists(RecordPath(table), ec) || fs::exists(JournalPath(table), ec);
}

namespace {

// A record is read whole; one far larger than the table's own files is none of the engine's.
std::vector<uint8_t> ReadRecord(const fs::path& table, const fs::path& record) {
    uint64_t limit = 1 << 20;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(table), ec))
        if (OwnName(table, entry.path().filename().string()) == Own::File)
            limit += entry.file_size(ec) * 2;
    const uint64_t size = fs::file_size(record, ec);
    if (ec || size > limit) Refuse(record, ec ? "it cannot be read" : "it is larger than any the table can have");
    return format::ReadFile(record);
}

}  // namespace

void RecoverCommit(const fs::path& table) {
    const fs::path record = RecordPath(table);
    std::error_code ec;
    if (fs::exists(record, ec)) {
        // A writer died after its commit point: its renames are carried out to the end.
        const std::vector<uint8_t> data = ReadRecord(table, record);
        CommitRecord c;
        if (std::string why = Decode(table, std::string(data.begin(), data.end()), c); !why.empty()) Refuse(record, why);
        CarryRecord(table, record, c);
        SyncDir(record);
        ::unlink(record.c_str());
        SyncDir(record);
    }
    const fs::path journal = JournalPath(table);
    if (fs::exists(journal, ec)) {
        // An in-place write that never reached its commit point: the old bytes go back.
        std::vector<JournalFile> files;
        if (std::string why = DecodeJournal(table, ReadRecord(table, journal), files); !why.empty()) Refuse(journal, why);
        RollBackRecord(table, journal, files);
        ::unlink(journal.c_str());
        SyncDir(journal);
    }
    RemoveStaleTemporaries(table);
}

namespace {

// The table's temporaries (NAME.*.new*, NAME.*.cmt.new*, NAME.*.jnl.new*), for a .DB only: only
// the table's own lock guards its family, an index file opened alone has another.
std::vector<fs::path> Temporaries(const fs::path& table) {
    std::vector<fs::path> out;
    if (rtl::LowerCase(table.extension().string()) != ".db") return out;
    const std::string stem = rtl::LowerCase(table.stem().string()) + ".";
    const fs::path folder = Folder(table);
    for (const std::string& entry : format::FolderNames(folder)) {
        const std::string name = rtl::LowerCase(entry);
        if (name.compare(0, stem.size(), stem) != 0) continue;
        const size_t at = name.find(".new", stem.size());
        if (at == std::string::npos) continue;
        std::string ext = name.substr(stem.size(), at - stem.size());  // "db", "px", "x02", "db.cmt" ...
        if (ext.size() > 4 && (ext.compare(ext.size() - 4, 4, ".cmt") == 0 || ext.compare(ext.size() - 4, 4, ".jnl") == 0))
            ext.resize(ext.size() - 4);
        if (ext.empty() || ext.size() > 3 || ext.find('.') != std::string::npos) continue;
        out.push_back(folder / entry);
    }
    return out;
}

}  // namespace

bool HasTemporaries(const fs::path& table) { return !Temporaries(table).empty(); }

void RemoveStaleTemporaries(const fs::path& table) {
    for (const auto& t : Temporaries(table)) ::unlink(t.c_str());
}

}  // namespace paradox
