/*
 * Runs shell commands through popen and collects their standard output; the exit status is
 * dropped, so HaveTool judges by whether anything was printed.
 */
#include "test_support/shell_output.h"

#include <cstdio>

namespace testsupport {

std::string ShellOutput(const std::string& command) {
    std::string result;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) result += buf;
        pclose(p);
    }
    return result;
}

bool HaveTool(const std::string& tool) { return !ShellOutput("command -v " + tool + " 2>/dev/null").empty(); }

}  // namespace testsupport
