/*
 * Creates the temporary with mkstemp, fills it by name and has Commit put it in the target's
 * place. SaveFileAtomically runs that whole path on one stack object: reopen the temporary, write,
 * close, commit. Errors up to the rename go to Fail, which throws, and unwinding then runs the
 * destructor, which unlinks the temporary while done_ is still false.
 */
#include "platform/os/atomic_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/rtl/exception.h"

namespace os {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& target, int err) {
    throw rtl::Exception("Cannot save the file " + target.string() + ": " + std::strerror(err));
}

// Syncs a file or folder by name; 0 or the error number.
int SyncPath(const fs::path& p, int flags) {
    const int fd = ::open(p.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return errno;
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}

}  // namespace

// The absolute path keeps target and temporary in place if the working directory changes before
// Commit.
TAtomicSave::TAtomicSave(const fs::path& target) : target_(fs::absolute(target)) {
    std::string pattern = (target_.parent_path() / ("." + target_.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) Fail(target_, errno);
    ::fchmod(fd, 0644);
    ::close(fd);
    temp_ = pattern;
}

TAtomicSave::~TAtomicSave() {
    if (!done_) ::unlink(temp_.c_str());
}

void TAtomicSave::Commit() {
    if (done_) return;
    // Content must be on the disk before the rename, or a power loss could leave the new name on
    // incomplete data.
    if (const int err = SyncPath(temp_, O_RDONLY)) Fail(target_, err);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail(target_, errno);
    done_ = true;
    // The rename itself reaches the disk with the folder.
    SyncPath(target_.parent_path(), O_RDONLY | O_DIRECTORY);
}

void SaveFileAtomically(const fs::path& target, std::string_view bytes) {
    TAtomicSave save(target);
    const int fd = ::open(save.TempPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) Fail(save.Target(), errno);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop continues from where it stopped.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first because close may overwrite errno.
            const int err = errno;
            ::close(fd);
            Fail(save.Target(), err);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) Fail(save.Target(), errno);
    save.Commit();
}

}  // namespace os
