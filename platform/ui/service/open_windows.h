#pragma once
// The register of a program's open windows, by class name and (for the page previews) report
// key. The forms enter themselves when created and leave when freed; the logic only asks, so it
// needs no window to know whether one is open.
#include <string>
#include <vector>

namespace ui {

struct TOtevreneOkno {
    const void* Okno;
    std::string Trida;
    std::string ReportKey;
};
// Enters the window; one entered before is entered anew at the end.
void ZapisOkno(const void* okno, const std::string& trida, const std::string& reportKey = {});
void VymazOkno(const void* okno);
// In the order the windows were entered.
const std::vector<TOtevreneOkno>& OtevrenaOkna();
// A window of exactly that class name is open.
bool JeFormularOtevren(const std::string& ClassName);
// A page preview (class TFSestCanvas) of that report key is open.
bool JeNahledOtevren(const std::string& Key);

}  // namespace ui
