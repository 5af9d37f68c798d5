/*
 * Gets Paradox directories ready for reading by probing for write access, deleting lock files that
 * nobody holds and reopening a connection read-only. The probe decides whether the connection also
 * needs a directory lock. Removing lock files is independent of both and works on three
 * directories derived from one path.
 */
#include "data_sources/paradox_locks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "framework/world/messages.h"
#include "platform/db/session.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"

namespace fs = std::filesystem;

bool LzeZapisovat(const std::string& misto) {
    const std::string test = misto + "testZapi.pok";
    try {
        {
            // The inner block ends the ini object before the file is looked for. Finding the file
            // on the disk is the proof, not the mere absence of an error.
            os::TIniFile ini(test);
            ini.WriteString("Test", "Zapis", "ano");
        }
        const auto zapsany = os::FindExisting(test);
        if (!zapsany) return false;
        std::error_code ec;
        fs::remove(*zapsany, ec);
        return true;
    } catch (...) {
        return false;
    }
}

namespace {

// Index of the last "\" or "/"; npos when there is none.
std::size_t PosledniOddelovac(const std::string& cesta) { return cesta.find_last_of("\\/"); }

void SmazNepouzivany(const fs::path& soubor) {
    // Opened for writing because a write lock needs a writable descriptor. A file that vanished
    // since it was found is passed over silently.
    const int fd = ::open(soubor.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            WarningLog().Add(TWarning{8, "Zámek \"" + soubor.string() + "\" nelze otevřít (" + std::strerror(errno) +
                                             "), zůstává."});
        return;
    }
    // An open-file lock conflicts with any other holder, this process's other descriptors too.
    struct flock fl{};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // Does not wait: a held lock fails at once. The file is removed while the descriptor is still
    // open, as closing it would release the lock.
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) {
        std::error_code ec;
        fs::remove(soubor, ec);
    } else {
        WarningLog().Add(TWarning{8, "Zámek \"" + soubor.string() + "\" používá jiný program, zůstává."});
    }
    ::close(fd);
}

}  // namespace

std::vector<std::string> AdresareZamkuParadoxu(const std::string& adresar) {
    // "C:\DATA\LHC" gives "C:\DATA\PHS" as the second directory; a path without a separator gives
    // "\PHS".
    const std::size_t posledni = PosledniOddelovac(adresar);
    const std::string rodic = posledni == std::string::npos ? std::string() : adresar.substr(0, posledni);
    return {adresar, rodic + "\\PHS", os::ApplicationDir() + "ciselnik"};
}

void SmazZamkyParadoxu(const std::string& adresar) {
    for (const auto& misto : AdresareZamkuParadoxu(adresar)) {
        const auto existujici = os::FindExisting(misto);
        std::error_code ec;
        if (!existujici || !fs::is_directory(*existujici, ec)) continue;
        for (const char* jmeno : {"Pdoxusrs.lck", "Paradox.lck"})
            if (const auto soubor = os::FindExisting((*existujici / jmeno).string())) SmazNepouzivany(*soubor);
    }
}

void NastavDatabaziJenProCteni(db::TDatabase& databaze) {
    databaze.ReadOnly = true;
    databaze.DriverName = "Standard";
    databaze.LoginPrompt = false;
    databaze.Close();
    databaze.ReadOnly = true;
    databaze.Open();
    std::string adresar = databaze.Directory();
    // The test file goes inside the directory, not beside it.
    if (!adresar.empty() && adresar.back() != '\\' && adresar.back() != '/') adresar += '/';
    // A writable directory needs no lock, so the connection stays as opened above.
    if (LzeZapisovat(adresar)) return;
    try {
        databaze.AcquirePersistentTableLock("PARADOX.DRO", "PARADOX");
    } catch (...) {
        // Without the lock the tables still open read-only.
    }
}
