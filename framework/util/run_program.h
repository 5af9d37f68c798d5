#pragma once
#include <string>

// Starts the program with the parameter as its one argument (none when empty). A name without a
// directory is taken from the program directory, never from the current one; a name ending in
// ".exe" also finds the file without that ending. The result identifies the started process,
// 0 when it could not be started; nothing is left to close.
int RunProgram(const std::string& program, const std::string& parameter);
