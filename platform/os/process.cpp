#include "platform/os/process.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace os {
namespace {

bool ReadAll(int fd, void* buf, size_t len) {
    auto* p = static_cast<char*>(buf);
    while (len > 0) {
        ssize_t n = read(fd, p, len);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

void WriteAll(int fd, const void* buf, size_t len) {
    const auto* p = static_cast<const char*>(buf);
    while (len > 0) {
        ssize_t n = write(fd, p, len);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        len -= static_cast<size_t>(n);
    }
}

}  // namespace

int StartProcess(const std::string& program, const std::vector<std::string>& args) {
    if (program.empty() || access(program.c_str(), X_OK) != 0) return 0;
    // Everything the children need is prepared before fork: only async-signal-safe calls after.
    std::vector<std::string> store;
    store.push_back(program);
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : store) argv.push_back(s.data());
    argv.push_back(nullptr);

    int pidPipe[2], execPipe[2];
    if (pipe2(pidPipe, O_CLOEXEC) != 0) return 0;
    if (pipe2(execPipe, O_CLOEXEC) != 0) {
        close(pidPipe[0]);
        close(pidPipe[1]);
        return 0;
    }
    pid_t middle = fork();
    if (middle == 0) {
        // The middle process starts the program and leaves at once, so the program is
        // adopted by the system and never becomes a zombie of ours.
        pid_t child = fork();
        if (child == 0) {
            syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC);
            execv(argv[0], argv.data());
            int err = errno;
            WriteAll(execPipe[1], &err, sizeof err);
            _exit(127);
        }
        WriteAll(pidPipe[1], &child, sizeof child);
        _exit(0);
    }
    close(pidPipe[1]);
    close(execPipe[1]);
    int result = 0;
    if (middle > 0) {
        pid_t child = 0;
        bool gotPid = ReadAll(pidPipe[0], &child, sizeof child);
        int status = 0;
        while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
        }
        int err = 0;
        // End of file without an error number means the exec succeeded.
        bool execFailed = ReadAll(execPipe[0], &err, sizeof err);
        if (gotPid && child > 0 && !execFailed) result = child;
    }
    close(pidPipe[0]);
    close(execPipe[0]);
    return result;
}

}  // namespace os
