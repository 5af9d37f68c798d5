#pragma once
#include <string>

#include "platform/rtl/exception.h"

namespace paradox {

enum class ErrorKind {
    General,       // bad request or broken file
    Locked,        // another program holds the table
    KeyViolation,  // a second record with the same primary key
    Encrypted,     // a password-protected table opened without a matching password
    Changed,       // the record was changed or deleted by another program since it was read
};

// A fault in a table file or in a request to the engine; names the file and the fault.
class Error : public rtl::Exception {
public:
    Error(std::string file, std::string fault, ErrorKind kind = ErrorKind::General)
        : rtl::Exception(file.empty() ? fault : file + ": " + fault),
          File(std::move(file)), Fault(std::move(fault)), Kind(kind) {}
    std::string File;
    std::string Fault;
    ErrorKind Kind;
};

}  // namespace paradox
