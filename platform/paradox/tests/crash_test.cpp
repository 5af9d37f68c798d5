// A writer killed at any moment leaves a table that opens with either all of its old rows or
// all of its new ones, and a primary index that fits them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "platform/paradox/format.h"
#include "platform/paradox/table.h"
#include "test_support.h"
#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

using namespace paradox;
namespace fs = std::filesystem;

namespace {

struct State {
    bool Extra = false;  // the restructured layout has a third field E
    std::vector<Record> Rows;
    bool operator==(const State&) const = default;
};

State Read(const Table& t) {
    State s;
    s.Extra = t.Fields().size() == 3;
    s.Rows = t.ReadAll();
    return s;
}

// One write: "A k text" append, "U k text" update, "D k" delete, "E+" / "E-" add or drop field E.
void Apply(State& s, const std::string& op) {
    std::istringstream in(op);
    std::string kind;
    int64_t k = 0;
    std::string text;
    in >> kind >> k >> text;
    auto at = std::find_if(s.Rows.begin(), s.Rows.end(), [&](const Record& r) { return std::get<int64_t>(r[0]) >= k; });
    if (kind == "A") {
        Record r{k, text};
        if (s.Extra) r.push_back(std::monostate{});
        s.Rows.insert(at, r);
    } else if (kind == "U") {
        (*at)[1] = text;
    } else if (kind == "D") {
        s.Rows.erase(at);
    } else if (kind == "E+") {
        s.Extra = true;
        for (auto& r : s.Rows) r.push_back(std::monostate{});
    } else if (kind == "E-") {
        s.Extra = false;
        for (auto& r : s.Rows) r.pop_back();
    }
}

void Write(Table& t, const std::string& op) {
    std::istringstream in(op);
    std::string kind;
    int64_t k = 0;
    std::string text;
    in >> kind >> k >> text;
    if (kind == "A") {
        Record r{k, text};
        if (t.Fields().size() == 3) r.push_back(std::monostate{});
        t.Append(r);
    } else if (kind == "U") {
        const size_t i = *t.FindKey({k});
        Record r = t.ReadRecord(i);
        r[1] = text;
        t.Update(i, r);
    } else if (kind == "D") {
        t.Delete(*t.FindKey({k}));
    } else if (kind == "E+") {
        t.AddField({"E", 'N', 0});
    } else if (kind == "E-") {
        t.DropField("E");
    }
}

// The child: writes forever, logging each write (synced) before it starts.
[[noreturn]] void Writer(const fs::path& table, const fs::path& log, bool traced) {
    if (traced) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
    }
    try {
        auto t = Table::Open(table);
        std::mt19937 rng(static_cast<unsigned>(getpid()));
        const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        for (int n = 0;; ++n) {
            std::string op;
            const int pick = static_cast<int>(rng() % 20);
            const size_t count = t.RecordCount();
            if (pick == 0) {
                op = t.Fields().size() == 3 ? "E-" : "E+";
            } else if (pick < 8 || count < 10) {
                op = "A " + std::to_string(1 + rng() % 1000000) + " a" + std::to_string(n);
                if (t.FindKey({std::stoll(op.substr(2))})) continue;
            } else {
                const int64_t k = std::get<int64_t>(t.ReadValue(rng() % count, 0));
                op = (pick < 16 ? "U " : "D ") + std::to_string(k) + (pick < 16 ? " u" + std::to_string(n) : "");
            }
            const std::string line = op + "\n";
            if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()) || ::fsync(fd) != 0) _exit(3);
            Write(t, op);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "writer: %s\n", e.what());
        _exit(2);
    }
}

std::vector<std::string> LogLines(const fs::path& log) {
    const std::string all = testsupport::ReadBytes(log);
    std::vector<std::string> out;
    size_t p = 0;
    for (size_t nl; (nl = all.find('\n', p)) != std::string::npos; p = nl + 1) out.push_back(all.substr(p, nl - p));
    return out;  // a line cut short by the kill was never started
}

