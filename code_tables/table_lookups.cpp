/*
 * Looks up forestry values that need several keys or a chain of fall-backs, mostly in tables the
 * caller passes in; only the ORP search fetches its tables by name. A search opens its table when
 * needed, picks an index and then narrows by exact key, by range or by nearest record. The
 * forest-type search scores the rows of its range and keeps the best, while the per-stand search
 * walks the range of the first level that has rows. Index, range and cursor stay as the search
 * left them, so a caller must not count on its old position.
 */
#include "code_tables/table_lookups.h"

#include <vector>

#include "code_tables/bark_factors.h"
#include "code_tables/code_table_lookup.h"
#include "code_tables/code_tables.h"
#include "code_tables/growth_species.h"
#include "shared_routines/shared_utils.h"
#include "platform/db/table.h"
#include "platform/rtl/code_page.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"

namespace {

// The index over these fields: the primary one when it is that, else one made of the fields.
void NastavIndex(db::TTable& tabulka, const std::string& pole) {
    // Field lists are compared without regard to case, and the empty name set below selects the
    // primary index.
    for (const auto& ix : tabulka.IndexDefs.Items)
        if (ix.Primary() && rtl::SameText(ix.Fields, pole)) {
            tabulka.SetIndexName("");
            return;
        }
    tabulka.SetIndexFieldNames(pole);
}

void Otevri(db::TTable& tabulka) {
    if (!tabulka.Active()) tabulka.Open();
}

}  // namespace

// Growth table ---------------------------------------------------------------------------------

TPrirustky PrirustkyZRustTab(db::TTable* tabulka, const std::string& drevina, int vek, int bonita, int obmyti,
                             bool bezKury) {
    TPrirustky p;
    if (!tabulka) return p;
    Otevri(*tabulka);
    std::string kod;
    ZkratkaDrevinyRustTab(IndexRustTabZeSkupinyRM(SkupinaDrevinyRM(drevina)), kod);
    kod = rtl::Trim(kod);
    // Age goes down to its ten and stops at 120: 87 gives 80, 135 gives 120.
    int trida = std::min(vek / 10 * 10, 120);
    // Rotation goes down to a multiple of five and stops at 130: 113 gives 110. Below 5 it becomes
    // 0, which the second search skips.
    const int perioda = std::min(obmyti / 5 * 5, 130);
    tabulka->SetIndexName("");
    // trida is captured by reference, so the later raise to 40 changes the key of the second
    // search.
    auto najdi = [&](int ctvrta) { return tabulka->FindKey({db::Value(kod), db::Value(bonita), db::Value(trida), db::Value(ctvrta)}); };
    // Age 87 looks for class 80 with the fourth key 85.
    if (najdi(trida + 5)) p.Bezny = tabulka->FieldByName("BEZNPRIR").AsInteger();
    // The current increment has been read with the real class by now; only the mean ones need at
    // least 40. Age 25 searches 20 with 25 first, then 40 with the rotation.
    trida = std::max(trida, 40);
    // The lower bound also keeps the divisions below from dividing by zero.
    if (perioda >= 1 && najdi(perioda)) {
        // Halves go to the even number: 935 / 110 = 8.5 gives 8, 1045 / 110 = 9.5 gives 10.
        p.PrumernyObmyti = rtl::RoundHalfEvenToInt(tabulka->FieldByName("Z_HR_H").AsFloat() / perioda);
        p.CelkovyPrumerny = rtl::RoundHalfEvenToInt(tabulka->FieldByName("CELKPROD").AsFloat() / perioda);
    }
    if (bezKury) {
        p.Bezny = OdectiKuru(p.Bezny, drevina);
        p.PrumernyObmyti = OdectiKuru(p.PrumernyObmyti, drevina);
        p.CelkovyPrumerny = OdectiKuru(p.CelkovyPrumerny, drevina);
    }
    return p;
}

// Site types ----------------------------------------------------------------------------------

