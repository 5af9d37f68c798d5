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
    ~TableLock();
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

    void LockWrite();    // waits for other writers
    void UnlockWrite();  // no effect when not held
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
    int fd_;
    std::filesystem::path path_;
    bool writing_ = false;
};

}  // namespace paradox
