/*
 * Turns a chosen directory or source text into a source kind. VyberZdrojDat normalises the text,
 * starts from kind 7 and passes one kind variable through the recognisers for old files, standard
 * files and taxation tables, in that order. Each overwrites it only on finding its own files, so
 * the last match wins. Recognition also has side effects: it can set the unit's code or standard
 * directory, change the working directory and open tables under the name Db_zk. A usable choice is
 * kept in the unit and in qdl.ini.
 */
#include "data_sources/source_choice.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "data_sources/forest_unit.h"
#include "data_sources/paradox_locks.h"
#include "data_sources/source_list.h"
#include "data_sources/standard_files.h"
#include "forest_model/lhc.h"
#include "framework/values/type_elements.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

namespace fs = std::filesystem;

bool ZdrojUzVybran = false;

std::string SouborQdlIni() { return os::ApplicationDir() + "qdl.ini"; }

std::string UpravenyAdresarZdroje(const std::string& adresar) {
    std::string a = rtl::Trim(adresar);
    // "C:\data\" becomes "C:\data", while "C:\" stays whole because "C:" alone would mean the
    // drive's current directory. A lone "\" fails the size test and stays too.
    if (a.size() > 1 && (a.back() == '\\' || a.back() == '/')) {
        const std::string bez = a.substr(0, a.size() - 1);
        const bool jenDisk = bez.size() == 2 && bez[1] == ':';
        if (!jenDisk) a = bez;
    }
    return a;
}

namespace {

bool JenCisliceTrim(const std::string& text) { return JenCislice(rtl::Trim(text)); }

std::optional<fs::path> ExistujiciAdresar(const std::string& adresar) {
    auto p = os::FindExisting(adresar);
    // With the error code, a failed directory test gives no result instead of an exception.
    std::error_code ec;
    if (p && fs::is_directory(*p, ec)) return p;
    return std::nullopt;
}

bool SouborVAdresari(const std::string& adresar, const std::string& jmeno) {
    return ExistujiciAdresar(adresar) && os::FileExists(adresar + "\\" + jmeno);
}

// The first line of a text file; an unreadable file raises.
std::string PrvniRadek(const std::string& soubor) {
    const auto p = os::FindExisting(soubor);
    std::ifstream f;
    // Binary mode keeps the carriage return of a CR LF line end on every platform, hence the cut
    // below. An empty file gives an empty text and does not raise.
    if (p) f.open(*p, std::ios::binary);
    if (!p || !f) throw rtl::Exception("Soubor \"" + soubor + "\" nelze číst.");
    std::string radek;
    std::getline(f, radek);
    if (!radek.empty() && radek.back() == '\r') radek.pop_back();
    return radek;
}

// Kind 0 when the directory holds old LHP 160 files; the unit of the first file becomes the
// unit's code, and every file of another unit shows one message.
void RozpoznejLHP160(TLesniCelek& celek, const std::string& adresar, std::uint8_t& druh) {
    const auto soubory = SouboryLHP160(adresar);
    if (soubory.empty()) return;
    druh = 0;
    // Unit numbers are compared as text, so "012" and "12" count as two different units.
    const std::string prvni = soubory.front().lhc;
    celek.GetLHC()->LHC_KOD = RetezecNaCele(prvni);
    for (const auto& s : soubory)
        if (s.lhc != prvni)
            ui::ShowMessage("V adresáři " + adresar + "jsou data lhc č." + prvni + " i lhc č." + s.lhc +
                            ". Načítám pouze lhc č." + prvni + " .");
}

// Without PP.FST the kind stays as it was. A header without the item POR means kind 3; with it,
// the first line of KATALOG.FST decides between 8 ("2000") and 4, so that file is needed only in
// this case.
void RozpoznejStandard(TLesniCelek& celek, const std::string& adresar, std::uint8_t& druh) {
    if (!SouborVAdresari(adresar, "PP.FST")) return;
    bool sPOR = false;
    {
        TPrenasecZeStandarduData jp(adresar + "\\JP.FST");
        sPOR = jp.GetNosicHlavicka()->FindItem("POR") != nullptr;
    }
    if (sPOR)
        druh = rtl::Trim(PrvniRadek(adresar + "\\KATALOG.FST")) == "2000" ? 8 : 4;
    else
        druh = 3;
    celek.AdresarStandardu = adresar;
}

bool MaSloupec(db::TTable& t, const std::string& sloupec) { return t.FindField(sloupec) != nullptr; }

// Kinds 1 and 2 from the taxation tables, read through a read-only connection "Db_zk"; the
// chosen path reaches the engine only as the database's directory.
bool RozpoznejParadox(TLesniCelek& celek, const std::string& adresar, bool tolerovatStareTabulky, std::uint8_t& druh) {
    // The result tells whether taxation tables were found, not whether they are usable: tables
    // refused below still return true, with kind 7.
    if (!SouborVAdresari(adresar, "OST_POZ.DB")) return false;
    if (const auto program = os::FindExisting(os::ApplicationDir())) {
        std::error_code ec;
        // This changes the working directory of the whole process and is not undone afterwards; a
        // failure lands in ec and is ignored.
        fs::current_path(*program, ec);
    }
    auto& session = db::Session();
    session.RemovePassword(session.PasswordSettings.First);
    session.AddPassword(session.PasswordSettings.First);

    // The tables below reach this connection by its name. It is declared before them and so
    // outlives them.
    auto databaze = std::make_unique<db::TDatabase>("Db_zk", adresar);
    // The write test goes inside the directory.
    if (LzeZapisovat(adresar + "/")) {
        // Deleting lock files needs write access, so it belongs to this branch, and it comes
        // before the engine opens the directory.
        SmazZamkyParadoxu(adresar);
        databaze->ReadOnly = true;
        databaze->DriverName = "Standard";
        databaze->LoginPrompt = false;
        databaze->Close();
        databaze->Open();
    } else {
        NastavDatabaziJenProCteni(*databaze);
    }
    {
        db::TTable lhc;
        lhc.DatabaseName = "Db_zk";
        lhc.TableName = "LHC.DB";
        lhc.ReadOnly = true;
        lhc.Open();
        // The column LHC_PN_PRO alone separates newer tables (2) from older ones (1).
        druh = MaSloupec(lhc, "LHC_PN_PRO") ? 2 : 1;
        lhc.First();
        celek.GetLHC()->LHC_KOD = lhc.IsEmpty() ? 0 : RetezecNaCele(lhc.FieldByName("LHC_KOD").AsString());
    }
    {
        db::TTable etaz;
        etaz.DatabaseName = "Db_zk";
        etaz.TableName = "ETAZ.DB";
        etaz.ReadOnly = true;
        etaz.Open();
        // This overrides the kind set from LHC.DB, so a directory first taken as 1 or 2 can still
        // end as 7. The unit's code has been stored by then.
        if (!MaSloupec(etaz, "PODIL_ET") && !tolerovatStareTabulky) {
            ui::ShowMessage("Data nejsou kompatibilní s vym2011.");
            druh = 7;
            ui::RequestTerminate();
        }
    }
    return true;
}

}  // namespace

