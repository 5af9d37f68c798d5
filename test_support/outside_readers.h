#pragma once
// The outside programs that read our documents back in the tests: Debian's own Python with
// python3-docx and python3-openpyxl, unrtf, LibreOffice headless. The set-up script installs
// them; where one is missing the test skips, unless QUIRA_REQUIRE_READERS=1 (CI), where it fails.
#include <filesystem>
#include <string>

namespace testsupport {

// Debian's Python, by its path: another python3 first on the PATH may lack the modules.
inline constexpr const char* kDebianPython = "/usr/bin/python3";

// "" when the reader is there, else why not (python modules: "docx", "openpyxl"; tools by name).
std::string MissingPythonModule(const std::string& module);
std::string MissingTool(const std::string& tool);
bool ReadersRequired();

// Runs a Python script (its text) with the arguments (already quoted for the shell); its
// standard output, or "" when it cannot run.
std::string RunPython(const std::string& script, const std::string& args);

// LibreOffice converts the file into outDir as the given type ("pdf", "xlsx"); the path of the
// new file, or empty when the conversion failed. Each call uses its own profile under outDir, so
// tests may run side by side.
std::filesystem::path ConvertWithLibreOffice(const std::filesystem::path& file, const std::string& type,
                                             const std::filesystem::path& outDir);

// Single quotes for the shell.
std::string ShellQuote(const std::string& s);

}  // namespace testsupport

// Skips the test when the reader is missing, or fails it when readers are required.
#define QUIRA_REQUIRE_READER(missing)                                                   \
    do {                                                                                \
        const std::string quira_missing_ = (missing);                                   \
        if (!quira_missing_.empty()) {                                                  \
            if (::testsupport::ReadersRequired()) FAIL() << "missing " << quira_missing_; \
            GTEST_SKIP() << "missing " << quira_missing_;                               \
        }                                                                               \
    } while (0)
