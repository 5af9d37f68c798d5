#include "platform/paradox/lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/paradox/error.h"

namespace paradox {

namespace {

// Open file description locks: they belong to one open of the lock file, so two tables
// opened in one process are kept apart as well, and closing one leaves the other's locks.
bool SetLock(int fd, short type, off_t start, bool wait) {
    struct flock fl{};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = 1;
    fl.l_pid = 0;
    for (;;) {
        if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return true;
        if (errno == EINTR) continue;
        return false;
    }
}

}  // namespace

namespace {

constexpr int kRefusalsBelieved = 50;      // about 100 ms
constexpr int kMomentaryHoldWaits = 250;   // about half a second

// Whether fd is still the file at path (the last holder of a lock file removes it on closing).
bool StillLinked(int fd, const std::filesystem::path& path) {
    struct stat a{}, b{};
    return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether another open of the lock file holds an open lock (a program that has the table open).
bool OpenLockHeldElsewhere(int fd) {
    struct flock fl{};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    return ::fcntl(fd, F_OFD_GETLK, &fl) != 0 || fl.l_type != F_UNLCK;
}

}  // namespace

std::unique_ptr<TableLock> TableLock::Acquire(const std::filesystem::path& table, bool exclusive) {
    return Make(table, exclusive ? F_WRLCK : F_RDLCK, true);
}

std::unique_ptr<TableLock> TableLock::ForReading(const std::filesystem::path& table, bool create) {
    return Make(table, F_UNLCK, create);
}

std::unique_ptr<TableLock> TableLock::Make(const std::filesystem::path& table, short openLock, bool create) {
    std::filesystem::path path = table;
    path += ".lck";
    const bool exclusive = openLock == F_WRLCK;
    // A program closing the table holds the whole lock file for a moment to learn whether it is
    // the last holder: a refusal is only believed once it lasts.
    int refusals = 0;
    for (;;) {
        int fd = ::open(path.c_str(), O_RDWR | (create ? O_CREAT : 0) | O_CLOEXEC, 0666);
        if (fd < 0 && openLock == F_UNLCK && (errno == EACCES || errno == EROFS || errno == EPERM))
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // a reader can share another program's lock file
        if (fd < 0) {
            if (errno == EACCES || errno == EROFS || errno == EPERM || (openLock == F_UNLCK && errno == ENOENT))
                return nullptr;
            throw Error(table.string(), std::string("cannot make its lock file: ") + std::strerror(errno));
        }
        const bool locked = openLock == F_UNLCK || SetLock(fd, openLock, 0, false);
        const int e = errno;
        if (!StillLinked(fd, path)) {
            // Its last holder removed it meanwhile: start again with a fresh one.
            ::close(fd);
            continue;
        }
        if (!locked) {
            ::close(fd);
            if ((e == EAGAIN || e == EACCES) && ++refusals < kRefusalsBelieved) {
                ::usleep(2000);
                continue;
            }
            if (e == EAGAIN || e == EACCES)
                throw Error(table.string(), exclusive ? "the table is in use by another program"
                                                      : "the table is open exclusively by another program",
                            ErrorKind::Locked);
            throw Error(table.string(), std::string("cannot lock: ") + std::strerror(e));
        }
        return std::unique_ptr<TableLock>(new TableLock(fd, path));
    }
}

TableLock::~TableLock() {
    // The last user leaves no lock file behind: with its own locks dropped, it alone can lock the
    // whole file. A reader holds the write or files byte for a moment and no open lock: while no
    // other program has the table open, such a hold is waited out, or the reader's own close
    // removes the file meanwhile.
    struct flock none{};
    none.l_type = F_UNLCK;
    none.l_whence = SEEK_SET;
    ::fcntl(fd_, F_OFD_SETLK, &none);
    for (int waits = 0;; ++waits) {
        struct flock fl{};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) {
            if (StillLinked(fd_, path_)) ::unlink(path_.c_str());
            break;
        }
        // A lock file opened for reading only cannot be locked whole: its reader cannot remove it.
        if (errno != EAGAIN && errno != EACCES) break;
        if (waits == kMomentaryHoldWaits || !StillLinked(fd_, path_) || OpenLockHeldElsewhere(fd_)) break;
        ::usleep(2000);
    }
    ::close(fd_);
}

void TableLock::LockWrite() {
    if (writing_) return;
    if (!SetLock(fd_, F_WRLCK, 1, true)) throw Error(path_.string(), std::string("cannot lock for writing: ") + std::strerror(errno));
    writing_ = true;
}

bool TableLock::TryLockWrite() {
    if (writing_) return true;
    writing_ = SetLock(fd_, F_WRLCK, 1, false);
    return writing_;
}

void TableLock::UnlockWrite() {
    if (!writing_) return;
    SetLock(fd_, F_UNLCK, 1, false);
    writing_ = false;
}

void TableLock::LockFiles(bool exclusive) {
    if (!SetLock(fd_, exclusive ? F_WRLCK : F_RDLCK, 2, true))
        throw Error(path_.string(), std::string("cannot lock: ") + std::strerror(errno));
}

void TableLock::UnlockFiles() { SetLock(fd_, F_UNLCK, 2, false); }

void TableLock::SetExclusive(bool exclusive) {
    if (SetLock(fd_, exclusive ? F_WRLCK : F_RDLCK, 0, false)) return;
    const int e = errno;
    if (e == EAGAIN || e == EACCES) throw Error(path_.string(), "the table is in use by another program", ErrorKind::Locked);
    throw Error(path_.string(), std::string("cannot lock: ") + std::strerror(e));
}

void TableLock::RemoveFile() { ::unlink(path_.c_str()); }

}  // namespace paradox
