/*
 * Finds the directory of the shipped files and looks up names in it. A non-empty path kept in a
 * function-local static wins over the executable's location, and nothing else is cached, so
 * SetProgramDirectory shows in the next ProgramDirectory call.
 */
#include "code_tables/program_directory.h"

#include <system_error>

#include "code_tables/formula_support.h"

namespace code_tables {

namespace {
std::filesystem::path& Override() {
    static std::filesystem::path dir;
    return dir;
}
}  // namespace

std::filesystem::path ProgramDirectory() {
    if (!Override().empty()) return Override();
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

void SetProgramDirectory(const std::filesystem::path& directory) { Override() = directory; }

std::filesystem::path FindEntryIgnoringCase(const std::filesystem::path& directory,
                                            const std::string& name) {
    const auto exact = directory / name;
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) return exact;
    // Entries come in unspecified order, so of two names differing only in case either may be
    // returned; an unreadable directory sets ec and skips the loop.
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        if (EqualsIgnoringCaseAZ(it->path().filename().string(), name)) return it->path();
    }
    return exact;
}

}  // namespace code_tables
