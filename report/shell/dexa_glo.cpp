/*
 * Prepares the report program's directories, switches and databases, and tidies up at exit.
 * NastavProstredi works as a chain: the program directory leads to qdl.ini, which names the data
 * directory; its Tabulky subfolder holds Dexa.ini, and the PHS folder beside it holds phs.ini. The
 * paths found go into the shared report state and then into the three databases. FormDestroy later
 * uses the Tabulky path to find the files it deletes.
 */
#include "report/shell/dexa_glo.h"

#include <filesystem>
#include <system_error>

#include "data_sources/forest_unit.h"
#include "data_sources/program_paths.h"
#include "forest_model/lhc.h"
#include "platform/gfx/printer.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace fs = std::filesystem;

TFDexaGlo* FDexaGlo = nullptr;

const char* const kPracovniSoubory[18] = {
    "Dexa.InI",    "Tabulka1.db", "Tabulka2.db", "Tabulka3.db", "Tabdeta3.db",  "Tabulka4.db",
    "Tabulka5.db", "Tabulka6.db", "TabVycho.db", "Tabulkae.db", "Tabploch.db",  "Tabplosu.db",
    "Tbmeldr1.db", "Tbduvto.db",  "TbHolina.db", "Tbzaldre.db", "Tbgenkl.db",   "Tbgenkl.px",
};

// The path is a static handed out by reference, so an assignment through it holds for later calls
// of NastavProstredi.
std::string& CiselnikDisku() {
    static std::string cesta = "\\JVQ\\Ciselnik";
    return cesta;
}

namespace {

bool JeOddelovac(char c) { return c == '\\' || c == '/' || c == ':'; }

// A directory and nothing else (a link to one is not taken).
bool JeJenAdresar(const std::string& cesta) {
    const auto nalezena = os::FindExisting(cesta);
    std::error_code chyba;
    // symlink_status looks at the link itself, not its target, and with chyba passed a file system
    // error gives false instead of an exception.
    return nalezena && fs::is_directory(fs::symlink_status(*nalezena, chyba));
}

void NastavCestu(db::TDatabase& databaze, const std::string& cesta) {
    // Cleared first, so that a repeated set-up leaves a single PATH entry.
    databaze.Params.Clear();
    databaze.Params.Add("PATH=" + cesta);
}

}  // namespace

bool TFDexaGlo::TPrinterSetupDialog::Execute() const { return gfx::Printer().SetupDialog(); }

TFDexaGlo::TFDexaGlo() { FDexaGlo = this; }

TFDexaGlo::~TFDexaGlo() {
    // If another instance was created later, the pointer is already its own and stays.
    if (FDexaGlo == this) FDexaGlo = nullptr;
}

void TFDexaGlo::FormCreate() {
    NazvyKategorii.reset();
    LesniCelek = nullptr;
    LadiciSeznamOddeleni = std::make_unique<std::vector<std::string>>();
}

