// The RTF lists from small side tables the tests write: groups, filters, number formats,
// totals, the RTF source's font and styles, empty tables, and a saved list read back by unrtf.
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "platform/rtl/format_settings.h"
#include "report/shell/files/sest_rtf.h"
#include "report/tables/result_table.h"
#include "report/tables/side_table_data.h"
#include "report/tables/tests/table1_fixture.h"
#include "test_support/outside_readers.h"
#include "test_support/shell_output.h"

namespace {

namespace fs = std::filesystem;
using Strs = std::vector<std::string>;
using THodnota = std::variant<std::string, double, int, bool>;
using TRadek = std::map<std::string, THodnota>;

// Each test writes its rows with Zapis, calls one of the Rtf methods of f, and reads the result
// from f.RichEdit1 as plain lines or as RTF source. A later call on the same f replaces the list,
// so the lines must be read before the next one.
struct SeznamyRTF : ::testing::Test {
    table1_test::TProstredi prostredi;
    rtl::TFormatSettingsScope nastaveni;
    dexa::TFSestRTF f;

    // The expected texts below have a decimal comma, which must not depend on the settings of the
    // machine.
    void SetUp() override { rtl::FormatSettings().DecimalSeparator = ','; }

    // The table in DexaPracovni with the rows in this order (no key).
    void Zapis(const dexa::TDefiniceTabulky& definice, const std::vector<TRadek>& radky) {
        db::TTable t;
        t.DatabaseName = "DexaPracovni";
        ZalozVysledkovouTabulku(t, definice);
        for (const TRadek& r : radky) {
            PridejPrazdnyRadek(t);
            // Exactly one of the four branches applies, by the type held in the variant. The
            // literal's type therefore matters: 5 goes in as an integer, 5.0 as a float, and text
            // is wrapped in std::string so that it cannot be taken for a bool. Fields the row does
            // not name are not set here.
            for (const auto& [pole, h] : r) {
                db::TField& p = t.FieldByName(pole);
                if (auto* s = std::get_if<std::string>(&h)) p.SetAsString(*s);
                if (auto* d = std::get_if<double>(&h)) p.SetAsFloat(*d);
                if (auto* i = std::get_if<int>(&h)) p.SetAsInteger(*i);
                if (auto* b = std::get_if<bool>(&h)) p.SetAsBoolean(*b);
            }
            t.Post();
        }
        // The table is closed before a list is made from it, since the list reads it by itself.
        UzavriVysledkovouTabulku(t);
    }
    Strs Radky() const {
        Strs r;
        for (int i = 0; i < f.RichEdit1.LineCount(); ++i) r.push_back(f.RichEdit1.LineText(i));
        return r;
    }
    // The whole line must match, with its tabs and padding blanks.
    bool Obsahuje(const std::string& radek) const {
        const Strs r = Radky();
        return std::find(r.begin(), r.end(), radek) != r.end();
    }
    // The lines that begin with the text, in order.
    Strs Zacinajici(const std::string& zacatek) const {
        Strs out;
        for (const std::string& r : Radky())
            if (r.rfind(zacatek, 0) == 0) out.push_back(r);
        return out;
    }
};

// A complete record in which only the paragraph, the compartment number and the reason vary. The
// area 1.245 is there to show the rounding to two decimals: it is listed as 1,25.
TRadek Odchylka(const char* paragraf, int odd, const char* poznamka) {
    return {{"Paragraf", std::string(paragraf)}, {"Odd", odd},          {"Dil", std::string("a")},
            {"Por", std::string("1")},           {"Skup", std::string("1")}, {"Etaz", std::string("1")},
            {"HS", 45},                          {"VEK", 95},          {"DuvTO", 5},
            {"PlochTO", 1.245},                  {"Poznamka", std::string(poznamka)},
            {"LHC_NAZ", std::string("Lesy Zálesí")}, {"Okr_nazev", std::string("Brno")},
            {"Platnost", std::string("2021-2030")}};
}

TEST_F(SeznamyRTF, DeviationsStartAGroupAtEveryChangeOfParagraphInTableOrder) {
    // A, B, A: the second A is not joined to the first. A new group starts whenever the paragraph
    // differs from the row before, so three groups come out of two different paragraphs, each with
    // its own title and head.
    Zapis(kTabulkaMimoradnychTezeb, {Odchylka("A", 1, "  vítr "), Odchylka("B", 2, ""), Odchylka("A", 3, "x")});
    f.RtfOdchylkyTezby(false);
    EXPECT_EQ(f.FileName, "SDuvTO.rtf");
    EXPECT_EQ(Zacinajici("Mýtní těžby"), Strs(3, "Mýtní těžby vyžadující povolení orgánu státní správy lesů "));
    EXPECT_EQ(Zacinajici("podle "), (Strs{"podle A lesního zákona", "podle B lesního zákona", "podle A lesního zákona"}));
    EXPECT_EQ(Zacinajici("Lesy Zálesí"), Strs(3, "Lesy Zálesí\tPlatnost: 2021-2030\tLesní úřad: Brno"));
    // The paragraph is not repeated in the record's line. The area is padded to 10 characters, six
    // blanks before "1,25".
    EXPECT_TRUE(Obsahuje("\t1\ta\t1\t1\t1\t45\t95\t5\t      1,25"));
    // The reason keeps its blanks.
    EXPECT_TRUE(Obsahuje("Důvod:\t  vítr "));
    const Strs r = Radky();
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[0], "Lesy Zálesí\tPlatnost: 2021-2030\tLesní úřad: Brno");
    // Centred paragraphs are \qc in RTF. Font sizes there are in half points, so \fs28 is 14
    // points.
    EXPECT_NE(f.RichEdit1.Rtf().find("\\qc"), std::string::npos);
    EXPECT_NE(f.RichEdit1.Rtf().find("\\fs28\\b\\ul M"), std::string::npos);