std::vector<TSouborLHP160> SouboryLHP160(const std::string& adresar) {
    std::vector<TSouborLHP160> soubory;
    const auto dir = ExistujiciAdresar(adresar);
    if (!dir) return soubory;
    std::vector<std::string> jmena;
    std::error_code ec;
    // A directory that cannot be opened yields an end iterator through ec, and the list stays
    // empty.
    for (const auto& e : fs::directory_iterator(*dir, ec)) {
        const std::string jmeno = e.path().filename().string();
        if (OdpovidaMasce(jmeno, "*.*V")) jmena.push_back(jmeno);
    }
    // Directory order is unspecified; sorting makes the first file, which decides the unit's code,
    // the same on each run.
    std::sort(jmena.begin(), jmena.end());
    for (const auto& jmeno : jmena) {
        const std::size_t tecka = jmeno.find('.');
        const std::string lhc = jmeno.substr(0, tecka);
        // The length leaves out the dot and the final V: in "123.05V" the dot is at 3 and the size
        // is 7, so 7 - 3 - 2 = 2 characters give "05". In "12.3.4V" the part is "3.4", which is
        // not all digits, and the file is passed over.
        const std::string cislo = jmeno.substr(tecka + 1, jmeno.size() - tecka - 2);
        if (JenCisliceTrim(lhc) && JenCisliceTrim(cislo)) soubory.push_back({jmeno, rtl::Trim(lhc)});
    }
    return soubory;
}

void TLesniCelek::VyberZdrojDat(bool sNovymAdresarem, const std::string& adresar, bool zapsatManagerNE,
                                bool tolerovatStareTabulky) {
    os::TIniFile ini(SouborQdlIni());
    std::string zvoleny = adresar;
    if (zvoleny.empty())
        VyhledejAdresar(sNovymAdresarem, ini.ReadString("DATABASE", "DATA_OBECNE", "C:"), "Obecné hledání", zvoleny, 2,
                        true, "*.*");
    zvoleny = UpravenyAdresarZdroje(zvoleny);

    // Kinds 5 and 9 are recognised from the text itself; the recognisers below still run on it and
    // would replace the kind if they found their files.
    std::uint8_t druh = 7;
    if (zvoleny == VyberAlias) druh = 5;
    if (zvoleny.find("QVT-Oracle") != std::string::npos) druh = 9;
    RozpoznejLHP160(*this, zvoleny, druh);
    RozpoznejStandard(*this, zvoleny, druh);
    const bool paradox = RozpoznejParadox(*this, zvoleny, tolerovatStareTabulky, druh);
    ZdrojDat = druh;
    // The second test is needed because refused old tables also report true; they must neither
    // switch off the question for the directory nor set the flag.
    if (paradox && druh != 7) {
        if (zapsatManagerNE)
            ini.WriteString("DATABASE", "MANAGER", "NE");
        else
            ZdrojUzVybran = true;
    }
    // An unusable choice leaves the remembered directory alone, so the next chooser starts from
    // the last good one.
    if (druh != 7) {
        ini.WriteString("DATABASE", "DATA_OBECNE", zvoleny);
        adresarObecnychDatLHP = zvoleny;
    }
    // Other kinds leave DATA as it was, still naming the last taxation directory.
    if (druh == 1 || druh == 2) ini.WriteString("DATABASE", "DATA", "PATH=" + zvoleny);
}
