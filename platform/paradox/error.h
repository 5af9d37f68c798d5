#pragma once
#include <string>

#include "platform/rtl/exception.h"

namespace paradox {

// A fault in a table file or in a request to the engine; names the file and the fault.
class Error : public rtl::Exception {
public:
    Error(std::string file, std::string fault)
        : rtl::Exception(file.empty() ? fault : file + ": " + fault),
          File(std::move(file)), Fault(std::move(fault)) {}
    std::string File;
    std::string Fault;
};

}  // namespace paradox
