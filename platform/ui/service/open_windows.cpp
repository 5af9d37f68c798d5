#include "platform/ui/service/open_windows.h"

#include <algorithm>

namespace ui {

namespace {
std::vector<TOtevreneOkno>& Okna() {
    static std::vector<TOtevreneOkno> okna;
    return okna;
}
}  // namespace

void ZapisOkno(const void* okno, const std::string& trida, const std::string& reportKey) {
    VymazOkno(okno);
    Okna().push_back({okno, trida, reportKey});
}

void VymazOkno(const void* okno) {
    auto& okna = Okna();
    okna.erase(std::remove_if(okna.begin(), okna.end(), [&](const TOtevreneOkno& o) { return o.Okno == okno; }),
               okna.end());
}

const std::vector<TOtevreneOkno>& OtevrenaOkna() { return Okna(); }

bool JeFormularOtevren(const std::string& ClassName) {
    for (const auto& o : OtevrenaOkna())
        if (o.Trida == ClassName) return true;
    return false;
}

bool JeNahledOtevren(const std::string& Key) {
    for (const auto& o : OtevrenaOkna())
        if (o.Trida == "TFSestCanvas" && o.ReportKey == Key) return true;
    return false;
}

}  // namespace ui
