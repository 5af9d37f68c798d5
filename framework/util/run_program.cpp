/*
 * Finds a program file, trying the program directory for bare names, and starts it with at most
 * one argument.
 */
#include "framework/util/run_program.h"

#include "framework/util/app_paths.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/rtl/strings.h"

int RunProgram(const std::string& program, const std::string& parameter) {
    if (program.empty()) return 0;
    std::string name = program;
    if (name.find_first_of("/\\:") == std::string::npos) name = ApplicationDir() + name;
    auto found = os::FindExisting(name);
    // "tool.exe" is tried as "tool" only after the full name was not found.
    if (!found && name.size() > 4 && rtl::SameText(name.substr(name.size() - 4), ".exe"))
        found = os::FindExisting(name.substr(0, name.size() - 4));
    if (!found) return 0;
    std::vector<std::string> args;
    // Passed as one argument, even with spaces in it.
    if (!parameter.empty()) args.push_back(parameter);
    return os::StartProcess(found->string(), args);
}