    // With true the list reads the second table, the one with the _N name, and takes the same
    // suffix into its file name and a note into the paragraph line.
    Zapis(kTabulkaMimoradnychTezeb_N, {Odchylka("A", 1, "")});
    f.RtfOdchylkyTezby(true);
    EXPECT_EQ(f.FileName, "SDuvTO_N.rtf");
    EXPECT_EQ(Zacinajici("podle "), Strs{"podle A lesního zákona  (včetně neumístěných těžeb)"});
    // The note in the regular 10 points after the underlined paragraph.
    EXPECT_NE(f.RichEdit1.Rtf().find("\\fs28\\b\\ul podle A lesn\\'edho z\\'e1kona\\plain\\f0\\fs20   (v"),
              std::string::npos)
        << f.RichEdit1.Rtf();
}

TEST_F(SeznamyRTF, AmeliorationListsTheStoreysWhoseRoundedShareIsBelowTheRequired) {
    struct TPripad {
        // The share in the plan (mzd) is listed when, rounded, it is below the rounded share
        // required (mzdDleHS).
        int odd;
        double mzd, mzdDleHS;
    };
    // Halves go to the even integer: 24.5 is 24, 25.5 is 26.
    const TPripad pripady[] = {{1, 24.6, 25.4}, {2, 24.4, 25.4}, {3, 24.5, 25.5}, {4, 30, 20}};
    std::vector<TRadek> radky;
    for (const TPripad& p : pripady)
        radky.push_back({{"Odd", p.odd},
                         {"Dil", std::string("b")},
                         {"Por", std::string("2")},
                         {"Skup", std::string("1")},
                         {"Etaz", std::string("1")},
                         {"ETAZ_PS", 2.5},
                         {"HS", 43},
                         {"LT", std::string("3K")},
                         {"MZD", p.mzd},
                         {"MZDDleHS", p.mzdDleHS},
                         {"LHC_NAZ", std::string("Lesy Zálesí")}});
    Zapis(kTabulkaMelioracnichDrevin, radky);
    f.RtfMelioracniDreviny();
    EXPECT_EQ(f.FileName, "SMelDr.rtf");
    // The heading lines begin with a tab too, so they come before the two records. In a record the
    // required share stands before the planned one: 25, then 24.
    EXPECT_EQ(Zacinajici("\t"), (Strs{"\tOznačení\tSkutečná\tMeliorační a zpevňující dřev.",
                                      "\tOdd\tDil\tPor\tSkup\tEtáž\tplocha etáže\tHS\tLT\t% dle vyhl.\t% dle LHP",
                                      "\t2\tb\t2\t1\t1\t      2,50\t43\t3K\t      25\t      24",
                                      "\t3\tb\t2\t1\t1\t      2,50\t43\t3K\t      26\t      24"}));
    // The reason line is there even without a reason.
    EXPECT_EQ(Zacinajici("Důvod nedodržení:"), Strs(2, "Důvod nedodržení:\t"));
    const std::string rtf = f.RichEdit1.Rtf();
    // The code page and character set 238 are what make a reader show the Czech letters. Tab stops
    // are in twips, 1440 to the inch.
    for (const char* cast : {"\\ansicpg1250", "\\fcharset238", "\\fs20", "\\tx4000\\tx6400", "\\fs28\\b\\ul Seznam",
                             "\\fs28\\b mel. a zpev."})
        EXPECT_NE(rtf.find(cast), std::string::npos) << cast;
}