namespace {

std::string HledejDleLTaPLO(const std::string& lt, const std::string& oblast, const std::string& podoblast,
                            db::TTable* tabulka, const std::string& vysledne) {
    const std::string typ = rtl::UpperCase(BezMezer(lt));
    const std::string obl = BezMezer(oblast);
    const std::string podobl = rtl::LowerCase(BezMezer(podoblast));
    if (typ.empty() || obl.empty() || !tabulka) return {};
    // Only the opening is guarded; an error while reading rows still reaches the caller.
    try {
        Otevri(*tabulka);
    } catch (const std::exception&) {
        return {};
    }
    NastavIndex(*tabulka, "LT;PLO");
    // The upper bound takes in longer codes that begin with the type: 3K also reaches 3K1. The
    // containment rules below need those rows.
    tabulka->SetRange({db::Value(typ), db::Value("")}, {db::Value(typ + "z"), db::Value("999")});
    std::string vysledek;
    int priorita = 0;
    for (tabulka->First(); !tabulka->Eof(); tabulka->Next()) {
        const std::string radkoveLT = tabulka->FieldByName("LT").AsString();
        const std::string radkovePLO = tabulka->FieldByName("PLO").AsString();
        const bool stejnyTyp = BezMezer(radkoveLT) == typ;
        const bool obsahujeTyp = rtl::Pos(typ, radkoveLT) > 0;
        const std::string plo = BezMezer(radkovePLO);
        const bool obsahujeOblast = rtl::Pos(obl, radkovePLO) > 0;
        // Rules from the highest; only the highest that holds for the row can apply.
        const bool pravidla[6] = {
            stejnyTyp && plo == podobl, stejnyTyp && plo == obl,       obsahujeTyp && plo == podobl,
            obsahujeTyp && plo == obl,  stejnyTyp && obsahujeOblast, obsahujeTyp && obsahujeOblast,
        };
        for (int i = 0; i < 6; ++i) {
            if (!pravidla[i]) continue;
            const int vlastni = 6 - i;
            // Scores run from 6 for the first rule to 1 for the last, and 0 means nothing found
            // yet. With <= a later row of equal score replaces an earlier one.
            if (priorita <= vlastni) {
                priorita = vlastni;
                vysledek = tabulka->FieldByName(vysledne).AsString();
            }
            break;
        }
    }
    return vysledek;
}

}  // namespace

std::string PLTdleLTaPLO(const std::string& lt, const std::string& oblast, const std::string& podoblast,
                         db::TTable* tabulka) {
    return HledejDleLTaPLO(lt, oblast, podoblast, tabulka, "PLT");
}

std::int32_t CIHOdleLTaPLO(const std::string& lt, const std::string& oblast, const std::string& podoblast,
                           db::TTable* tabulka) {
    return RetezecNaCele(HledejDleLTaPLO(lt, oblast, podoblast, tabulka, "CIHO"));
}

// Per-stand rows ------------------------------------------------------------------------------

namespace {

// Restricts the table to one level's rows; true when it has any.
bool Uroven(db::TTable& t, const std::string& odd, const std::string& dil, const std::string& por,
            const std::string& dilDo, const std::string& porDo) {
    t.SetRange({db::Value(odd), db::Value(dil), db::Value(por), db::Value(-1)},
               {db::Value(odd), db::Value(dilDo), db::Value(porDo), db::Value(99999)});
    t.First();
    return !t.Eof();
}

bool Uroven(db::TTable& t, const std::string& odd, const std::string& dil, const std::string& por) {
    return Uroven(t, odd, dil, por, dil, por);
}

// The rows of the first level that has any, each handed to Sber; false when no level has rows.
template <class F>
bool RadkyPorostu(const std::string& odd, const std::string& dil, const std::string& por, db::TTable& t, F sber) {
    Otevri(t);
    NastavIndex(t, "ODD;DIL;POR;ID");
    // The first call spans the whole compartment and spares the three narrower searches when it
    // has no rows. Then || stops at the first level with rows, leaving its range set and the
    // cursor on its first row, where the loop below starts.
    bool nalezeno = Uroven(t, odd, "", "", "Z", "z") &&
                    (Uroven(t, odd, dil, por) || Uroven(t, odd, dil, "") || Uroven(t, odd, "", ""));
    // Reached also when the compartment has rows, but only for other stands.
    if (!nalezeno) nalezeno = Uroven(t, "0", "", "");
    if (!nalezeno) return false;
    for (; !t.Eof(); t.Next()) sber(t);
    return true;
}

std::string KodyRadku(const std::string& odd, const std::string& dil, const std::string& por, db::TTable& t,
                      const std::string& pole) {
    std::string kody;
    RadkyPorostu(odd, dil, por, t, [&](db::TTable& r) {
        const std::string kod = BezMezer(r.FieldByName(pole).AsString());
        if (kod.empty() || kod == "0") return;
        kody += (kody.empty() ? "" : "/") + kod;
    });
    return BezDuplicit('/', kody);
}

}  // namespace

