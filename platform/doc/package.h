#pragma once
// The parts of a zip package (.docx, .xlsx) read into memory and written back.
//
// Reading checks what an outside file could do to us: at most 4,096 parts, none above 256 MB
// unpacked and 1 GB in all; a name with "..", a leading "/" or "\" is refused. Failures raise
// rtl::Exception naming the file. Writing goes through os::TAtomicSave: a process killed while
// writing leaves the old file or none; the parts are written in their order, compressed.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace doc {

using TPackage = std::vector<std::pair<std::string, std::string>>;  // part name, bytes

TPackage ReadPackage(const std::filesystem::path& path);
void WritePackage(const std::filesystem::path& path, const TPackage& parts);

// The part of that name, or nullptr.
std::string* FindPart(TPackage& parts, const std::string& name);
const std::string* FindPart(const TPackage& parts, const std::string& name);

}  // namespace doc
