#include "code_tables/code_table_lookup.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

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

// The code as the searches compare it: upper-cased with the Czech rules unless case counts.
// A code of capitals, digits and signs (most are) is its own upper case.
std::string KodKPorovnani(const std::string& kod, bool rozlisovatVelikost) {
    const bool uzVelky = std::none_of(
        kod.begin(), kod.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z'); });
    return rozlisovatVelikost || uzVelky ? kod : rtl::AnsiUpperCase(kod);
}

// The kept maps of the look-ups, the last used first. Maps of tables that are gone are never
// asked for again: a few are let go together.
template <class TMapa, class Shoda>
TMapa& MapaPro(std::vector<TMapa>& mapy, Shoda shoda) {
    auto it = std::find_if(mapy.begin(), mapy.end(), shoda);
    if (it == mapy.end()) {
        if (mapy.size() >= 64) mapy.clear();
        mapy.emplace_back();
        it = mapy.end() - 1;
    }
    if (it != mapy.begin()) std::rotate(mapy.begin(), it, it + 1);
    return mapy.front();
}

// Where the search from the first record stops for each key of one table's content (its first
// record), keys as the search compares them; empty and stamp 0 until made.
struct TPoziceKlicu {
    const db::TDataSet* tabulka = nullptr;
    std::string pole;
    bool rozlisovat = false;
    std::uint64_t razitko = 0;
    struct TMisto {
        db::TBookmark znacka;
        int poradi;  // steps from the first record
        // The text field last read there and its text: the content the stamp stands for holds it.
        std::string vysledne;
        std::string text;
    };
    std::unordered_map<std::string, TMisto> prvni;
};

void ZpetNaZnacku(db::TDataSet& ds, db::TBookmark znacka) {
    if (ds.BookmarkValid(znacka)) ds.GotoBookmark(znacka);
}

// The finder's search, the walk left out where a map of the table's content tells where it would
// stop: the cursor goes to the first record and then, quietly, to the same record as the walk
// takes it to, so that the data sources hear the same. Only while nobody watches the scrolls
// and the key is a data field, which the content stamp covers.
bool Najdi(THledaniOdZacatku& hledani, const std::string& kod, bool rozlisovatVelikost,
           TPoziceKlicu::TMisto** nalezeneMisto = nullptr) {
    db::TDataSet& ds = *hledani.zdroj.DataSet();
    const std::string& nazevPole = hledani.hledac.DataField;
    db::TField* pole = nazevPole.empty() ? nullptr : ds.FindField(nazevPole);
    if (!pole || pole->FieldKind != db::fkData || ds.BeforeScroll || ds.AfterScroll)
        return hledani.hledac.Find(kod, rozlisovatVelikost);
    static std::vector<TPoziceKlicu> mapy;
    TPoziceKlicu& mapa = MapaPro(mapy, [&](const TPoziceKlicu& m) {
        return m.tabulka == &ds && m.rozlisovat == rozlisovatVelikost && m.pole == nazevPole;
    });
    mapa.tabulka = &ds;
    mapa.pole = nazevPole;
    mapa.rozlisovat = rozlisovatVelikost;
    ds.First();
    const std::string hledany = KodKPorovnani(kod, rozlisovatVelikost);
    TTichyDataset ticho(ds);
    const db::TBookmark zacatek = ds.GetBookmark();
    const std::uint64_t razitko = ds.ContentStamp();
    if (mapa.razitko == razitko) {
        const auto it = mapa.prvni.find(hledany);
        if (it == mapa.prvni.end()) {
            ZpetNaZnacku(ds, zacatek);
            return false;
        }
        // A record of the content the stamp stands for: it is there. Stepping from the first
        // record spares the bookmark's search; a place that no longer holds it goes by the mark.
        TPoziceKlicu::TMisto& misto = it->second;
        if (misto.poradi > 0) ds.MoveBy(misto.poradi);
        if (misto.poradi == 0 || ds.GetBookmark() != misto.znacka) ds.GotoBookmark(misto.znacka);
        if (nalezeneMisto) *nalezeneMisto = &misto;
        return true;
    }
    mapa.razitko = 0;
    mapa.prvni.clear();
    bool najdeno = false, cela = true;
    db::TBookmark nalezeny = 0;
    int poradi = 0;
    try {
        for (; !ds.Eof(); ds.Next(), ++poradi) {
            std::string text = rozlisovatVelikost ? pole->AsString() : rtl::AnsiUpperCase(pole->AsString());
            if (!najdeno && text == hledany) {
                najdeno = true;
                nalezeny = ds.GetBookmark();
            }
            mapa.prvni.try_emplace(std::move(text), TPoziceKlicu::TMisto{ds.GetBookmark(), poradi, {}, {}});
        }
    } catch (const std::exception&) {
        // Before the record sought the search fails on the same record; behind it, only the map
        // is lost.
        mapa.prvni.clear();
        if (!najdeno) throw;
        cela = false;
    }
    if (cela && ds.ContentStamp() == razitko) mapa.razitko = razitko;
    ZpetNaZnacku(ds, najdeno ? nalezeny : zacatek);
    return najdeno;
}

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
        TPoziceKlicu::TMisto* misto = nullptr;
        if (Najdi(hledani, kod, rozlisovatVelikost, &misto)) {
            krok = "i2";
            if (misto && !misto->vysledne.empty() && misto->vysledne == vysledne) {
                vysledek = misto->text;
            } else {
                const db::TField& pole = tabulka->FieldByName(vysledne);
                vysledek = pole.AsString();
                // A stored text field's text is its value, whatever the formats.
                if (misto && pole.FieldKind == db::fkData && pole.DataType == db::ftString) {
                    misto->vysledne = vysledne;
                    misto->text = vysledek;
                }
            }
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
    return Najdi(hledani, kod, rozlisovatVelikost);
}

namespace {

// The first record's result for every key of one table's content, keys as the search compares
// them; the fields found by name are kept while the table's fields stay.
struct TMapaCiselniku {
    const db::TDataSet* tabulka = nullptr;
    std::string klic, vysledne;
    bool rozlisovat = false;
    std::uint64_t generacePoli = 0;
    db::TField* klicove = nullptr;
    db::TField* vysledek = nullptr;
    std::uint64_t razitko = 0;
    std::unordered_map<std::string, std::string> texty;
};

}  // namespace

std::string TextZCiselnikuBezPohybu(db::TDataSet* tabulka, const std::string& klic, const std::string& kod,
                                    const std::string& vysledne, bool rozlisovatVelikost) {
    if (!tabulka) return "*zz1*" + kod;
    if (!tabulka->Active()) tabulka->Open();
    static std::vector<TMapaCiselniku> mapy;
    TMapaCiselniku& mapa = MapaPro(mapy, [&](const TMapaCiselniku& m) {
        return m.tabulka == tabulka && m.rozlisovat == rozlisovatVelikost && m.klic == klic && m.vysledne == vysledne;
    });
    if (mapa.tabulka != tabulka || mapa.generacePoli != tabulka->FieldsGeneration()) {
        mapa = TMapaCiselniku{};
        mapa.tabulka = tabulka;
        mapa.klic = klic;
        mapa.vysledne = vysledne;
        mapa.rozlisovat = rozlisovatVelikost;
        mapa.generacePoli = tabulka->FieldsGeneration();
        mapa.klicove = tabulka->FindField(klic);
        mapa.vysledek = tabulka->FindField(vysledne);
    }
    db::TField* klicove = mapa.klicove;
    db::TField* vysledek = mapa.vysledek;
    // What the map cannot answer the same way is searched for as ever.
    if (!klicove || !vysledek || klicove->FieldKind != db::fkData || vysledek->FieldKind != db::fkData) {
        const db::TBookmark znacka = tabulka->GetBookmark();
        std::string text = TextZCiselniku(tabulka, klic, kod, vysledne, rozlisovatVelikost);
        if (tabulka->BookmarkValid(znacka)) tabulka->GotoBookmark(znacka);
        return text;
    }
    const std::uint64_t razitko = tabulka->ContentStamp();
    if (mapa.razitko != razitko) {
        mapa.razitko = 0;
        mapa.texty.clear();
        const db::TBookmark znacka = tabulka->GetBookmark();
        try {
            TTichyDataset ticho(*tabulka);
            for (tabulka->First(); !tabulka->Eof(); tabulka->Next()) {
                const std::string k = klicove->AsString();
                mapa.texty.try_emplace(rozlisovatVelikost ? k : rtl::AnsiUpperCase(k), vysledek->AsString());
            }
        } catch (const std::exception&) {
            // An unreadable record: the search gives its own marks for it.
            mapa.texty.clear();
            if (tabulka->BookmarkValid(znacka)) tabulka->GotoBookmark(znacka);
            std::string text = TextZCiselniku(tabulka, klic, kod, vysledne, rozlisovatVelikost);
            if (tabulka->BookmarkValid(znacka)) tabulka->GotoBookmark(znacka);
            return text;
        }
        if (tabulka->BookmarkValid(znacka)) tabulka->GotoBookmark(znacka);
        mapa.razitko = tabulka->ContentStamp();
    }
    const auto nalezeny = mapa.texty.find(KodKPorovnani(kod, rozlisovatVelikost));
    return nalezeny == mapa.texty.end() ? "*zz2*" + kod : nalezeny->second;
}