bool TFDexaGlo::NastavProstredi() {
    db::Session().AddPassword(db::Session().PasswordSettings.Second);
    AdresarProgramu = os::ApplicationDir();
    if (!AdresarProgramu.empty() && !JeOddelovac(AdresarProgramu.back())) AdresarProgramu += "\\";
    SouborNapovedy = AdresarProgramu + "Dexa.chm";

    bool vysledek = true;
    {
        const os::TIniFile qdl(AdresarProgramu + "qdl.ini");
        AdresarDat = AdresarZIni(qdl.ReadString("Database", "Data", ""));
        AdresarCiselniku.clear();
        if (const std::string c = qdl.ReadString("Database", "TCiselnik", ""); !c.empty())
            AdresarCiselniku = AdresarZIni(c);
    }
    // The last match wins: the Ciselnik folder beside the program overrides CiselnikDisku, which
    // overrides TCiselnik from qdl.ini.
    if (JeJenAdresar(CiselnikDisku())) AdresarCiselniku = CiselnikDisku();
    if (os::DirectoryExists(AdresarProgramu + "Ciselnik")) AdresarCiselniku = AdresarProgramu + "Ciselnik";
    if (AdresarCiselniku.empty()) {
        // No return here: the remaining paths, switches and databases are still set up, and false
        // is reported at the end.
        vysledek = false;
        ui::ShowMessage("Chybí adresář číselníků !  " + AdresarCiselniku);
    }
    VerzeProBrodenvald = false;
    OdvozTezbyZHS = false;

    // The parent: up to the last separator before the last character.
    std::size_t konec = std::string::npos;
    // Leaving out the last character makes a closing separator harmless: "D:\Les\Data\" gives
    // konec 6, so rodic is "D:\Les\" and AdresarPHS "D:\Les\PHS". An empty AdresarDat skips the
    // loop and ends in the message below.
    for (std::size_t i = 0; i + 1 < AdresarDat.size(); ++i)
        if (JeOddelovac(AdresarDat[i])) konec = i;
    // Emptied before the early returns, so a failed repeat call cannot leave the previous run's
    // folders in place.
    AdresarTabulek.clear();
    AdresarPHS.clear();
    if (konec == std::string::npos) {
        ui::ShowMessage("Chybně nastavený adresář s daty: " + AdresarDat);
        return false;
    }
    const std::string rodic = AdresarDat.substr(0, konec + 1);
    std::string tabulky = AdresarDat;
    if (!JeOddelovac(tabulky.back()) || tabulky.back() == ':') tabulky += "\\";
    tabulky += "Tabulky";
    if (!ZajistiAdresar(tabulky)) {
        ui::ShowMessage("Nelze vytvořit adresář " + tabulky);
        return false;
    }
    // Set only once the folder is ensured; FormDestroy takes a non-empty value as leave to delete
    // there.
    AdresarTabulek = tabulky + "\\";
    AdresarPHS = rodic + "PHS";
    {
        const os::TIniFile phs(AdresarPHS + "\\phs.ini");
        VerzeProBrodenvald = phs.ReadString("ObecneParametry", "VerzeProBrodenvald", "") == "ANO";
        OdvozTezbyZHS = phs.ReadString("ObecneParametry", "ODVOZ_TEZzHS", "") == "ANO";
    }
    {
        const os::TIniFile dexa(AdresarTabulek + "Dexa.ini");
        // Case and outer blanks do not count here, and any other value leaves Nemecky as it was,
        // whereas the three options below are set either way by an exact match.
        if (rtl::Trim(rtl::AnsiLowerCase(dexa.ReadString("Sestavy", "Jazyk", ""))) == "nemecky") Nemecky = true;
        FNastVyp.CB32eInd.Checked = dexa.ReadString("Vypoctene LHC", "Etat_32e", "") == "induktivni";
        FNastVyp.CB32gInd.Checked = dexa.ReadString("Vypoctene LHC", "Etat_32g", "") == "induktivni";
        FNastVyp.CBPtOInd.Checked = dexa.ReadString("Vypoctene LHC", "Etat_PtO", "") == "induktivni";
    }
    // On a repeated call a database may still be open on the old directory, so it is closed before
    // its PATH changes.
    for (auto* d : {&DBCiselnik, &DBPracovni, &DBPHS})
        if (d->Connected()) d->Close();
    NastavCestu(DBCiselnik, AdresarCiselniku);
    NastavCestu(DBPracovni, AdresarTabulek);
    NastavCestu(DBPHS, AdresarPHS);
    return vysledek;
}

void TFDexaGlo::NastavOsnovu() {
    if (LesniCelek) LesniCelek->GetLHC()->SetLHO(JeOsnova ? "A" : "N");
}

void TFDexaGlo::FormDestroy() {
    // Closed ahead of the deletion, as Windows can refuse to remove a file that is still open.
    DBCiselnik.Close();
    DBPracovni.Close();
    DBPHS.Close();
    // Without a Tabulky folder a bare name would reach the current directory.
    if (ZrusitPracovniSoubory && !AdresarTabulek.empty())
        for (const char* soubor : kPracovniSoubory)
            if (const auto nalezeny = os::FindExisting(AdresarTabulek + soubor)) {
                std::error_code chyba;
                fs::remove(*nalezeny, chyba);
            }
    LadiciSeznamOddeleni.reset();
}
