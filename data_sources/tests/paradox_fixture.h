#pragma once
// Small Paradox tables on disk for the source tests, and a run of a check in a child process
// that cannot write where its permissions say so (root drops to "nobody" there).
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/db/table.h"

namespace source_test {

// A table at Path with the fields (all strings of 20, or integers for names in Cela) and rows.
inline void Tabulka(const std::string& path, const std::vector<std::string>& pole,
                    const std::vector<std::vector<std::string>>& radky = {}) {
    db::TTable t;
    t.TableName = path;
    for (const auto& p : pole) t.FieldDefs.Add(p, db::ftString, 20);
    t.CreateTable();
    t.Open();
    for (const auto& r : radky) {
        t.Append();
        for (std::size_t i = 0; i < r.size(); ++i) t.Fields(static_cast<int>(i)).SetAsString(r[i]);
        t.Post();
    }
    t.Close();
}

// Taxation tables in Dir: OST_POZ.DB, LHC.DB (with LHC_PN_PRO when Novejsi) holding LhcKod,
// ETAZ.DB (with PODIL_ET when SPodilem).
inline void TaxacniTabulky(const std::string& dir, bool novejsi, bool sPodilem, const std::string& lhcKod = "123") {
    Tabulka(dir + "/OST_POZ.DB", {"OST"});
    std::vector<std::string> lhc = {"LHC_KOD", "LHC_NAZ"};
    if (novejsi) lhc.push_back("LHC_PN_PRO");
    Tabulka(dir + "/LHC.DB", lhc, {{lhcKod, "Les"}});
    std::vector<std::string> etaz = {"ETAZ"};
    if (sPodilem) etaz.push_back("PODIL_ET");
    Tabulka(dir + "/ETAZ.DB", etaz);
}

// Every entry of a folder with its size and modification time.
inline std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> Vypis(const std::string& dir) {
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> v;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        v[e.path().filename().string()] = {e.is_regular_file() ? e.file_size() : 0, e.last_write_time()};
    return v;
}

// Runs the check in a child without the right to write into folders of mode 0555 and answers
// its result (0 = all held); the child never returns into the test.
inline int BezPrav(const std::function<int()>& kontrola) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        ::_exit(kontrola());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// Folders from the root of Path down made passable for the unprivileged child.
inline void Pruchozi(const std::filesystem::path& path) {
    for (auto p = path; !p.empty() && p != p.root_path(); p = p.parent_path())
        std::filesystem::permissions(p, std::filesystem::perms::others_exec | std::filesystem::perms::others_read,
                                     std::filesystem::perm_options::add);
}

}  // namespace source_test
