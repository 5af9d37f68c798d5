// The area table in memory: its keys, the stands of a compartment and the summation records with
// their subtotals.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/rtl/convert.h"
#include "report/tables/area_model.h"

namespace {

using Strs = std::vector<std::string>;

// The key is the cadastral area in nine digits and then the owner in eleven, so text order is
// number order. A code of -1, meaning a total, fills its part with "z", which sorts after the
// digits and puts a subtotal behind its details.
TEST(KlicePlochoveTabulky, KeepTheirWidthsAndReadBack) {
    EXPECT_EQ(KlicKatVl({17, "", 600555, ""}),
              "000600555"
              "00000000017");
    // The names are not part of the key, so just the two codes come back.
    const TPTKodKatVl zpet = KodKatVlZKlice(
        "000600555"
        "00000000017");
    EXPECT_EQ(zpet.Katastr, 600555);
    EXPECT_EQ(zpet.Vlastnik, 17);
    const TPTKodKatVl celkem = KodKatVlZKlice(std::string(20, 'z'));
    EXPECT_EQ(celkem.Katastr, -1);
    EXPECT_EQ(celkem.Vlastnik, -1);
    // With plain numbers the cadastral area comes first, while the record in the first check lists
    // the owner first.
    EXPECT_EQ(KlicKatVl(-1, 4),
              "zzzzzzzzz"
              "00000000004");
    EXPECT_EQ(KlicKatVl(12, -1),
              "000000012"
              "zzzzzzzzzzz");
    // The compartment number is padded to three digits; a longer one such as 1234 stays whole, and
    // a minus sign stands in front of the three digits.
    EXPECT_EQ(KlicOznaceni({7, "a", "1"}), "007a1");
    EXPECT_EQ(KlicOznaceni({1234, "a", "1"}), "1234a1");
    EXPECT_EQ(KlicOznaceni({0, "", "2"}), "0002");
    EXPECT_EQ(KlicOznaceni({-5, "b", ""}), "-005b");
    EXPECT_EQ(KlicKatVl(0, 123456789), "000000000" "00123456789");
}

// Each entry as "katastr/vlastnik [names]: name=area/measured unstocked other other-land ..."
// with the non-zero pairs only.
std::string PopisSumare(const TPTSoucty& s) {
    auto cislo = [](double x) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", x);
        return std::string(b);
    };
    // A pair is left out when both numbers are zero; if one is not, both are shown.
    auto par = [&](const char* co, double a, double b) {
        return a == 0 && b == 0 ? std::string() : std::string(" ") + co + cislo(a) + "/" + cislo(b);
    };
    std::string out = rtl::IntToStr(s.KodKatVl.Katastr) + "/" + rtl::IntToStr(s.KodKatVl.Vlastnik) + " [" +
                      s.KodKatVl.KatastrNazev + "|" + s.KodKatVl.VlastnikNazev + "]:";
    // The name is quoted because row 0 is named by a single blank.
    for (const auto& r : s.Kateg)
        out += " '" + r.Nazev + "'" + par("p", r.Plocha, r.Vymera) + par("b", r.PlochaBezl, r.VymeraBezl) +
               par("o", r.PlochaOst, r.VymeraOst) + par("j", r.PlochaJine, r.VymeraJine) + ";";
    return out;
}
// One text per record, so a failed comparison shows which record differs.
Strs PopisSumare(const TPTSumar& s) {
    Strs out;
    for (int i = 0; i < s.Count(); ++i) out.push_back(PopisSumare(s.Objects(i)));
    return out;
}

// As the builders add an element: its record, each category of its stand and row 0.
void PridejPrvek(TPTSumar& s, int katastr, int vlastnik, const Strs& kategorie, double a, double b,
                 void (TPTSumar::*secti)(int, int, double, double) = &TPTSumar::SumPlocha) {
    // One record per pair of codes: adding the same pair again gives the index of the record
    // already there.
    const int i = s.PridejSoucty({vlastnik, "V" + rtl::IntToStr(vlastnik), katastr, "K" + rtl::IntToStr(katastr)});
    // The element goes whole into each of its categories and once into row 0. Area 1 in "10" and
    // "32a" gives 1, 1 and 1, so row 0 is not the sum of the rows below it.
    for (const auto& k : kategorie) (s.*secti)(i, s.AddKateg(i, k), a, b);
    (s.*secti)(i, 0, a, b);
}

