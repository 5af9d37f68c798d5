#pragma once
// Starting another program without waiting for it.
#include <string>
#include <vector>

namespace os {

// Starts the program file with the given arguments (no shell, no search path, no inherited
// descriptors beyond standard input, output and error). The new process is not our child, so
// nothing is left to reap or close. Returns its process id, or 0 when it could not be started.
int StartProcess(const std::string& program, const std::vector<std::string>& args);

}  // namespace os
