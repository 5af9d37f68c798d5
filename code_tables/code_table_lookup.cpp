#include "code_tables/code_table_lookup.h"

#include "platform/db/table.h"
#include "platform/rtl/strings.h"

namespace {

std::string Porovnatelny(const std::string& text, bool rozlisovatVelikost) {
    return rozlisovatVelikost ? text : rtl::AnsiUpperCase(text);
}

}  // namespace

void TextZCiselniku(db::TTable* tabulka, const std::string& klic, const std::string& kod, std::string& vysledek,
                    bool rozlisovatVelikost, const std::string& vysledne) {
    if (!tabulka) {
        vysledek = "*zz1*" + kod;
        return;
    }
    if (!tabulka->Active()) tabulka->Open();
    std::string krok = "i1";
    try {
        const std::string hledany = Porovnatelny(kod, rozlisovatVelikost);
        krok = "i2";
        db::TField& pole = tabulka->FieldByName(klic);
        krok = "i3";
        tabulka->First();
        krok = "i4";
        for (; !tabulka->Eof(); tabulka->Next()) {
            if (Porovnatelny(pole.AsString(), rozlisovatVelikost) != hledany) continue;
            krok = "i5";
            vysledek = tabulka->FieldByName(vysledne).AsString();
            return;
        }
        vysledek = "*zz2*" + kod;
    } catch (const std::exception&) {
        vysledek = krok + "*zz3*" + kod;
    }
}

std::string TextZCiselniku(db::TTable* tabulka, const std::string& klic, const std::string& kod,
                           const std::string& vysledne, bool rozlisovatVelikost) {
    std::string vysledek;
    TextZCiselniku(tabulka, klic, kod, vysledek, rozlisovatVelikost, vysledne);
    return vysledek;
}

bool KodJeVCiselniku(db::TTable& tabulka, const std::string& pole, const std::string& kod, bool proPrazdny,
                     bool rozlisovatVelikost) {
    if (kod.empty()) return proPrazdny;
    if (!tabulka.Active()) tabulka.Open();
    db::TField& f = tabulka.FieldByName(pole);
    const std::string hledany = Porovnatelny(kod, rozlisovatVelikost);
    for (tabulka.First(); !tabulka.Eof(); tabulka.Next())
        if (Porovnatelny(f.AsString(), rozlisovatVelikost) == hledany) return true;
    return false;
}
