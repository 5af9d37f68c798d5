#pragma once
// The program's directory and paths relative to it. Paths are texts in the stored spelling
// ("\" or "/" separators); the operating-system layer resolves them.
#include <string>
#include <string_view>

// Directory of the running program file, with a trailing separator.
std::string ApplicationDir();
// False for a text containing ":", beginning with two backslashes or beginning with "/".
bool IsRelativePath(std::string_view path);
// ApplicationDir for an empty name, ApplicationDir + name for a relative one, else the name.
std::string ExpandPath(std::string_view name);
std::string WindowsDirectory();
// Appends a backslash to the variable unless it already ends with a separator; "\" for an
// empty path. Returns the path.
std::string IncludeTrailingBackslash(std::string& path);
