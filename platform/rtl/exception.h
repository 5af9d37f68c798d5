#pragma once
// Base of every exception the system raises; carries the text shown to the user.
#include <stdexcept>
#include <string>

namespace rtl {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message), Message(message) {}
    std::string Message;
};

}  // namespace rtl

namespace rtl {

// Ends the program at once, where it cannot go on (a cancelled choice of its data). It is not
// an Exception, so that handlers of ordinary failures let it pass; the programs' main blocks
// turn it into their exit with ExitCode.
class EProgramExit : public std::exception {
public:
    explicit EProgramExit(int exitCode = 0) : ExitCode(exitCode) {}
    const char* what() const noexcept override { return "program exit"; }
    int ExitCode;
};

}  // namespace rtl
