/*
 * Keeps one list of open windows for the whole program, in creation order and keyed by the
 * window's address. ZapisOkno and VymazOkno maintain it, the queries search it, and ZavriOkna
 * closes windows through their stored functions. The addresses are compared but never
 * dereferenced.
 */
#include "platform/ui/service/open_windows.h"

#include <algorithm>

namespace ui {

namespace {
// Created on first use, so it is ready even for a call made during static initialization.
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
    // Addresses are collected first because a close may change the list and invalidate iterators
    // into it.
    std::vector<const void*> vybrana;
    for (const auto& o : Okna())
        if (o.Zavri && vybrat(o)) vybrana.push_back(o.Okno);
    for (auto i = vybrana.rbegin(); i != vybrana.rend(); ++i) {
        // Looked up again: an earlier close may have freed this window with it.
        std::function<void()> zavri;
        for (const auto& o : Okna())
            if (o.Okno == *i) zavri = o.Zavri;
        // Runs a copy outside the search loop, since the close may remove its entry and the stored
        // function with it.
        if (zavri) zavri();
    }
}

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
