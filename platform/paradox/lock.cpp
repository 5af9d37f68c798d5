#include "platform/paradox/lock.h"

#include <fcntl.h>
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

std::unique_ptr<TableLock> TableLock::Acquire(const std::filesystem::path& table, bool exclusive) {
    std::filesystem::path path = table;
    path += ".lck";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EACCES || errno == EROFS || errno == EPERM) return nullptr;
        throw Error(table.string(), std::string("cannot make its lock file: ") + std::strerror(errno));
    }
    if (!SetLock(fd, exclusive ? F_WRLCK : F_RDLCK, 0, false)) {
        int e = errno;
        ::close(fd);
        if (e == EAGAIN || e == EACCES)
            throw Error(table.string(), exclusive ? "the table is in use by another program"
                                                  : "the table is open exclusively by another program",
                        ErrorKind::Locked);
        throw Error(table.string(), std::string("cannot lock: ") + std::strerror(e));
    }
    return std::unique_ptr<TableLock>(new TableLock(fd, path));
}

TableLock::~TableLock() { ::close(fd_); }

void TableLock::LockWrite() {
    if (writing_) return;
    if (!SetLock(fd_, F_WRLCK, 1, true)) throw Error(path_.string(), std::string("cannot lock for writing: ") + std::strerror(errno));
    writing_ = true;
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

void TableLock::RemoveFile() { ::unlink(path_.c_str()); }

}  // namespace paradox
