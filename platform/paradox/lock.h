#pragma once
// Advisory locks between processes using one table: an open lock (shared, or exclusive for an
// exclusive open) and a write lock held while new files are put in place.
#include <filesystem>
#include <memory>

namespace paradox {

class TableLock {
public:
    // nullptr when no lock file can be made beside the table (read-only folder);
    // throws paradox::Error when another process holds a conflicting open lock.
    static std::unique_ptr<TableLock> Acquire(const std::filesystem::path& table, bool exclusive);
    // For a read-only open: the lock file without an open lock, so that its files lock keeps the
    // reader from half of a commit. Made only with create (a reader that finds none writes
    // nothing); nullptr when there is none.
    static std::unique_ptr<TableLock> ForReading(const std::filesystem::path& table, bool create);
    ~TableLock();
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

    void LockWrite();    // waits for other writers
    void UnlockWrite();  // no effect when not held
    // The write lock when no other writer holds it (false at once otherwise, or when this lock
    // file could only be opened for reading).
    bool TryLockWrite();
    // Held exclusively while a commit renames the table's files, shared while a reader loads them,
    // so that a reader never sees half of a commit.
    void LockFiles(bool exclusive);
    void UnlockFiles();
    void RemoveFile();   // the table is gone: remove the lock file too
    // Turns the open lock exclusive (throws paradox::Error Locked while another process has the
    // table open) or back to shared.
    void SetExclusive(bool exclusive);

private:
    TableLock(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    // openLock: F_RDLCK, F_WRLCK or F_UNLCK for none (a reader's).
    static std::unique_ptr<TableLock> Make(const std::filesystem::path& table, short openLock, bool create);
    int fd_;
    std::filesystem::path path_;
    bool writing_ = false;
};

}  // namespace paradox
