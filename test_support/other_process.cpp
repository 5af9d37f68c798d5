#include "test_support/other_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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
        // A child that never reached whileHeld has gone: writing to it would raise SIGPIPE here.
        const char go = 1;
        if (holding_) (void)!write(toChild_, &go, 1);
        close(toChild_);
        toChild_ = -1;
    }
    if (child_ > 0 && code_ < 0) {
        int status = 0;
        waitpid(child_, &status, 0);
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
    }
    return code_;
}

OtherProcess::~OtherProcess() { Release(); }

}  // namespace testsupport
