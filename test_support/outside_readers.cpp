/*
 * Quotes arguments and builds the shell command lines for Python and LibreOffice, then runs them
 * through ShellOutput. That gives back text but no exit status, so the module probe judges by what
 * was printed and the conversion by whether its result file exists.
 */
#include "test_support/outside_readers.h"

#include <cstdlib>
#include <fstream>

#include "test_support/shell_output.h"

namespace testsupport {

namespace fs = std::filesystem;

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string MissingPythonModule(const std::string& module) {
    const std::string ok =
        ShellOutput(std::string(kDebianPython) + " -c " + ShellQuote("import " + module + "; print('ok')") + " 2>/dev/null");
    // Only the start is compared, since print adds a newline after ok.
    return ok.rfind("ok", 0) == 0 ? std::string() : "the Python module " + module + " of " + kDebianPython;
}

std::string MissingTool(const std::string& tool) { return HaveTool(tool) ? std::string() : tool; }

bool ReadersRequired() {
    const char* v = std::getenv("QUIRA_REQUIRE_READERS");
    return v && std::string(v) == "1";
}

std::string RunPython(const std::string& script, const std::string& args) {
    return ShellOutput(std::string(kDebianPython) + " -c " + ShellQuote(script) + " " + args + " 2>&1");
}

fs::path ConvertWithLibreOffice(const fs::path& file, const std::string& type, const fs::path& outDir) {
    fs::create_directories(outDir);
    const fs::path profile = fs::absolute(outDir / ".profile");
    const std::string cmd = "soffice -env:UserInstallation=file://" + profile.string() +
                            " --headless --norestore --convert-to " + type + " --outdir " +
                            ShellQuote(outDir.string()) + " " + ShellQuote(file.string()) + " >/dev/null 2>&1";
    ShellOutput(cmd);
    const fs::path result = outDir / (file.stem().string() + "." + type);
    return fs::exists(result) ? result : fs::path();
}

}  // namespace testsupport