std::string KategorieDleRadkuPorostu(const std::string& odd, const std::string& dil, const std::string& por,
                                     db::TTable* tabulka) {
    const std::string kategorie = tabulka ? KodyRadku(odd, dil, por, *tabulka, "Kategorie") : std::string();
    // The default also covers rows whose codes are all blank or 0.
    return kategorie.empty() ? "10" : kategorie;
}

std::string PoznamkaDleRadkuPorostu(const std::string& odd, const std::string& dil, const std::string& por,
                                    db::TTable* tabulka) {
    if (!tabulka) return {};
    // Opened before the field is looked for, so a table without Poznamka gives an empty text and
    // not an error.
    Otevri(*tabulka);
    if (!tabulka->FindField("Poznamka")) return {};
    std::string poznamky;
    RadkyPorostu(odd, dil, por, *tabulka, [&](db::TTable& r) {
        poznamky += r.FieldByName("Poznamka").AsString();
        // Notes "a" and "b;" give "a;b;". An empty note adds nothing, as the text is then empty or
        // already ends in a semicolon.
        if (!poznamky.empty() && poznamky.back() != ';') poznamky += ';';
    });
    return poznamky;
}

std::string ZvlStDleRadkuPorostu(const std::string& odd, const std::string& dil, const std::string& por,
                                 db::TTable* tabulka) {
    return tabulka ? KodyRadku(odd, dil, por, *tabulka, "Org_Uroven2") : std::string();
}

std::int32_t KategorieNaCislo(const std::string& kod) {
    const std::string velky = rtl::UpperCase(kod);
    std::int32_t cislo = RetezecNaCele(rtl::Copy(velky, 1, 2)) * 10;
    // One byte per character in this code page makes A 65, so 10A is 100 + 1. Codes of other
    // lengths get no letter part.
    if (rtl::Length(velky) == 3)
        cislo += static_cast<unsigned char>(rtl::EncodeText(rtl::kCodePage1250, rtl::CharAt(velky, 3))[0]) - 64;
    return cislo;
}

// ORP of a cadastral area ---------------------------------------------------------------------

namespace {

// Compared as numbers, so leading zeros and outer blanks do not matter; text that is no number
// matches nothing.
bool StejnyKod(const db::TField& pole, std::int32_t kod) {
    std::int32_t cislo = 0;
    return rtl::TryStrToInt(rtl::Trim(pole.AsString()), cislo) && cislo == kod;
}

std::int32_t OrpZObci(db::TTable& ku, db::TTable& obce, std::int32_t kod) {
    NastavIndex(ku, "KODKU6");
    // FindNearest stops on the closest record when the key is missing, hence the comparison after
    // it.
    ku.FindNearest({db::Value(kod)});
    if (ku.IsEmpty() || !StejnyKod(ku.FieldByName("KODKU6"), kod)) return 0;
    const std::string obec = ku.FieldByName("KODOB").AsString();
    // When obce already stands on this municipality the search is skipped, which helps runs of
    // areas in one municipality.
    if (obce.IsEmpty() || obce.FieldByName("KODOB").AsString() != obec) {
        NastavIndex(obce, "KODOB");
        obce.FindNearest({db::Value(obec)});
        if (obce.IsEmpty() || obce.FieldByName("KODOB").AsString() != obec) return 0;
    }
    // CISORP 1234 gives 201234.
    return RetezecNaCele(obce.FieldByName("CISORP").AsString()) + 200000;
}

}  // namespace

std::int32_t tciselnik::ORPzKU(std::int32_t kod) {
    // When this table is there it alone decides: an unusable answer or an error gives 0, and the
    // pair of tables below is not tried.
    if (db::TTable* kraje = Tabulka("tb_KuOrpKraj")) {
        try {
            const std::string orp = TextZCiselniku(kraje, "KU_KOD", rtl::IntToStr(kod), "ORP", false);
            // A marked answer ("*zz2*1234", "i1*zz3*1234") is no code.
            if (!orp.empty() && orp[0] != '*' && rtl::Pos("*zz", orp) == 0) return RetezecNaCele(orp) + 200000;
        } catch (const std::exception&) {
        }
        return 0;
    }
    db::TTable* ku = Tabulka("tb_KU6b");
    db::TTable* obce = Tabulka("tbObce6");
    if (!ku || !obce) return 0;
    // Outside the try above, so an error while opening these two reaches the caller.
    Otevri(*ku);
    Otevri(*obce);
    return OrpZObci(*ku, *obce, kod);
}
