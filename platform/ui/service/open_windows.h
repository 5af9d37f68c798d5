#pragma once
// The register of a program's open windows, by class name and (for the page previews) report
// key, each window that others may close with its close. The forms enter themselves when created
// and leave when freed; the logic asks, and closes through the register, so it needs no window
// to know whether one is open.
#include <functional>
#include <string>
#include <vector>

namespace ui {

struct TOtevreneOkno {
    const void* Okno;
    std::string Trida;
    std::string ReportKey;
    std::function<void()> Zavri;  // empty: not closed through the register
};
// Enters the window, or enters it anew in its place; a re-entry without a close keeps the one
// it had.
void ZapisOkno(const void* okno, const std::string& trida, const std::string& reportKey = {},
               std::function<void()> zavri = {});
void VymazOkno(const void* okno);
// In the order the windows were created.
const std::vector<TOtevreneOkno>& OtevrenaOkna();
// Closes, the newest first, every window with a close that the predicate takes; one that a close
// frees leaves the register as it goes.
void ZavriOkna(const std::function<bool(const TOtevreneOkno&)>& vybrat);
// A window of exactly that class name is open.
bool JeFormularOtevren(const std::string& ClassName);
// A page preview (class TFSestCanvas) of that report key is open.
bool JeNahledOtevren(const std::string& Key);

}  // namespace ui
