#include "report/shell/report_helpers.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "forest_model/attribute_elements.h"
#include "forest_model/unit_sets.h"
#include "forest_model/stand_elements.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_state.h"

namespace fs = std::filesystem;

void HlaseniNeprovedenVypocet() { ui::ShowMessage("Dosud nebyl proveden výpočet !!!"); }

void NaplnNazvyKategorii() {
    if (!NazvyKategorii)
        NazvyKategorii = std::make_unique<std::vector<std::string>>();
    else
        NazvyKategorii->clear();
    const std::string odst = Nemecky ? " Abs." : " odst.";
    const std::string psm = Nemecky ? " bst." : " písm.";
    const std::string celkem = Nemecky ? "Gesamt" : "Celkem";
    auto& n = *NazvyKategorii;
    n.push_back(Nemecky ? "Wirtschaftswald" : "Les hospodářský");
    for (char c : {'a', 'b', 'c'}) n.push_back("§7" + odst + "1" + psm + c + ")");
    n.push_back(celkem);
    for (char c : {'a', 'b', 'c'}) n.push_back("§8" + odst + "1" + psm + c + ")");
    for (char c = 'a'; c <= 'h'; ++c) n.push_back("§8" + odst + "2" + psm + c + ")");
    n.push_back(celkem);
}

namespace {

template <class F>
void ProKategorie(TPorost* porost, F&& f) {
    TKategorie1MN* mn = porost ? porost->GetKategorie1MN() : nullptr;
    if (!mn) return;
    for (int i = 0; i < mn->GetCount(); ++i)
        if (auto* k = As<TKategorie1>(mn->GetElement(i)))
            if (!f(*k)) return;
}

}  // namespace

void HlavniKategoriePorostu(TPorost* Porost, std::string& Kategorie) {
    Kategorie.clear();
    bool prvni = true;
    ProKategorie(Porost, [&](TKategorie1& k) {
        const std::string kod = rtl::AnsiLowerCase(rtl::Trim(k.KATEGORIE));
        if (prvni) Kategorie = kod;
        prvni = false;
        if (rtl::Copy(kod, 1, 1) == "2") {
            Kategorie = kod;
            return false;
        }
        if (VerzeProBrodenvald && kod == "31c" && (Kategorie == "31a" || Kategorie == "31b")) Kategorie = kod;
        return true;
    });
}

bool MaPorostKategorii(const std::string& Kategorie, TPorost* Porost) {
    const std::string hledana = rtl::Trim(Kategorie);
    bool ma = false;
    ProKategorie(Porost, [&](TKategorie1& k) {
        ma = rtl::Trim(k.KATEGORIE) == hledana;
        return !ma;
    });
    return ma;
}

std::string ProgramTezebnichProcent(const std::string& cestaProgramu) {
    const auto lomitko = cestaProgramu.find_last_of("\\/");
    const std::string jmeno = lomitko == std::string::npos ? cestaProgramu : cestaProgramu.substr(lomitko + 1);
    return rtl::AnsiUpperCase(jmeno) == "DEXABO.EXE" ? "BELTORT" : "BELTOR";
}

void SpustTezebniProcenta() {
    std::error_code chyba;
    const fs::path program = fs::read_symlink("/proc/self/exe", chyba);
    const std::string jmeno = ProgramTezebnichProcent(program.string());
    const char* cesta = std::getenv("PATH");
    std::string zbytek = cesta ? cesta : "";
    for (;;) {
        const auto dvojtecka = zbytek.find(':');
        const std::string adresar = zbytek.substr(0, dvojtecka);
        if (!adresar.empty())
            if (const auto nalezeny = os::FindExisting(adresar + "/" + jmeno);
                nalezeny && fs::is_regular_file(*nalezeny, chyba)) {
                os::StartProcess(nalezeny->string(), {});
                return;
            }
        if (dvojtecka == std::string::npos) return;
        zbytek.erase(0, dvojtecka + 1);
    }
}
