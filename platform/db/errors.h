#pragma once
// Errors of the dataset layer. Callers catch EDatabaseError for any data failure and test
// the code of an EDBEngineError where they react to one kind (key violation, locked table).
#include <string>

#include "platform/rtl/convert.h"
#include "platform/rtl/exception.h"

namespace db {

class EDatabaseError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

enum class DbErrorCode {
    General,
    TableNotFound,
    FieldNotFound,
    KeyViolation,
    TableLocked,
    ReadOnly,
    NotSupported,
    SqlSyntax,
    InvalidValue,
    PasswordProtected,  // no password of the session opens the table
};

class EDBEngineError : public EDatabaseError {
public:
    EDBEngineError(DbErrorCode code, const std::string& message) : EDatabaseError(message), ErrorCode(code) {}
    DbErrorCode ErrorCode;
};

// A text that is not a number or date of the expected form (the run time's conversion error).
using EConvertError = rtl::EConvertError;

// Silent abort: a Before* handler raises it to stop the operation without a message.
class EAbort : public rtl::Exception {
public:
    EAbort() : rtl::Exception("Operation aborted") {}
};

[[noreturn]] void Abort();
[[noreturn]] void DatabaseError(const std::string& message);
[[noreturn]] void EngineError(DbErrorCode code, const std::string& message);

}  // namespace db
