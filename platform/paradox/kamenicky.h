#pragma once
// Code page 867 (Kamenický), common on Czech tables; the C library has no converter for it.
#include <string>
#include <string_view>

namespace paradox {

std::string DecodeKamenicky(std::string_view bytes);
// Characters the code page cannot hold become '?'.
std::string EncodeKamenicky(std::string_view utf8);

}  // namespace paradox