TEST_F(SeznamyRTF, AfforestationOfClearingsTakesKinds146AndASpeciesLineFollowsItsStand) {
    std::vector<TRadek> radky;
    // The area is half the kind's number, from 0.5 for kind 1 to 3.0 for kind 6, so a total shows
    // which kinds went into it.
    for (int druh = 1; druh <= 6; ++druh)
        radky.push_back({{"Odd", druh}, {"Dil", std::string("a")}, {"Por", std::string("1")}, {"Skup", std::string("1")},
                         {"Zp_zal", druh}, {"PlochZal", 0.5 * druh}, {"StareOzn", std::string("12a")},
                         {"LHC_NAZ", std::string("Lesy Zálesí")}, {"Platnost", std::string("2021-2030")}});
    // A species line of the kind-4 stand: no area of its own.
    radky.insert(radky.begin() + 4, TRadek{{"Odd", 4}, {"Dil", std::string("a")}, {"Por", std::string("1")},
                                           {"Skup", std::string("1")}, {"Zp_zal", 4}, {"Drev", std::string("BK")},
                                           {"Procento", 60}, {"PlochDrev", 1.2}});
    Zapis(kTabulkaHolin, radky);
    f.RtfZalesneni(1);
    EXPECT_EQ(f.FileName, "SHolina.rtf");
    EXPECT_EQ(Radky().front(), "Lesy Zálesí\t\tPlatnost: 2021-2030");
    EXPECT_TRUE(Obsahuje("Zalesnění holin"));
    EXPECT_EQ(Zacinajici("\t").size(), 6u);
    const Strs r = Radky();
    // The four records end two lines before the end of the list, as one more line stands between
    // them and the total.
    const Strs zaznamy(r.end() - 6, r.end() - 2);
    EXPECT_EQ(zaznamy, (Strs{"\t1\ta\t1\t1\t12a\t1\t      0,50", "\t4\ta\t1\t1\t12a\t4\t      2,00",
                             "\t4\ta\t1\t1\t\t4\t\tBK\t 60\t  1,20", "\t6\ta\t1\t1\t12a\t6\t      3,00"}));
    // 0.5 + 2.0 + 3.0 for kinds 1, 4 and 6. The 1.2 of the species line is already part of its
    // stand's 2.0 and is not added again.
    EXPECT_EQ(r.back(), "\t\t\t\t\tCelkem\t\t      5,50");

    // The same table through another list: 4,00 is the 1.5 of kind 3 plus 2.5, the area given to
    // kind 5. Here the old designation stays empty even though the row has one.
    f.RtfZalesneni(3);
    EXPECT_EQ(f.FileName, "SZTezby.rtf");
    EXPECT_TRUE(Obsahuje("\t3\ta\t1\t1\t\t3\t      1,50"));
    EXPECT_EQ(Radky().back(), "\t\t\t\t\tCelkem\t\t      4,00");
    // The lists are numbered 0 to 3; the next number raises instead of giving an empty list.
    EXPECT_THROW(f.RtfZalesneni(4), std::out_of_range);
}

