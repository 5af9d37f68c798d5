/*
 * Ties stored result tables to the unit they were computed for. For reading, a prefix's four keys
 * come out of Dexa.ini into a TSpoctenyCelek, which is compared with the loaded unit and can then
 * be copied into the report state. For writing, the same report state values are paired with their
 * key names and handed back to the caller. Both directions build key names from one array of
 * suffixes.
 */
#include "report/shell/computed_record.h"

#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/rtl/strings.h"
#include "report/shell/report_state.h"

namespace {

const char* const kTabulkyPred[] = {"A1", "A2", "A3"};
const char* const kTabulkyPo[] = {"A4", "A5", "A6", "PlT", "VYCH"};
// Index i here belongs to hodnoty[i] in CtiSpoctenyCelek and lhc[i] in ZaznamSpoctenehoCelku, so
// the three orders change together.
const char* const kPoleLHC[] = {"_LHC_KOD", "_LHC_NAZ", "_LHC_OD", "_LHC_DO"};
// Paired by index with a1 in ZaznamSpoctenehoCelku.
const char* const kPoleA1[] = {"A1_TypDat", "A1_LES_URAD", "A1_LES_OBL", "A1_LES_URAD1", "A1_LES_OBL1", "A1_LES_URAD2"};

bool Shodne(const std::string& a, const std::string& b) { return rtl::Trim(a) == rtl::Trim(b); }

}  // namespace

TSpoctenyCelek CtiSpoctenyCelek(const std::string& prefix) {
    const os::TIniFile ini(AdresarTabulek + "Dexa.ini");
    TSpoctenyCelek z;
    std::string* hodnoty[] = {&z.Kod, &z.Nazev, &z.PlatnostOd, &z.PlatnostDo};
    z.Uplny = true;
    for (int i = 0; i < 4; ++i) {
        const std::string klic = prefix + kPoleLHC[i];
        // A key that exists with an empty value still counts as present. One missing key leaves
        // Uplny false, yet the loop goes on, so the other values are still read.
        z.Uplny = z.Uplny && ini.ValueExists(kSekceSpoctenehoCelku, klic);
        *hodnoty[i] = ini.ReadString(kSekceSpoctenehoCelku, klic, "");
    }
    return z;
}

bool JeSpoctena(const std::string& prefix, const std::string& TableFile, TSpoctenyCelek* Zaznam) {
    const TSpoctenyCelek z = CtiSpoctenyCelek(prefix);
    if (Zaznam) *Zaznam = z;
    // Both sides trimmed: a unit whose name carries a blank still matches its own run.
    return !AdresarTabulek.empty() && os::FileExists(AdresarTabulek + TableFile) && z.Uplny && Shodne(KodLHC, z.Kod) &&
           Shodne(NazevLHC, z.Nazev) && Shodne(PlatnostOd, z.PlatnostOd) && Shodne(PlatnostDo, z.PlatnostDo);
}

void PrevezmiSpoctenyCelek(const TSpoctenyCelek& z) {
    SpoctenyKodLHC = z.Kod;
    SpoctenyNazevLHC = z.Nazev;
    SpoctenaPlatnostOd = z.PlatnostOd;
    SpoctenaPlatnostDo = z.PlatnostDo;
}

bool JeSpoctenaSVybernymLesem(const std::string& prefix, const std::string& TableFile) {
    TSpoctenyCelek z;
    const bool spoctena = JeSpoctena(prefix, TableFile, &z);
    PrevezmiSpoctenyCelek(z);
    // The key carries no prefix, so one note serves every table of the run.
    JeVybernyLes = os::TIniFile(AdresarTabulek + "Dexa.ini").ReadString(kSekceSpoctenehoCelku, "Vyberny_Les", "") == "Ano";
    return spoctena;
}

std::vector<std::pair<std::string, std::string>> ZaznamSpoctenehoCelku() {
    const std::string lhc[] = {SpoctenyKodLHC, SpoctenyNazevLHC, SpoctenaPlatnostOd, SpoctenaPlatnostDo};
    const std::string a1[] = {SpoctenyTypDat,     SpoctenyLesniUrad,    SpoctenaLesniOblast,
                              SpoctenyLesniUrad1, SpoctenaLesniOblast1, SpoctenyLesniUrad2};
    std::vector<std::pair<std::string, std::string>> klice;
    auto tabulka = [&](const std::string& t) {
        for (int i = 0; i < 4; ++i) klice.emplace_back(t + kPoleLHC[i], lhc[i]);
    };
    // "A1" goes first by itself because its six extra keys must follow its own four; the loop
    // below then skips it. In all: 4 + 6, 8 for "A2" and "A3", 1 for "Vyberny_Les" and 20 from
    // kTabulkyPo, 39 pairs.
    tabulka("A1");
    for (int i = 0; i < 6; ++i) klice.emplace_back(kPoleA1[i], a1[i]);
    for (const char* t : kTabulkyPred)
        if (std::string(t) != "A1") tabulka(t);
    klice.emplace_back("Vyberny_Les", JeVybernyLes ? "Ano" : "Ne");
    for (const char* t : kTabulkyPo) tabulka(t);
    return klice;
}
