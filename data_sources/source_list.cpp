/*
 * Asks for a data source directory, looks after the short list of recent ones, and copies files
 * and tables between a source and the program directory. The directory questions all end in
 * ZeptejSeNaAdresar, which calls the installed chooser or, while there is none, the UI service.
 * ZkopirujTabulkuKProgramu and VratTabulkuOdProgramu are a pair: the first brings a table and its
 * companions beside the program, the second takes them back, and both find the files through
 * SouboryTabulky.
 */
#include "data_sources/source_list.h"

#include <fnmatch.h>

#include <cstdlib>
#include <filesystem>

#include "framework/registry/class_registry.h"
#include "platform/os/paths.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace fs = std::filesystem;

namespace {

// The one shared chooser lives in a function-local static, built at the first call. It is returned
// by reference so that NastavVyhledavacAdresare can exchange it in place.
TVyhledavacAdresare& Vyhledavac() {
    static TVyhledavacAdresare vyhledavac;
    return vyhledavac;
}

// Without the dialog: the UI service's directory choice.
std::string VyberSluzbou(const TDotazNaAdresar& dotaz) {
    // Only the caption and the start reach the UI service; the layout, the mask and the two button
    // flags have no effect on this way. A cancelled choice becomes the fixed text, so "ALIAS" is
    // not produced here.
    const auto adresar = ui::SelectDirectory(dotaz.caption, PocatecniAdresar(dotaz.start));
    return adresar ? *adresar : std::string(NicSeNevybralo);
}

}  // namespace

TVyhledavacAdresare NastavVyhledavacAdresare(TVyhledavacAdresare vyhledavac) {
    // After the swap the parameter holds the former chooser. Passing the returned value in again
    // later puts it back.
    std::swap(Vyhledavac(), vyhledavac);
    return vyhledavac;
}

std::string ZeptejSeNaAdresar(const TDotazNaAdresar& dotaz) {
    // An empty std::function tests as false, which is how "no chooser installed" is recognised.
    return Vyhledavac() ? Vyhledavac()(dotaz) : VyberSluzbou(dotaz);
}

void VyhledejAdresar(bool sNovymAdresarem, const std::string& start, const std::string& caption,
                     std::string& vysledek, int rozvrzeni, bool sAliasem, const std::string& maska) {
    vysledek = ZeptejSeNaAdresar({sNovymAdresarem, start, caption, rozvrzeni, sAliasem, maska});
}

void VyhledejAdresarDB(bool sNovymAdresarem, const std::string& start, const std::string& caption,
                       std::string& vysledek, int rozvrzeni) {
    VyhledejAdresar(sNovymAdresarem, start, caption, vysledek, rozvrzeni, false, "*.DB");
}

void VyhledejAdresarBezAliasu(const std::string& start, const std::string& caption, const std::string& maska,
                              std::string& vysledek, int rozvrzeni) {
    VyhledejAdresar(false, start, caption, vysledek, rozvrzeni, false, maska);
}

bool OdpovidaMasce(const std::string& jmeno, const std::string& maska) {
    // fnmatch takes the dot in "*.*" literally and would refuse a name such as "README", while a
    // Windows mask accepts it, so the masks for everything are answered first.
    if (maska == "*.*" || maska == "*") return true;
    return ::fnmatch(maska.c_str(), jmeno.c_str(), FNM_CASEFOLD) == 0;
}

std::string VychoziAdresarVyhledavani() {
    const std::string c = os::DriveRoot('C');
    // Both tests are needed: the root must be known and must also exist as a directory, else the
    // home folder is tried.
    if (!c.empty() && os::DirectoryExists(c)) return c;
    const char* home = std::getenv("HOME");
    // HOME that is unset or empty falls through to the root directory, so the result is never
    // empty.
    return home && *home ? home : "/";
}

std::string PocatecniAdresar(const std::string& start) {
    // A blank start goes straight to the default, and so does one that names a file. Otherwise the
    // path as FindExisting gives it is returned, not the text passed in.
    if (!rtl::Trim(start).empty())
        if (auto existujici = os::FindExisting(start); existujici && fs::is_directory(*existujici))
            return existujici->string();
    return VychoziAdresarVyhledavani();
}

// ---- recent sources ----

// An entry never chosen (offered on the first start) has no time of its own.
std::string TZdroje::GetSDateTime() { return MDateTime == 0 ? std::string() : rtl::DateTimeToStr(MDateTime); }

// ZaznamZdroje looks entries up by the texts "ZDROJ_ADR" and "DateTimeJakoMinusFloat", so these
// published names must stay in step with it.
void TZdroje::Publish(TPublisher<TZdroje>& p) {
    p.Prop("LHC_KOD", &TZdroje::LHC_KOD);
    p.Prop("LHC_NAZ", &TZdroje::LHC_NAZ);
    p.Prop("ZDROJ_ADR", &TZdroje::ZDROJ_ADR);
    p.Prop("MDateTime", &TZdroje::MDateTime);
    // This and the next property are worked out from MDateTime, so they are marked as not stored.
    p.Prop("SDateTime", &TZdroje::GetSDateTime).Stored(false);
    p.Prop("DateTimeJakoMinusFloat", &TZdroje::GetDateTimeJakoMinusFloat).Stored(false);
}

std::string SouborZdroju() { return os::ApplicationDir() + "ZdrojeAdr.Qrm"; }