TEST_F(SeznamyRTF, TendingLeavesTinyAreasEmptyAndTotalsEachCompartmentThenAll) {
    const auto radek = [](const char* oddel, const char* porost, double plo, double probir, double prorez) {
        return TRadek{{"POddel", std::string(oddel)}, {"Oddel", std::string(oddel)}, {"Dilec", std::string("a")},
                      {"Porost", std::string(porost)}, {"PorSk", std::string("1")}, {"Etaz", std::string("1")},
                      {"PloPor", plo}, {"Probir", probir}, {"Prorez", prorez}, {"Naleh", 1}, {"PocZas", 2}};
    };
    // In the first row 0.004 would print as 0,00 and is left empty, while 0.006 is printed as
    // 0,01. The row still counts in the totals with its unrounded values.
    Zapis(kTabulkaVychovy, {radek("1", "1", 0.004, 0.006, 0), radek("1", "2", 1.5, 0, 0.25), radek("2", "1", 2, 1, 0)});
    // This table's rows carry no unit name or validity here. The head takes them from these two
    // fields, so they must be set before the list is made.
    f.NazevLHC = "Lesy Zálesí";
    f.Platnost = "2021-2030";
    f.RtfVychova40();
    EXPECT_EQ(f.FileName, "SVychova.rtf");
    const Strs r = Radky();
    EXPECT_EQ(r.front(), "Lesy Zálesí\t\tPlatnost: 2021-2030");
    EXPECT_TRUE(Obsahuje("\t1\ta\t1\t1\t1\t\t  0,01\t\t1\t2"));
    // Compartment 1 has 0.004 + 1.5 = 1.504, printed as 1,50. Unlike in a record, a zero in a
    // total is printed, as 0,00.
    EXPECT_EQ(Zacinajici("\tCelkem za"), (Strs{"\tCelkem za oddělení:\t1\t\t  1,50\t  0,01\t  0,25",
                                              "\tCelkem za oddělení:\t2\t\t  2,00\t  1,00\t  0,00"}));
    // No empty line after the last group: its rule, then the closing rule and the total.
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[r.size() - 3], std::string(84, '_'));
    EXPECT_EQ(r[r.size() - 2], std::string(98, '_'));
    // The sums are made from the table's values and not from the printed ones: 1.504 + 2 gives
    // 3,50 and 0.006 + 1 gives 1,01.
    EXPECT_EQ(r.back(), "\tCelkem :\t\t\t  3,50\t\t  1,01\t  0,25");
    // Two dotted lines for three records, so they do not follow the records one for one.
    EXPECT_EQ(std::count(r.begin(), r.end(), std::string(196, '.')), 2);
}

