#pragma once
// What a shell command writes to its standard output, for tests that check files with outside
// tools (pdfinfo, pdftoppm).
#include <string>

namespace testsupport {

// Empty when the command cannot be started.
std::string ShellOutput(const std::string& command);
// The tool is on the search path.
bool HaveTool(const std::string& tool);

}  // namespace testsupport
