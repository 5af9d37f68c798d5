// The item lists of the data standard on the root (forest_unit.h).
#include "data_sources/forest_unit.h"

#include "framework/tools/small_tools.h"
#include "platform/os/paths.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace {

// Decides only whether the user is told: with either value the caller gets a null list.
enum class TBezTabulek { Zprava, Nic };

// One row per list: jmeno becomes the element's name in the unit, sekce is the ini section its
// items are read from.
struct TSeznamStandardu {
    const char* jmeno;
    const char* sekce;
    // What a unit not read from the taxation tables gets.
    TBezTabulek jinak;
};

// In the order of the root's fields; 0 is the export list, whose file is chosen apart.
const TSeznamStandardu kSeznamy[9] = {
        {"SeznamExportStandard", "PolozkyStandardu_ExportDoStandardu", TBezTabulek::Zprava},
        {"SeznamStandardPP_FST", "PolozkyStandarduPP_FST", TBezTabulek::Zprava},
        {"SeznamStandardBZL_FST", "PolozkyStandarduBZL_FST", TBezTabulek::Nic},
        {"SeznamStandardJP_FST", "PolozkyStandarduJP_FST", TBezTabulek::Zprava},
        {"SeznamStandardOST_FST", "PolozkyStandarduOST_FST", TBezTabulek::Zprava},
        {"SeznamStandardLHC_FST", "PolozkyStandarduLHC_FST", TBezTabulek::Zprava},
        {"SeznamStandardCPP_FST", "PolozkyStandarduCPP_FST", TBezTabulek::Nic},
        {"SeznamStandardCPB_FST", "PolozkyStandarduCPB_FST", TBezTabulek::Nic},
        {"SeznamStandardCPJ_FST", "PolozkyStandarduCPJ_FST", TBezTabulek::Nic},
};

}  // namespace

// Makes a list on first request and afterwards finds it by the reference number kept in
// seznamyStandardu_. poradi indexes both that array and kSeznamy unchecked, so it must be 0 to 8.
// For example, 3 reads section PolozkyStandarduJP_FST and names the result SeznamStandardJP_FST.
TLesniStringListElement* TLesniCelek::SeznamStandardu(int poradi) {
    if (auto* seznam = As<TLesniStringListElement>(ObjectOfReferenceNumber(seznamyStandardu_[poradi]))) return seznam;
    const TSeznamStandardu& s = kSeznamy[poradi];
    // Tested only when no list is held yet, so one already made is returned whatever JakBylNacten
    // says. The null result is not remembered: a Zprava list shows its message again at each
    // request.
    if (JakBylNacten != "Vym97-Paradox" && JakBylNacten != "Vym98-Paradox") {
        if (s.jinak == TBezTabulek::Zprava) ui::ShowMessage("Nevím jak byl načten lesní celek.");
        return nullptr;
    }
    const std::string soubor = poradi == 0 ? SouborSeznamuExportu() : AdrStandardIniFile;
    TLesniStringListElement* seznam = nullptr;
    // seznam is still null here; the call sets it through its argument, and the naming below
    // relies on that.
    NactiSekciIni(seznam, soubor, s.sekce);
    seznam->SetName(s.jmeno);
    SetNextElement(seznam);
    seznamyStandardu_[poradi] = ReferenceNumberOf(seznam);
    return seznam;
}

// The first match wins: UnivExp.ini beside the program, then the unit's own ini file if
// NazyvaQvtIni accepts its name, then PHS.INI. With UnivExp.ini present, AdrStandardIniFile is
// left unchanged.
std::string TLesniCelek::SouborSeznamuExportu() {
    const std::string univerzalni = os::ApplicationDir() + "UnivExp.ini";
    if (os::FileExists(univerzalni)) return univerzalni;
    // Stored upper-cased as the lists always had it; the file is still found, names on disk
    // being matched without regard to case.
    AdrStandardIniFile = rtl::AnsiUpperCase(AdrStandardIniFile);
    if (NazyvaQvtIni(AdrStandardIniFile)) return AdrStandardIniFile;
    return GetPHSNazev() + "\\PHS.INI";
}

// The numbers in these getters are row positions in kSeznamy, so reordering the table means
// changing them too. Callers must be ready for null.
TLesniStringListElement* TLesniCelek::GetSeznamExportStandard() { return SeznamStandardu(0); }
TLesniStringListElement* TLesniCelek::GetSeznamStandardPP_FST() { return SeznamStandardu(1); }
TLesniStringListElement* TLesniCelek::GetSeznamStandardBZL_FST() { return SeznamStandardu(2); }
TLesniStringListElement* TLesniCelek::GetSeznamStandardJP_FST() { return SeznamStandardu(3); }
TLesniStringListElement* TLesniCelek::GetSeznamStandardOST_FST() { return SeznamStandardu(4); }
TLesniStringListElement* TLesniCelek::GetSeznamStandardLHC_FST() { return SeznamStandardu(5); }
TLesniStringListElement* TLesniCelek::GetSeznamStandardCPP_FST() { return SeznamStandardu(6); }
TLesniStringListElement* TLesniCelek::GetSeznamStandardCPB_FST() { return SeznamStandardu(7); }
TLesniStringListElement* TLesniCelek::GetSeznamStandardCPJ_FST() { return SeznamStandardu(8); }