TEST(SouctyPlochoveTabulky, StartWithOneBlankRowAndIgnoreBadIndexes) {
    const TPTSoucty nove;
    ASSERT_EQ(nove.Kateg.size(), 1u);
    EXPECT_EQ(PopisSumare(nove), "0/0 [|]: ' ';");

    TPTSumar s;
    const int i = s.PridejSoucty({3, "V3", 9, "K9"});
    // The codes alone decide; the other names passed here are ignored and the first ones stay.
    EXPECT_EQ(s.PridejSoucty({3, "jiny", 9, "jiny"}), i);
    EXPECT_EQ(s.AddKateg(i, "10"), 1);
    EXPECT_EQ(s.AddKateg(i, "21b"), 2);
    EXPECT_EQ(s.AddKateg(i, "10"), 1);
    // A blank category is row 0, the one every record starts with.
    EXPECT_EQ(s.AddKateg(i, " "), 0);
    EXPECT_EQ(s.Objects(i).Kateg.size(), 3u);
    // There is one record, so 0 is the valid index and both neighbours give -1.
    for (const int spatny : {-1, 1}) EXPECT_EQ(s.AddKateg(spatny, "10"), -1);
    // Each call has one index out of range: record 1 of one, row 3 of three, row -1, record -1.
    // None of them changes a number.
    s.SumPlocha(1, 0, 5, 5);
    s.SumBezl(i, 3, 5, 5);
    s.SumOstatni(i, -1, 5, 5);
    s.SumJine(-1, 0, 5, 5);
    EXPECT_EQ(PopisSumare(s), Strs{"9/3 [K9|V3]: ' '; '10'; '21b';"});
    // The owner comes first here; the swapped pair is not found.
    EXPECT_EQ(s.najdiIndex(3, 9), i);
    EXPECT_EQ(s.najdiIndex(9, 3), -1);
}

// Owner 5 is added before 3 but sorts after it. The cadastral area's total is 2 + 1 = 3 with
// measured 1.5 + 0.5 = 2. Subtotals are made even where they repeat a detail: with one cadastral
// area the last record has the same numbers as the third.
TEST(SouctyPlochoveTabulky, SumarizaceAddsTheSubtotalsInKeyOrder) {
    TPTSumar s;
    PridejPrvek(s, 600555, 5, {"10"}, 2, 1.5);
    PridejPrvek(s, 600555, 3, {"10", "32a"}, 1, 0.5);
    PridejPrvek(s, 600555, 3, {"32a"}, 0.25, 0.25, &TPTSumar::SumBezl);
    PridejPrvek(s, 600555, 5, {}, 0.5, 0.5, &TPTSumar::SumOstatni);
    PridejPrvek(s, 600555, 5, {}, 0.125, 0.125, &TPTSumar::SumJine);
    s.Sumarizace();
    const Strs cekano = {
        "600555/3 [K600555|V3]: ' ' p1/0.5 b0.25/0.25; '10' p1/0.5; '32a' p1/0.5 b0.25/0.25;",
        "600555/5 [K600555|V5]: ' ' p2/1.5 o0.5/0.5 j0.125/0.125; '10' p2/1.5;",
        "600555/-1 [K600555|]: ' ' p3/2 b0.25/0.25 o0.5/0.5 j0.125/0.125; '10' p3/2; '32a' p1/0.5 b0.25/0.25;",
        "-1/3 [|V3]: ' ' p1/0.5 b0.25/0.25; '10' p1/0.5; '32a' p1/0.5 b0.25/0.25;",
        "-1/5 [|V5]: ' ' p2/1.5 o0.5/0.5 j0.125/0.125; '10' p2/1.5;",
        "-1/-1 [|]: ' ' p3/2 b0.25/0.25 o0.5/0.5 j0.125/0.125; '10' p3/2; '32a' p1/0.5 b0.25/0.25;",
    };
    EXPECT_EQ(PopisSumare(s), cekano);
    EXPECT_EQ(s.Strings(5), std::string(20, 'z'));

    // Again: the old subtotals are dropped and made anew.
    s.Sumarizace();
    // Had the old subtotals been summed as details, the total of 3 would have grown.
    EXPECT_EQ(PopisSumare(s), cekano);
}

// Owner 7 comes before 20, which plain text order would reverse. Categories are sorted within each
// record too, with the blank row kept first.
TEST(SouctyPlochoveTabulky, SumarizaceOrdersAreasOwnersAndCategories) {
    TPTSumar s;
    PridejPrvek(s, 12, 7, {"32a", "10"}, 1, 1);
    PridejPrvek(s, 3, 20, {"c", "b", "a"}, 1, 1);
    PridejPrvek(s, 3, 7, {}, 1, 1);
    // A subtotal put in by a caller is dropped and counts nowhere.
    PridejPrvek(s, 3, -1, {"x"}, 100, 100);
    s.Sumarizace();
    Strs kody, kategorie;
    for (int i = 0; i < s.Count(); ++i) {
        const TPTSoucty& e = s.Objects(i);
        kody.push_back(rtl::IntToStr(e.KodKatVl.Katastr) + "/" + rtl::IntToStr(e.KodKatVl.Vlastnik));
        std::string k;
        for (const auto& r : e.Kateg) k += "'" + r.Nazev + "'";
        kategorie.push_back(k);
    }
    EXPECT_EQ(kody, (Strs{"3/7", "3/20", "3/-1", "12/7", "12/-1", "-1/7", "-1/20", "-1/-1"}));
    EXPECT_EQ(kategorie[1], "' ''a''b''c'");
    EXPECT_EQ(kategorie[3], "' ''10''32a'");
    EXPECT_EQ(kategorie[7], "' ''10''32a''a''b''c'");
    // Three elements of area 1. The 100 of the dropped subtotal is missing, as is its category
    // "x", and the element without categories counts in row 0.
    EXPECT_EQ(s.Objects(7).Kateg[0].Plocha, 3);

    TPTSumar prazdny;
    prazdny.Sumarizace();
    // Without details there is no grand total either.
    EXPECT_EQ(prazdny.Count(), 0);
}

