#pragma once
// A table password for the tools, read from a file ("-" = standard input) so that it never
// stands on a command line that other users can list.
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace tools {

inline std::string ReadPasswordFile(const std::string& path) {
    std::string line;
    if (path == "-") {
        std::getline(std::cin, line);
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read the password file " + path);
        std::getline(in, line);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) throw std::runtime_error("the password file " + path + " holds no password");
    return line;
}

}  // namespace tools
