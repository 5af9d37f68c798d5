#include "data_sources/program_paths.h"

#include <filesystem>
#include <system_error>

#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace fs = std::filesystem;

namespace {

bool JeOddelovac(char c) { return c == '\\' || c == '/'; }

}  // namespace

// The first "PATH=" (in any case) taken out. The path keeps its case: on this system it is
// part of the name, and the files are found whatever case the path is written in.
std::string AdresarZIni(const std::string& hodnota) {
    std::string s = hodnota;
    if (const auto p = rtl::UpperCase(s).find("PATH="); p != std::string::npos) s.erase(p, 5);
    return s;
}

bool ZajistiAdresar(const std::string& cesta) {
    if (cesta.empty()) return false;
    if (os::DirectoryExists(cesta)) return true;
    const fs::path cil = os::ResolvePath(cesta);
    std::error_code chyba;
    return !cil.empty() && fs::create_directory(cil, chyba) && !chyba;
}

std::string SlozkaTabulek(const std::string& adresarDat) {
    std::string s = adresarDat;
    if (s.empty() || !JeOddelovac(s.back())) s += "\\";
    return s + "Tabulky";
}

bool ZajistiTabulky(TCestyProgramu& cesty) {
    const std::string slozka = SlozkaTabulek(cesty.AdresarDat);
    // An empty data directory names no folder: "\Tabulky" would land at the root.
    cesty.TabulkyPripraveny = !rtl::Trim(cesty.AdresarDat).empty() && ZajistiAdresar(slozka);
    if (!cesty.TabulkyPripraveny) ui::ShowMessage("Nelze vytvořit adresář " + slozka);
    return cesty.TabulkyPripraveny;
}

bool NastavCesty(TCestyProgramu& cesty) {
    cesty.AdresarProgramu = os::ApplicationDir();
    if (cesty.AdresarProgramu.empty() || !JeOddelovac(cesty.AdresarProgramu.back())) cesty.AdresarProgramu += "\\";
    const os::TIniFile qdl(cesty.AdresarProgramu + "qdl.ini");
    cesty.AdresarDat = AdresarZIni(qdl.ReadString("Database", "Data", ""));
    cesty.AdresarTabulek = SlozkaTabulek(cesty.AdresarDat) + "\\";
    return ZajistiTabulky(cesty);
}
