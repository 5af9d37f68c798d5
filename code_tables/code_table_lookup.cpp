#include "code_tables/code_table_lookup.h"

#include "code_tables/sequential_find.h"
#include "platform/db/dataset.h"

namespace {

// A finder from the first record over the opened table.
struct THledaniOdZacatku {
    db::TDataSource zdroj;
    TKSekvenFind hledac;
    THledaniOdZacatku(db::TDataSet& tabulka, const std::string& pole) {
        if (!tabulka.Active()) tabulka.Open();
        zdroj.SetDataSet(&tabulka);
        hledac.DataSource = &zdroj;
        hledac.DataField = pole;
        hledac.FindStyle = TFindStyle::FromTop;
    }
};

}  // namespace

void TextZCiselniku(db::TDataSet* tabulka, const std::string& klic, const std::string& kod, const std::string& vysledne,
                    bool rozlisovatVelikost, std::string& vysledek) {
    vysledek = "**" + kod;
    if (!tabulka) {
        vysledek = "*zz1*" + kod;
        return;
    }
    THledaniOdZacatku hledani(*tabulka, klic);
    std::string krok = "i1";
    try {
        if (hledani.hledac.Find(kod, rozlisovatVelikost)) {
            krok = "i2";
            vysledek = tabulka->FieldByName(vysledne).AsString();
            krok = "i3";
        } else {
            krok = "i4";
            vysledek = "*zz2*" + kod;
            krok = "i5";
        }
    } catch (const std::exception&) {
        vysledek = krok + "*zz3*" + kod;
    }
}

std::string TextZCiselniku(db::TDataSet* tabulka, const std::string& klic, const std::string& kod,
                           const std::string& vysledne, bool rozlisovatVelikost) {
    std::string vysledek;
    TextZCiselniku(tabulka, klic, kod, vysledne, rozlisovatVelikost, vysledek);
    return vysledek;
}

bool KodJeVCiselniku(db::TDataSet* tabulka, const std::string& pole, const std::string& kod, bool rozlisovatVelikost,
                     bool proPrazdny) {
    if (kod.empty()) return proPrazdny;
    if (!tabulka) return false;
    THledaniOdZacatku hledani(*tabulka, pole);
    return hledani.hledac.Find(kod, rozlisovatVelikost);
}