void ExpectIndexFits(const Table& t) {
    const fs::path px = fs::path(t.Path()).replace_extension(".PX");
    auto entries = format::ReadIndexEntries(px, format::ReadFile(px), 4);
    size_t total = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        total += entries[i].Count;
        if (i > 0) ASSERT_LT(entries[i - 1].Key, entries[i].Key);
    }
    EXPECT_EQ(total, t.RecordCount());
    for (size_t i = 0; i < t.RecordCount(); i += 37) EXPECT_EQ(t.FindKey({t.ReadValue(i, 0)}), i);
    // The secondary index on V: one record per table record, in order, its hint naming the data
    // block that holds the record.
    if (t.Info().SecondaryIndexes.empty()) return;
    auto x = Table::Open(t.Info().SecondaryIndexes[0].XFile, OpenMode::ReadOnly);
    ASSERT_EQ(x.RecordCount(), t.RecordCount());
    const auto db = format::ReadFile(t.Path());
    const size_t rs = static_cast<size_t>(t.Info().RecordSize), bs = static_cast<size_t>(t.Info().BlockSize);
    for (size_t i = 0; i < x.RecordCount(); ++i) {
        const Record r = x.ReadRecord(i);
        if (i > 0) ASSERT_LT(x.CompareKeys(x.ReadRecord(i - 1), r), 0);
        const auto at = t.FindKey({r[1]});
        ASSERT_TRUE(at);
        ASSERT_EQ(t.ReadValue(*at, 1), r[0]);
        const size_t block = static_cast<size_t>(std::get<int64_t>(r[2]));
        ASSERT_GE(block, 1u);
        const uint8_t* b = db.data() + format::U16(db.data() + 2) + (block - 1) * bs;
        const size_t n = static_cast<size_t>(static_cast<int16_t>(format::U16(b + 4))) / rs + 1;
        const uint32_t key = static_cast<uint32_t>(std::get<int64_t>(r[1])) ^ 0x80000000u;
        const uint8_t want[4] = {uint8_t(key >> 24), uint8_t(key >> 16), uint8_t(key >> 8), uint8_t(key)};
        bool found = false;
        for (size_t j = 0; j < n && !found; ++j) found = std::memcmp(b + 6 + j * rs, want, 4) == 0;
        EXPECT_TRUE(found) << "hint " << block << " of key " << std::get<int64_t>(r[1]);
    }
}

// Runs a traced child until it is about to make its n-th rename or removal of a file, or its
// n-th write in place or cut of a table file (the moments a commit changes what the folder
// holds), then kills it there. False when the
// platform cannot say which call a stop is.
bool KillAtFileChange(pid_t child, unsigned n) {
#if defined(__x86_64__)
    int status = 0;
    ::waitpid(child, &status, 0);  // its own SIGSTOP
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    bool entering = true;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
        if (::waitpid(child, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) return true;
        if (!WIFSTOPPED(status) || WSTOPSIG(status) != (SIGTRAP | 0x80)) continue;
        if (entering) {
            user_regs_struct regs{};
            ::ptrace(PTRACE_GETREGS, child, nullptr, &regs);
            const long call = static_cast<long>(regs.orig_rax);
            if ((call == SYS_rename || call == SYS_renameat || call == SYS_renameat2 || call == SYS_unlink ||
                 call == SYS_unlinkat || call == SYS_pwrite64 || call == SYS_ftruncate) &&
                --n == 0) {
                ::kill(child, SIGKILL);
                ::ptrace(PTRACE_CONT, child, nullptr, nullptr);
                return true;
            }
        }
        entering = !entering;
    }
#else
    (void)child;
    (void)n;
    return false;
#endif
}

TEST(Crash, KilledWriterLeavesOldOrNewTable) {
    // A memory file system, where a commit need not wait for the disk: a killed process loses
    // nothing that reached the page cache, so the kills test the same as on disk.
    fs::path dir = testsupport::ScratchDir("KilledWriterLeavesOldOrNewTable");
    if (fs::is_directory("/dev/shm")) {
        fs::remove_all(dir);
        dir = fs::path("/dev/shm") / ("quira-crash-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    struct Cleanup {
        fs::path Dir;
        ~Cleanup() {
            if (Dir.string().rfind("/dev/shm/", 0) == 0) fs::remove_all(Dir);
        }
    } cleanup{dir};
    const fs::path table = dir / "T.DB";
    const fs::path log = dir / "ops.log";
    State state;
    {
        auto t = Table::Create(table, {{"K", 'I', 0}, {"V", 'A', 20}}, 1);
        for (int64_t k = 1; k <= 200; ++k) state.Rows.push_back({k * 5000, std::string("r") + std::to_string(k)});
        t.AppendAll(state.Rows);
        t.AddIndex("", {"V"});
    }
    std::mt19937 rng(12345);
    int kills = 0, midWrite = 0, refused = 0;
    for (int round = 0; round < 300; ++round) {
        fs::remove(log);
        // Half the kills fall at random moments, half just before a change to the folder.
        const bool traced = round % 2 == 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) Writer(table, log, traced);
        if (!traced || !KillAtFileChange(child, 1 + rng() % 12)) {
            std::this_thread::sleep_for(std::chrono::microseconds(1000 + rng() % 12000));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        ++kills;

        // The next open comes in every mode; a reader may refuse a dead writer's unfinished write.
        const OpenMode mode = round % 3 == 0 ? OpenMode::ReadOnly : round % 3 == 1 ? OpenMode::Exclusive : OpenMode::Shared;
        std::optional<Table> opened;
        try {
            opened.emplace(Table::Open(table, mode));
        } catch (const Error& e) {
            ASSERT_EQ(mode, OpenMode::ReadOnly) << e.what();
            ASSERT_NE(std::string(e.what()).find("unfinished write"), std::string::npos) << e.what();
            ++refused;
            opened.emplace(Table::Open(table, OpenMode::Shared));
        }
        for (const auto& e : fs::directory_iterator(dir))
            ASSERT_EQ(e.path().filename().string().find(".new"), std::string::npos)
                << "round " << round << ": " << e.path().filename() << " left by the dead writer";
        const Table& t = *opened;
        const State now = Read(t);
        const auto ops = LogLines(log);
        State before = state;
        for (size_t i = 0; i + 1 < ops.size(); ++i) Apply(before, ops[i]);
        State after = before;
        if (!ops.empty()) Apply(after, ops.back());
        if (now == after) {
            state = after;
        } else {
            ASSERT_TRUE(now == before) << "round " << round << ": neither the old nor the new rows after "
                                       << (ops.empty() ? "(no write)" : ops.back());
            state = before;
            if (!ops.empty()) ++midWrite;
        }
        ExpectIndexFits(t);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(kills, 300);
    EXPECT_GT(midWrite, 0) << "no kill fell inside a write";
    EXPECT_GT(refused, 0) << "no reader met an unfinished write";
    // The next writer completes or discards what the killed one left: only the table remains.
    {
        auto t = Table::Open(table);
        Write(t, "A 7 last");
    }
    fs::remove(log);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"T.DB", "T.PX", "T.X02", "T.Y02"}));  // no lock file, no temporary
}

