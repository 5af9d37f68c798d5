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

bool JeProhlizecVysledku(const TOtevreneOkno& okno) { return static_cast<bool>(okno.Zavri); }
