#pragma once
// The programs' directory: where the files that ship beside the programs are found. It is the
// directory of the running executable unless set otherwise (tests point it at fixtures).
#include <filesystem>

namespace code_tables {

std::filesystem::path ProgramDirectory();
// An empty path goes back to the directory of the executable.
void SetProgramDirectory(const std::filesystem::path& directory);

// An existing entry of the directory whose name equals name without regard to the case of
// A..Z; the path as spelled when there is none (data files come from case-blind systems).
std::filesystem::path FindEntryIgnoringCase(const std::filesystem::path& directory,
                                            const std::string& name);

}  // namespace code_tables