// An unkeyed table without blobs is written as its .DB alone: a writer killed at any change
// to the folder (its rename among them) leaves the rows of its last finished write.
TEST(Crash, KilledWriterOfAnUnkeyedTableLeavesItsLastFinishedWrite) {
    const fs::path dir = testsupport::ScratchDir("KilledWriterOfAnUnkeyedTable");
    const fs::path table = dir / "U.DB";
    Table::Create(table, {{"K", 'I', 0}, {"V", 'A', 20}}, 0);
    std::vector<Record> batch;
    for (int64_t k = 1; k <= 100; ++k) batch.push_back({k, std::string("v") + std::to_string(k)});
    size_t rows = 0;
    for (unsigned round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            ::raise(SIGSTOP);
            try {
                auto t = Table::Open(table);
                for (;;) t.AppendAll(batch);
            } catch (...) {
            }
            _exit(2);
        }
        if (!KillAtFileChange(child, 1 + round % 4)) GTEST_SKIP() << "no syscall tracing on this platform";
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        auto t = Table::Open(table);
        const size_t now = t.RecordCount();
        ASSERT_EQ(now % batch.size(), 0u) << "round " << round;
        ASSERT_GE(now, rows);
        for (size_t i = 0; i < now; i += 37) ASSERT_EQ(t.ReadRecord(i), batch[i % batch.size()]);
        rows = now;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            ASSERT_TRUE(name.find(".new") == std::string::npos && name.find(".cmt") == std::string::npos)
                << "round " << round << ": " << name << " left by the dead writer";
        }
    }
    EXPECT_GT(rows, 0u) << "no write was ever finished";
}

// A journal of an earlier build of the engine named its files by full paths, which a record
// travelling with a folder must not: it is refused and left for the user to inspect.
TEST(Crash, JournalOfEarlierFormatIsRefused) {
    const fs::path dir = testsupport::ScratchDir("JournalOfEarlierFormatIsRefused");
    const fs::path table = dir / "T.DB";
    std::vector<Record> rows;
    for (int64_t k = 1; k <= 50; ++k) rows.push_back({k, std::string("v") + std::to_string(k)});
    Table::Create(table, {{"K", 'I', 0}, {"V", 'A', 8}}, 1).AppendAll(rows);
    const std::vector<uint8_t> db = format::ReadFile(table);
    std::vector<uint8_t> j = {'Q', 'J', 'N', 'L'};
    auto put = [&](uint64_t v) {
        for (int i = 0; i < 8; ++i) j.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(1);
    const std::string name = table.string();
    put(name.size());
    j.insert(j.end(), name.begin(), name.end());
    put(db.size());
    put(1);
    put(0);
    put(4);
    j.insert(j.end(), {0, 0, 0, 0});
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : j) h = (h ^ b) * 1099511628211ull;
    put(h);
    testsupport::WriteBytes(table.string() + ".jnl", j);
    EXPECT_THROW(Table::Open(table), Error);
    EXPECT_EQ(format::ReadFile(table), db);
    EXPECT_TRUE(fs::exists(table.string() + ".jnl"));
}

}  // namespace