// Owners 1 and 2 give different names for area 5, and the name met last in key order wins.
TEST(SouctyPlochoveTabulky, ASubtotalTakesTheNameOfTheLastDetail) {
    TPTSumar s;
    s.PridejSoucty({1, "prvni", 5, "Horni"});
    s.PridejSoucty({2, "druhy", 5, "Dolni"});
    s.Sumarizace();
    EXPECT_EQ(s.Objects(s.najdiIndex(-1, 5)).KodKatVl.KatastrNazev, "Dolni");
    EXPECT_EQ(s.Objects(s.najdiIndex(2, -1)).KodKatVl.VlastnikNazev, "druhy");
}

std::unique_ptr<TPTPorost> NovyPorost(int odd, const std::string& dil, const std::string& por, int vlastnik,
                                      int katastr) {
    auto p = std::make_unique<TPTPorost>();
    p->Oznaceni = {odd, dil, por};
    // The names stay empty, as neither the key nor the search needs them.
    p->KodKatVl = {vlastnik, "", katastr, ""};
    return p;
}

TEST(PorostyOddeleni, AreFoundByEveryCodeAndKeptInKeyOrder) {
    TPTOddeleni o;
    o.PridejPorost(NovyPorost(4, "b", "1", 1, 23));
    o.PridejPorost(NovyPorost(4, "a", "2", 1, 23));
    o.PridejPorost(NovyPorost(4, "a", "1", 12, 3));
    o.PridejPorost(NovyPorost(4, "a", "1", 1, 23));
    o.PridejPorost(NovyPorost(4, "a", "1", 2, 3));
    Strs klice;
    for (int i = 0; i < o.Count(); ++i) klice.push_back(o.Strings(i));
    // Within stand "1" of "a", area 3 precedes 23 and owner 2 precedes 12, thanks to the zero
    // padding.
    EXPECT_EQ(klice, (Strs{"004a1"
                           "000000003"
                           "00000000002",
                           "004a1"
                           "000000003"
                           "00000000012",
                           "004a1"
                           "000000023"
                           "00000000001",
                           "004a2"
                           "000000023"
                           "00000000001",
                           "004b1"
                           "000000023"
                           "00000000001"}));

    TPTPorost* p = o.NajdiPorost(4, "a", "1", 1, 23);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->KodKatVl.Vlastnik, 1);
    EXPECT_EQ(p->KodKatVl.Katastr, 23);
    EXPECT_EQ(o.NajdiPorost(4, "a", "1", 2, 23), nullptr);  // only the owner differs
    EXPECT_EQ(o.NajdiPorost(4, "a", "1", 1, 3), nullptr);   // only the cadastral area differs
    EXPECT_EQ(o.NajdiPorost(4, "A", "1", 1, 23), nullptr);  // texts compare exactly

    // The same stand again is not added; stands whose keys run together all stay.
    EXPECT_EQ(&o.PridejPorost(NovyPorost(4, "a", "1", 1, 23)), p);
    // "a" with "b1" and "ab" with "1" give the same key text, "004ab1" and the same codes. The
    // stands are told apart by their separate fields, so both are kept and found.
    o.PridejPorost(NovyPorost(4, "a", "b1", 1, 23));
    o.PridejPorost(NovyPorost(4, "ab", "1", 1, 23));
    o.PridejPorost(NovyPorost(4, "B", "1", 1, 23));
    // Five from the start and three new ones; the repeated stand left the count alone.
    EXPECT_EQ(o.Count(), 8);
    for (const auto& [dil, por] : {std::pair{"a", "b1"}, {"ab", "1"}, {"B", "1"}, {"b", "1"}})
        EXPECT_NE(o.NajdiPorost(4, dil, por, 1, 23), nullptr) << dil << por;
}

TEST(SeznamKatastru, KeepsTheFirstNameOfACodeCutTo100Characters) {
    TSeznamKatastru s;
    int cteni = 0;
    // Returns a reader that counts its calls, to show when a name is really asked for.
    auto nazev = [&](std::string n) {
        return [&cteni, n] {
            ++cteni;
            return n;
        };
    };
    // 98 letters and two of the accented ones make 100. These take two bytes each in UTF-8, so the
    // cut counts characters and does not split one.
    EXPECT_EQ(NazevKatastru(s, 5, nazev(std::string(98, 'x') + "ščř")), std::string(98, 'x') + "šč");
    EXPECT_EQ(NazevKatastru(s, 5, nazev("jiny")), std::string(98, 'x') + "šč");
    EXPECT_EQ(NazevKatastru(s, 6, nazev("Dolni")), "Dolni");
    // Three lookups but two reads: the second one for code 5 is answered from the list without
    // calling its reader.
    EXPECT_EQ(cteni, 2);
}

}  // namespace