TZdroje* ZaznamZdroje(TZdrojeMN& zdroje, const std::string& adresar) {
    TZdroje* zaznam = nullptr;
    if (zdroje.ExistujePrvekSHodnotou("ZDROJ_ADR", adresar))
        zaznam = As<TZdroje>(zdroje.PrvekPodleHodnotyProperty("ZDROJ_ADR", adresar));
    if (!zaznam) {
        if (zdroje.GetPocetPrvku() < TZdrojeMN::MaxPocet) {
            // The name continues the count: with three entries present the new one is "Zdroje 4".
            // The new element is then picked up as the current one of the set.
            zdroje.SetNovyPrvekVzdy(std::string("Zdroje ") + std::to_string(zdroje.GetCount() + 1));
            zaznam = zdroje.Aktualni<TZdroje>();
        } else {
            // The times are negated, so the maximum is the oldest: 45000 and 45010 become -45000
            // and -45010, and -45000 wins. An entry never chosen has time 0, which is larger than
            // both, so it is replaced first.
            zaznam = As<TZdroje>(zdroje.PrvekSMaxHodnotouProperty("DateTimeJakoMinusFloat"));
        }
        // Only the directory is written. A reused entry keeps its former code, name and time until
        // the caller changes them.
        if (zaznam) zaznam->ZDROJ_ADR = adresar;
    }
    return zaznam;
}

// ---- file copies ----

void ZkopirujSoubory(const std::string& zdroj, const std::string& cil) {
    const auto od = os::FindExisting(zdroj);
    const fs::path kam = os::ResolvePath(cil);
    // A missing source or an unresolvable target ends the copying quietly.
    if (!od || kam.empty()) return;
    std::error_code ec;
    // With an error code given, a directory that cannot be opened yields an end iterator, and the
    // loop runs zero times.
    for (const auto& e : fs::directory_iterator(*od, ec)) {
        std::error_code ec2;
        if (e.is_regular_file(ec2))
            fs::copy_file(e.path(), kam / e.path().filename(), fs::copy_options::overwrite_existing, ec2);
    }
}

std::vector<fs::path> SouboryTabulky(const fs::path& tabulka) {
    std::vector<fs::path> soubory;
    const std::string jmeno = tabulka.stem().string();
    std::error_code ec;
    // A bare name such as "les.db" has an empty parent path, so the current directory is searched
    // instead.
    for (const auto& e : fs::directory_iterator(tabulka.parent_path().empty() ? fs::path(".") : tabulka.parent_path(), ec)) {
        std::error_code ec2;
        if (!e.is_regular_file(ec2)) continue;
        const fs::path p = e.path();
        const std::string pripona = rtl::UpperCase(p.extension().string());
        // For "LES.DB" the files "les.px" and "LES.X01" belong to the table, "LES2.DB" does not. A
        // file without an ending is left out.
        if (!os::SameName(p.stem().string(), jmeno) || pripona.empty()) continue;
        // The last test matches a beginning, so ".NEW" and ".NEW1" are both skipped.
        if (pripona == ".LCK" || pripona == ".CMT" || pripona.find(".NEW") == 0) continue;
        soubory.push_back(p);
    }
    return soubory;
}

namespace {

// The copy's name of a table file: the bare name with the file's own ending, ".db" for the
// table itself.
fs::path JmenoKopie(const fs::path& adresar, const std::string& jmeno, const fs::path& soubor) {
    const std::string pripona = rtl::UpperCase(soubor.extension().string());
    return adresar / (jmeno + (pripona == ".DB" ? std::string(".db") : soubor.extension().string()));
}

}  // namespace

void ZkopirujTabulkuKProgramu(const std::string& tabulka, std::string& kopie) {
    const fs::path program = os::ApplicationDir();
    const fs::path puvodni = os::ResolvePath(tabulka);
    const std::string jmeno = puvodni.stem().string();
    // Set before any copying, so the caller gets the path even when no file was found or copied.
    kopie = (program / (jmeno + ".db")).string();
    for (const auto& soubor : SouboryTabulky(puvodni)) {
        std::error_code ec;
        fs::copy_file(soubor, JmenoKopie(program, jmeno, soubor), fs::copy_options::overwrite_existing, ec);
    }
}

void VratTabulkuOdProgramu(const std::string& tabulka) {
    const fs::path puvodni = os::ResolvePath(tabulka);
    const fs::path program = os::ApplicationDir();
    const std::string jmeno = puvodni.stem().string();
    // The list is complete before the loop starts, so removing copies does not disturb a running
    // directory search.
    for (const auto& kopie : SouboryTabulky(program / (jmeno + ".db"))) {
        const std::string pripona = rtl::UpperCase(kopie.extension().string());
        // Back under the spelling the table's own file has, else the copy's.
        fs::path cil = puvodni.parent_path() / (puvodni.stem().string() + kopie.extension().string());
        if (pripona == ".DB") cil = puvodni;
        // Where file names are case-sensitive, writing "les.px" beside an existing "LES.PX" would
        // leave two index files, so the existing one is the target.
        for (const auto& existujici : SouboryTabulky(puvodni))
            if (os::SameName(existujici.extension().string(), kopie.extension().string())) cil = existujici;
        std::error_code ec;
        // A copy is deleted only after it was written back; when the copying fails, it stays in
        // the program directory.
        if (fs::copy_file(kopie, cil, fs::copy_options::overwrite_existing, ec)) fs::remove(kopie, ec);
    }
}

void RegisterSourceListClasses() {
    // The initialiser of a static runs once, so repeated calls do not register the classes again.
    static const bool done = [] {
        RegisterElementClass<TZdroje>();
        RegisterElementClass<TZdrojeMN>();
        return true;
    }();
    (void)done;
}
