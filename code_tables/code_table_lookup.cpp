#include "code_tables/code_table_lookup.h"

#include <unordered_map>

#include "code_tables/sequential_find.h"
#include "platform/db/dataset.h"
#include "platform/rtl/strings.h"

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

namespace {

// The first record's result for every key of one table's content, keys upper-cased as the
// search compares them.
struct TMapaCiselniku {
    std::uint64_t razitko = 0;
    std::unordered_map<std::string, std::string> texty;
};

}  // namespace

std::string TextZCiselnikuBezPohybu(db::TDataSet* tabulka, const std::string& klic, const std::string& kod,
                                    const std::string& vysledne, bool rozlisovatVelikost) {
    if (!tabulka) return "*zz1*" + kod;
    if (!tabulka->Active()) tabulka->Open();
    db::TField* klicove = tabulka->FindField(klic);
    db::TField* vysledek = tabulka->FindField(vysledne);
    // What the map cannot answer the same way is searched for as ever.
    if (!klicove || !vysledek || klicove->FieldKind != db::fkData || vysledek->FieldKind != db::fkData) {
        const db::TBookmark znacka = tabulka->GetBookmark();
        std::string text = TextZCiselniku(tabulka, klic, kod, vysledne, rozlisovatVelikost);
        if (tabulka->BookmarkValid(znacka)) tabulka->GotoBookmark(znacka);
        return text;
    }
    static std::unordered_map<std::string, TMapaCiselniku> mapy;
    const std::string jmeno = std::to_string(reinterpret_cast<std::uintptr_t>(tabulka)) + '\n' + klic + '\n' +
                              vysledne + (rozlisovatVelikost ? "\n1" : "\n0");
    const std::uint64_t razitko = tabulka->ContentStamp();
    auto it = mapy.find(jmeno);
    if (it == mapy.end() || it->second.razitko != razitko) {
        // Maps of tables that are gone are never asked for again: a few are let go together.
        if (it == mapy.end() && mapy.size() >= 64) mapy.clear();
        TMapaCiselniku mapa;
        const db::TBookmark znacka = tabulka->GetBookmark();
        try {
            TTichyDataset ticho(*tabulka);
            for (tabulka->First(); !tabulka->Eof(); tabulka->Next()) {
                const std::string k = klicove->AsString();
                mapa.texty.try_emplace(rozlisovatVelikost ? k : rtl::AnsiUpperCase(k), vysledek->AsString());
            }
        } catch (const std::exception&) {
            // An unreadable record: the search gives its own marks for it.
            mapy.erase(jmeno);
            if (tabulka->BookmarkValid(znacka)) tabulka->GotoBookmark(znacka);
            std::string text = TextZCiselniku(tabulka, klic, kod, vysledne, rozlisovatVelikost);
            if (tabulka->BookmarkValid(znacka)) tabulka->GotoBookmark(znacka);
            return text;
        }
        if (tabulka->BookmarkValid(znacka)) tabulka->GotoBookmark(znacka);
        mapa.razitko = tabulka->ContentStamp();
        it = mapy.insert_or_assign(jmeno, std::move(mapa)).first;
    }
    const auto nalezeny = it->second.texty.find(rozlisovatVelikost ? kod : rtl::AnsiUpperCase(kod));
    return nalezeny == it->second.texty.end() ? "*zz2*" + kod : nalezeny->second;
}
