#pragma once
// Another program holding something (a lock, an open table) while the test acts.
//
//   testsupport::OtherProcess holder([&](const std::function<void()>& whileHeld) {
//       auto t = Table::Open(path, OpenMode::Exclusive);
//       whileHeld();  // the test runs now; the table stays open until Release()
//   });
//   ASSERT_TRUE(holder.Holding());
//   ...
//   EXPECT_EQ(holder.Release(), 0);
#include <sys/types.h>

#include <functional>

namespace testsupport {

class OtherProcess {
public:
    // Runs hold in a child process and waits until it calls whileHeld, or returns, or throws.
    explicit OtherProcess(const std::function<void(const std::function<void()>& whileHeld)>& hold);
    ~OtherProcess();
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    // True when the child reached whileHeld (false when hold threw or returned first).
    bool Holding() const { return holding_; }
    // Lets whileHeld return and waits for the child: 0 when hold then returned normally, 2 when
    // it threw, 100 + the signal when it was killed. A second call gives the same code.
    int Release();

private:
    pid_t child_ = -1;
    int toChild_ = -1;
    bool holding_ = false;
    int code_ = -1;
};

// Runs body in a child process whose resident memory may grow by at most `megabytes` over what
// it had at the start, for at most `seconds`: body's result (0 to 99), 2 when it threw,
// kOverMemory or kOverTime when it was stopped for going beyond a bound.
constexpr int kOverMemory = -1, kOverTime = -2;
int RunBounded(const std::function<int()>& body, long megabytes, int seconds);

}  // namespace testsupport