TEST_F(SeznamyRTF, SpeciesSharesOfTheTotalAreaAreZeroWithoutArea) {
    struct TPripad {
        std::vector<std::pair<double, bool>> plochy;  // PlochCel, Jehl
        std::string jehlicnate, listnate;
    };
    // With a total area of 0 the share is set to 0,0 instead of dividing by zero. In the second
    // case conifers have 3 of 4, which is 75,0, and the rest 25,0.
    const TPripad pripady[] = {
        {{{0, true}}, "\t\t\t\tJehličnaté\t      0,00\t  0,0", "\t\t\t\tListnaté\t      0,00\t  0,0"},
        {{{3, true}, {1, false}}, "\t\t\t\tJehličnaté\t      3,00\t 75,0", "\t\t\t\tListnaté\t      1,00\t 25,0"},
    };
    for (const TPripad& p : pripady) {
        std::vector<TRadek> radky;
        int kod = 0;
        for (const auto& [plocha, jehl] : p.plochy)
            radky.push_back({{"DREV", std::string(jehl ? "SM" : "BK")}, {"Kod", ++kod}, {"PlochHol", plocha},
                             {"PlochCel", plocha}, {"Jehl", jehl}, {"ProcPloCel", 12.5}});
        Zapis(kTabulkaZalesneniDrevin, radky);
        f.RtfZalesneniPoDrevinach();
        EXPECT_EQ(f.FileName, "SZalDr.rtf");
        const Strs r = Radky();
        ASSERT_GE(r.size(), 3u);
        // The conifer line is the third from the end and the broadleaved line the last, with one
        // line between them.
        EXPECT_EQ(r[r.size() - 3], p.jehlicnate);
        EXPECT_EQ(r.back(), p.listnate);
    }
    // The form still holds the list of the last case. The two area columns the rows leave unset
    // are printed as 0,00.
    EXPECT_TRUE(Obsahuje("\tSM\t      3,00\t      0,00\t      0,00\t      3,00\t 12,5"));
    // The share in the total line is the sum of the rows' own shares, 12.5 + 12.5 = 25,0; it is
    // not worked out from the areas.
    EXPECT_TRUE(Obsahuje("\tCelkem\t      4,00\t      0,00\t      0,00\t      4,00\t 25,0"));
}

TEST_F(SeznamyRTF, PhenotypeGroupLosesItsBlanks) {
    // The group " 1 a" is listed as "1a", so the blank inside goes as well as the one in front.
    // The owner " obec " loses its outer blanks. The storey is not set and leaves an empty column
    // between the group and the species.
    Zapis(kTabulkaGenKlas, {{{"Okres", 7}, {"Majetek", std::string(" obec ")}, {"LesObl", std::string("30")},
                             {"Odd", 12}, {"Dil", std::string("a")}, {"Por", std::string("1")},
                             {"Skup", std::string(" 1 a")}, {"Drev", std::string("SM")}, {"GenKl", std::string("A")},
                             {"Vek", 95}, {"Plocha", 1.234}, {"PlDrev", 0.5}, {"LVS", 5}, {"LT", std::string("5S")},
                             {"HospSoub", 55}, {"ZasobaDrev", 850}, {"ObnTez", 12}}});
    f.RtfFenotypoveTridy();
    EXPECT_EQ(f.FileName, "SGenKl.rtf");
    EXPECT_EQ(Radky().back(), "\t7\tobec\t30\t12\ta\t1\t1a\t\tSM\tA\t95\t  1,23\t  0,50\t5\t5S\t55\t   850\t  12");
}

