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
