/*
 * Runs test code in forked children. One part keeps a child inside a callback: a byte on one pipe
 * tells the parent that the child holds, and a byte or end of file on the other lets it go on,
 * after which its exit code is collected once. The other part runs a body while polling its memory
 * and time, killing it past either limit.
 */
#include "test_support/other_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <exception>

namespace testsupport {

OtherProcess::OtherProcess(const std::function<void(const std::function<void()>& whileHeld)>& hold) {
    int ready[2], release[2];
    if (pipe(ready) != 0) return;
    if (pipe(release) != 0) {
        close(ready[0]);
        close(ready[1]);
        return;
    }
    child_ = fork();
    if (child_ == 0) {
        close(ready[0]);
        close(release[1]);
        int code = 0;
        try {
            hold([&] {
                const char held = 1;
                (void)!write(ready[1], &held, 1);
                char c;
                (void)!read(release[0], &c, 1);
            });
        } catch (const std::exception& e) {
            std::fprintf(stderr, "other process: %s\n", e.what());
            code = 2;
        } catch (...) {
            code = 2;
        }
        _exit(code);
    }
    // With the parent's copy of the write end closed, a child that ends without reporting gives
    // end of file below instead of blocking the read forever.
    close(ready[1]);
    close(release[0]);
    toChild_ = release[1];
    if (child_ > 0) {
        char c = 0;
        holding_ = read(ready[0], &c, 1) == 1 && c == 1;
    }
    close(ready[0]);
}

int OtherProcess::Release() {
    if (toChild_ >= 0) {
        // Only a holding child waits for the word; writing to one that has ended raises SIGPIPE.
        const char go = 1;
        if (holding_) (void)!write(toChild_, &go, 1);
        close(toChild_);
        toChild_ = -1;
    }
    if (child_ > 0 && code_ < 0) {
        int status = 0;
        waitpid(child_, &status, 0);
        // A signal death maps above 100, so SIGKILL (9) gives 109; the stored code also keeps a
        // second call from waiting again.
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
    }
    return code_;
}

OtherProcess::~OtherProcess() { Release(); }

namespace {

long ResidentKb(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/statm").c_str(), "r");
    if (!f) return 0;
    long size = 0, resident = 0;
    const int n = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    // The second statm field counts pages: 300 pages of 4096 bytes give 1200 KB.
    return n == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

}  // namespace

int RunBounded(const std::function<int()>& body, long megabytes, int seconds) {
    const long start = ResidentKb(getpid());
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        int code = 2;
        try {
            code = body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
        // _exit does not flush stdio buffers, so the body's output would be lost without this.
        std::fflush(nullptr);
        _exit(code);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int result = 0;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) return result ? result : WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
        // Growth is measured against the parent's size before the fork: from 50000 KB with a limit
        // of 100, the child is killed above 152400 KB. The first limit hit sticks, and the loop
        // goes on until waitpid has reaped the child.
        if (result == 0 && ResidentKb(child) - start > megabytes * 1024) result = kOverMemory;
        if (result == 0 && std::chrono::steady_clock::now() > deadline) result = kOverTime;
        if (result != 0) kill(child, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace testsupport
