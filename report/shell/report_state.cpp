#include "report/shell/report_state.h"

#include <algorithm>

TLesniCelek* LesniCelek = nullptr;
std::string AdresarProgramu, AdresarDat, AdresarTabulek, AdresarCiselniku, AdresarPHS, SouborNapovedy;
std::string KodLHC, NazevLHC, PlatnostOd, PlatnostDo;
bool JeOsnova = false;
std::string TextVerze;
bool Nemecky = false;
bool VerzeProBrodenvald = false;
bool OdvozTezbyZHS = false;
bool ZrusitPracovniSoubory = false;
bool PlochovaTabulkaVymery = true;
bool DoExcelu = false, DoRTF = false, VyclenitSouse = false;
bool PocitatSKurou = false;
bool HromadnyTiskOK = false;
double ZakladniTloustkaCary = 0;
std::unique_ptr<std::vector<std::string>> NazvyKategorii;
std::unique_ptr<std::vector<std::string>> LadiciSeznamOddeleni;
std::string SpoctenyKodLHC, SpoctenyNazevLHC, SpoctenaPlatnostOd, SpoctenaPlatnostDo;
std::string SpoctenyTypDat, SpoctenyLesniUrad, SpoctenyLesniUrad1, SpoctenyLesniUrad2;
std::string SpoctenaLesniOblast, SpoctenaLesniOblast1;
bool JeVybernyLes = false;
bool VypocetBezi = false;
bool Zrusit = false;
std::string DatetimeName;
int RadkuNaStranceA3 = 38;
TNastaveniVypoctu FNastVyp;

void ObnovStavSestav() {
    LesniCelek = nullptr;
    for (auto* s : {&AdresarProgramu, &AdresarDat, &AdresarTabulek, &AdresarCiselniku, &AdresarPHS, &SouborNapovedy,
                    &KodLHC, &NazevLHC, &PlatnostOd, &PlatnostDo, &TextVerze, &SpoctenyKodLHC, &SpoctenyNazevLHC,
                    &SpoctenaPlatnostOd, &SpoctenaPlatnostDo, &SpoctenyTypDat, &SpoctenyLesniUrad,
                    &SpoctenyLesniUrad1, &SpoctenyLesniUrad2, &SpoctenaLesniOblast, &SpoctenaLesniOblast1,
                    &DatetimeName})
        s->clear();
    for (auto* b : {&JeOsnova, &Nemecky, &VerzeProBrodenvald, &OdvozTezbyZHS, &ZrusitPracovniSoubory, &DoExcelu,
                    &DoRTF, &VyclenitSouse, &PocitatSKurou, &HromadnyTiskOK, &JeVybernyLes, &VypocetBezi, &Zrusit})
        *b = false;
    PlochovaTabulkaVymery = true;
    ZakladniTloustkaCary = 0;
    NazvyKategorii.reset();
    LadiciSeznamOddeleni.reset();
    RadkuNaStranceA3 = 38;
    FNastVyp = TNastaveniVypoctu{};
}

namespace {
std::vector<TOtevreneOkno>& Okna() {
    static std::vector<TOtevreneOkno> okna;
    return okna;
}
}  // namespace

void ZapisOkno(const void* okno, const std::string& trida, const std::string& reportKey,
               std::function<void()> zavri) {
    auto& okna = Okna();
    // A window entered again keeps its place in the creation order.
    for (auto& o : okna)
        if (o.Okno == okno) {
            o.Trida = trida;
            o.ReportKey = reportKey;
            if (zavri) o.Zavri = std::move(zavri);
            return;
        }
    okna.push_back({okno, trida, reportKey, std::move(zavri)});
}

void VymazOkno(const void* okno) {
    auto& okna = Okna();
    okna.erase(std::remove_if(okna.begin(), okna.end(), [&](const TOtevreneOkno& o) { return o.Okno == okno; }),
               okna.end());
}

const std::vector<TOtevreneOkno>& OtevrenaOkna() { return Okna(); }

void ZavriOkna(const std::function<bool(const TOtevreneOkno&)>& vybrat) {
    std::vector<const void*> vybrana;
    for (const auto& o : Okna())
        if (o.Zavri && vybrat(o)) vybrana.push_back(o.Okno);
    for (auto i = vybrana.rbegin(); i != vybrana.rend(); ++i) {
        // Looked up again: an earlier close may have freed this window with it.
        std::function<void()> zavri;
        for (const auto& o : Okna())
            if (o.Okno == *i) zavri = o.Zavri;
        if (zavri) zavri();
    }
}

bool JeProhlizecVysledku(const TOtevreneOkno& okno) { return static_cast<bool>(okno.Zavri); }
