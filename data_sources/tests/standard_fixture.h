#pragma once
// Small exchange files of the forest data standard for tests: the texts are given in UTF-8 and
// written in code page 852, every line ending in CR LF; ';' separates values, '|' several values
// in one value.
#include <string>
#include <vector>

#include "platform/rtl/code_page.h"

namespace standard_test {

using Radky = std::vector<std::vector<std::string>>;

inline std::string Cp852(const std::string& text) { return rtl::EncodeText(rtl::kCodePage852, text); }

// A data file (PP.FST, BZL.FST, JP.FST, LHC.FST, Maj.FST) announcing as many rows as it holds.
inline std::string DataFst(const std::vector<std::string>& sloupce, const Radky& radky) {
    std::string f = ";\r\n|\r\n" + std::to_string(sloupce.size()) + "\r\n";
    for (const auto& s : sloupce) f += s + "\r\n";
    f += std::to_string(radky.size()) + "\r\n";
    for (const auto& r : radky) {
        std::string radek;
        for (std::size_t i = 0; i < r.size(); ++i) radek += (i ? ";" : "") + r[i];
        f += Cp852(radek) + "\r\n";
    }
    return f;
}

// A code-list file (Cis_051.FST ...).
inline std::string CiselnikFst(const std::string& jmeno, const std::vector<std::string>& sloupce, const Radky& radky) {
    std::string f = jmeno + "\r\n" + std::to_string(sloupce.size()) + "\r\n";
    for (const auto& s : sloupce) f += s + "\r\n";
    f += ";\r\n" + std::to_string(radky.size()) + "\r\n";
    for (const auto& r : radky) {
        std::string radek;
        for (std::size_t i = 0; i < r.size(); ++i) radek += (i ? ";" : "") + r[i];
        f += Cp852(radek) + "\r\n";
    }
    return f;
}

}  // namespace standard_test
