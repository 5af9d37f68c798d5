#pragma once
// Internal: replacing a table's files together or not at all.
//
// The new files are written (and synced) beside the old ones. Then a commit record NAME.DB.cmt,
// listing every rename and removal, is put in place with one atomic rename: that is the commit
// point. The renames follow and the record is removed. The record names the files by their names
// in the table's folder. A writer killed before the commit point
// leaves the old files untouched (its temporaries are stale and the next writer removes them);
// one killed after it leaves a record that the next open or write carries out to the end. So
// the table is always either wholly old or wholly new, whichever set of files it has. A commit
// of one file and no removal needs no record: the file's own rename is the commit point.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace paradox {

class FileCommit {
public:
    explicit FileCommit(std::filesystem::path table);
    ~FileCommit();  // removes the temporaries of a commit never applied
    FileCommit(const FileCommit&) = delete;
    FileCommit& operator=(const FileCommit&) = delete;

    // Writes data to a temporary beside target now; target is replaced by Apply.
    void Replace(const std::filesystem::path& target, const std::vector<uint8_t>& data);
    void Remove(const std::filesystem::path& target);
    bool Empty() const { return renames_.empty() && removals_.empty(); }
    // Commits; call with the table's write lock (and its commit lock) held.
    void Apply();

private:
    std::filesystem::path table_;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> renames_;  // temporary, target
    std::vector<std::filesystem::path> removals_;
    bool applied_ = false;
};

// Changes made where the bytes lie, for writes that touch a few blocks of large files. The
// bytes about to be overwritten and each file's old size go first to a rollback journal
// NAME.DB.jnl, synced and renamed into place whole; then the files are written and synced, and
// removing the journal is the commit point. A writer killed before that leaves a journal that
// the next open or write plays back, so the table is again wholly old.
class InPlaceWrite {
public:
    explicit InPlaceWrite(std::filesystem::path table);
    // data goes to target at offset when Apply runs; target must exist.
    void Write(const std::filesystem::path& target, size_t offset, std::vector<uint8_t> data);
    bool Empty() const { return files_.empty(); }
    // Call with the table's write lock (and its commit lock) held. Afterwards the first file
    // written has a modification time later than before, so that others see it changed.
    void Apply();

private:
    struct Piece {
        size_t Offset;
        std::vector<uint8_t> Data;
    };
    struct File {
        std::filesystem::path Path;
        std::vector<Piece> Pieces;
    };
    std::filesystem::path table_;
    std::vector<File> files_;
};

// The sum that closes a rollback journal: anyone can compute it, so it tells a whole journal from
// a damaged one, never who wrote it.
uint64_t JournalChecksum(const uint8_t* data, size_t size);

// Whether an interrupted commit of the table is waiting to be completed.
bool CommitPending(const std::filesystem::path& table);
// Completes an interrupted commit (or rolls back an interrupted in-place write) and removes stale
// temporaries of the table; call with the table's write lock and its files lock held. A record
// travels with the table's folder, so it may only name the table's own files, by their names
// in that folder, and a journal only the very files it was written for: a record that breaks
// this throws an Error naming it, is not carried out and stays where it is.
void RecoverCommit(const std::filesystem::path& table);
// Removes the table's temporaries (NAME.*.new*); call with the write lock held, so that no live
// writer owns them.
void RemoveStaleTemporaries(const std::filesystem::path& table);
bool HasTemporaries(const std::filesystem::path& table);

}  // namespace paradox