TEST_F(SeznamyRTF, AnEmptyTableGivesTheHeadTitlesAndHeadingsOnly) {
    const dexa::TDefiniceTabulky* tabulky[] = {&kTabulkaMimoradnychTezeb, &kTabulkaMimoradnychTezeb_N,
                                               &kTabulkaMelioracnichDrevin, &kTabulkaHolin,
                                               &kTabulkaZalesneniDrevin, &kTabulkaGenKlas, &kTabulkaVychovy};
    // The tables are made without rows, since a list still opens its table and needs its fields.
    for (const auto* t : tabulky) Zapis(*t, {});
    // An empty radek means that no particular line is checked for the list.
    struct TPripad {
        std::function<void()> seznam;
        std::string soubor, hlava;
        std::size_t radku;
        std::string radek = {};  // a line the list holds
    };
    // The cases run on one form, one after another. A count that fits therefore also shows that a
    // list does not keep lines of the one before. The species list is longer because its totals
    // are written even without rows, as zeros.
    const TPripad pripady[] = {
        {[&] { f.RtfOdchylkyTezby(false); }, "SDuvTO.rtf", "\tPlatnost: \tLesní úřad: ", 6, "podle  lesního zákona"},
        {[&] { f.RtfOdchylkyTezby(true); }, "SDuvTO_N.rtf", "\tPlatnost: \tLesní úřad: ", 6},
        {[&] { f.RtfMelioracniDreviny(); }, "SMelDr.rtf", "\tPlatnost: \tLesní úřad: ", 6},
        {[&] { f.RtfZalesneni(0); }, "SZales.rtf", "\t\tPlatnost: ", 8},
        {[&] { f.RtfZalesneni(2); }, "SVyleps.rtf", "\t\tPlatnost: ", 8},
        {[&] { f.RtfZalesneniPoDrevinach(); }, "SZalDr.rtf", "\t\tPlatnost: ", 13, "\tCelkem\t      0,00\t      0,00\t      0,00\t      0,00\t  0,0"},
        {[&] { f.RtfFenotypoveTridy(); }, "SGenKl.rtf", "\t\tPlatnost: ", 6},
        {[&] { f.RtfVychova40(); }, "SVychova.rtf", "\t\tPlatnost: ", 9},
    };
    for (const TPripad& p : pripady) {
        ASSERT_NO_THROW(p.seznam()) << p.soubor;
        EXPECT_EQ(f.FileName, p.soubor);
        // Without a record the head has its captions with nothing after them.
        EXPECT_EQ(Radky().front(), p.hlava) << p.soubor;
        EXPECT_EQ(Radky().size(), p.radku) << p.soubor << "\n" << testing::PrintToString(Radky());
        if (!p.radek.empty()) EXPECT_TRUE(Obsahuje(p.radek)) << p.soubor;
    }
}

TEST_F(SeznamyRTF, ASavedListReadsBackInAWordProcessorsReader) {
    Zapis(kTabulkaVychovy, {{{"POddel", std::string("1")}, {"Oddel", std::string("1")}, {"PloPor", 1.5}}});
    f.NazevLHC = "Lesy Zálesí";
    f.RtfVychova40();
    // The folder without a closing separator.
    std::string slozka = AdresarTabulek;
    // The separator at the end is cut off, so UlozRtf has to put one between folder and name.
    // Otherwise the file would not be found under Tabulky. The second save below passes the folder
    // with its separator.
    slozka.pop_back();
    f.UlozRtf(slozka);
    const fs::path soubor = prostredi.koren / "Tabulky" / "SVychova.rtf";
    ASSERT_TRUE(fs::exists(soubor));
    QUIRA_REQUIRE_READER(testsupport::MissingTool("unrtf"));
    // The reader's HTML is stripped of its tags and its entities are decoded, so the Czech texts
    // can be searched as they are. The reader's error output is kept in the text and appears in
    // the failure message.
    const std::string text = testsupport::ShellOutput(
        "unrtf --html " + testsupport::ShellQuote(soubor.string()) + " 2>&1 | " + testsupport::kDebianPython +
        " -c 'import sys, html, re; print(html.unescape(re.sub(\"<[^>]*>\", \"\", sys.stdin.read())))'");
    for (const char* cast : {"Lesy Zálesí", "Minimální plošný rozsah výchovy do 40 let", "Celkem za oddělení:",
                             "prořezávky", "1,50"})
        EXPECT_NE(text.find(cast), std::string::npos) << cast << "\n" << text;

    // The next list of the same name replaces the file.
    Zapis(kTabulkaVychovy, {});
    // The value 1,50 was only in the first list. Its absence shows that the second save replaced
    // the content and did not add to it.
    f.RtfVychova40();
    f.UlozRtf(AdresarTabulek);
    const std::string znovu = testsupport::ShellOutput("unrtf --html " + testsupport::ShellQuote(soubor.string()) +
                                                       " 2>/dev/null");
    EXPECT_EQ(znovu.find("1,50"), std::string::npos);
}

}  // namespace
