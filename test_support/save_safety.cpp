/*
 * Forks a child to run the save, so that the kill or the dropped rights do not touch the test
 * process. KillWhileSaving polls the folder for the temporary file and reads the outcome from the
 * wait status; FailureInReadOnlyFolder gets the exception's text back through a pipe. The child
 * leaves by _exit, which skips the exit handlers and stream buffers inherited from the parent.
 */
#include "test_support/save_safety.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <thread>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

bool TemporaryExists(const fs::path& target) {
    // For a target a.db the prefix is .a.db., which .a.db.x1 matches; a folder that cannot be
    // opened counts as holding no temporary.
    const std::string prefix = "." + target.filename().string() + ".";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(target.parent_path(), ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}

}  // namespace

bool KillWhileSaving(const fs::path& target, const std::function<void()>& save) {
    const pid_t child = fork();
    if (child == 0) {
        try {
            save();
        } catch (...) {
        }
        _exit(0);
    }
    if (child < 0) return false;
    bool caught = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        if (TemporaryExists(target)) {
            caught = kill(child, SIGKILL) == 0;
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    int status = 0;
    waitpid(child, &status, 0);
    // kill also succeeds on a child that has exited but was not yet waited for, so the status must
    // show that a signal ended it.
    return caught && WIFSIGNALED(status);
}

std::string FailureInReadOnlyFolder(const fs::path& folder, const std::function<void()>& save) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    int pipeFds[2];
    std::string message = "<no child>";
    if (pipe(pipeFds) == 0) {
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            // The group goes first, because after setuid the process no longer has the right to
            // change it.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
            std::string text = "<no exception>";
            try {
                save();
            } catch (const std::exception& e) {
                text = e.what();
            }
            (void)!write(pipeFds[1], text.data(), text.size());
            _exit(0);
        }
        // While the parent held its own write end open, read would never reach the end of the
        // data.
        close(pipeFds[1]);
        if (child > 0) {
            message.clear();
            char buf[512];
            for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) message.append(buf, static_cast<size_t>(n));
            waitpid(child, nullptr, 0);
        }
        close(pipeFds[0]);
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    return message;
}

}  // namespace testsupport
