/*
 * Builds single rows and whole sets of the code tables in memory and checks what they compute:
 * intervention codes, column and row lookups, thinning percentages and joined keys. Values go in
 * directly through fields or by name through SetPropertyByName, which is the path that runs the
 * checking writers. A new row is added to its set first and then filled as the set's current
 * element.
 */
#include "code_tables/management_sets.h"

#include <gtest/gtest.h>

#include "code_tables/code_list_container.h"
#include "framework/core/properties.h"
#include "framework/modelfile/model_writer.h"
#include "framework/world/messages.h"
#include "test_support/scratch_dir.h"
#include "platform/ui/service/ui_service.h"

namespace {

// Adds the record and then fetches it as the current element, so nothing else may be added between
// these two steps. The tests go on changing the returned record in place.
TCisHs* Soubor(TCiselQuira& c, int cislo, int obmyti, int obnovniDoba) {
    c.GetCisHsMN()->SetNovyPrvekVzdy(std::to_string(cislo));
    auto* hs = c.GetCisHsMN()->Aktualni<TCisHs>();
    hs->CISLO_HS = cislo;
    hs->OBMYTI = obmyti;
    hs->OBN_DOBA = obnovniDoba;
    return hs;
}

TEST(ManagementSets, InterventionCodeByAge) {
    TCiselQuira c;
    TCisHs* hs = Soubor(c, 245, 100, 30);
    hs->POC_MYTKLID = 60;
    TCisHs* kratka = Soubor(c, 11, 100, 5);  // period 5 rounds to column 0: the table is never used
    kratka->POC_PROR = 10;
    kratka->POC_PROB = 40;
    kratka->POC_MYTKLID = 90;
    struct Case {
        int hs, vek;
        const char* kod;
    };
    // For set 245 (rotation 100, period 30) ages 75, 85, 95 and 105 give felling shares 4, 30, 50
    // and 88, written after a "t"; age 60 has no share and gives "o". Set 11 gets no share, so its
    // limits 10, 40 and 90 decide: 20 gives "p1", 50 gives "v10", while 5 and 95 lie outside and
    // give "o". An unknown set number yields a text in place of a code.
    for (const Case& k : {Case{245, 95, "t50"}, Case{245, 85, "t30"}, Case{245, 75, "t4"}, Case{245, 105, "t88"},
                          Case{245, 60, "o"}, Case{245, 130, "t100"}, Case{11, 95, "o"}, Case{11, 50, "v10"},
                          Case{11, 20, "p1"}, Case{11, 5, "o"}, Case{999, 50, "neni soubor"}}) {
        std::string kod;
        c.ZasahDleHS(k.hs, k.vek, kod);
        EXPECT_EQ(kod, k.kod) << k.hs << " at " << k.vek;
    }
    // Without any age limits a set younger than its felling ages is cleaned ("o").
    hs->POC_MYTKLID = 0;
    std::string kod;
    c.ZasahDleHS(245, 50, kod);
    EXPECT_EQ(kod, "o");
    EXPECT_EQ(ProcentoTezbyZTabulky(95, 100, 65), 29);  // 65 rounds to column 6
}

TEST(ManagementSets, SetValuesAndTheListOfSetsLeftOutOfReports) {
    TCisHsMN set;
    for (int i : {1, 2, 3}) {
        set.SetNovyPrvek(std::to_string(i));
        set.Aktualni<TCisHs>()->CISLO_HS = i * 100;
    }
    auto* hs = As<TCisHs>(set.GetElement(0));
    EXPECT_EQ(hs->PovolenaTezbaPod80DleObmyti, "A");
    hs->OBMYTI = 110;
    hs->OBN_DOBA = 30;
    // The result lies 19 below OBMYTI: 110 gives 91 here, and 100 with the shorter period of 25
    // gives 81 below.
    EXPECT_EQ(GetPropertyValueByName(hs, "POC_OBNOVY"), "91");
    hs->OBMYTI = 100;
    hs->OBN_DOBA = 25;
    EXPECT_EQ(hs->GetPOC_OBNOVY(), 81);

    // Blanks and case do not matter and "Ne" counts as N, while the empty text and the unknown "x"
    // fall back to A.
    for (const auto& [written, stored] : std::vector<std::pair<std::string, std::string>>{
             {" n ", "N"}, {"", "A"}, {"x", "A"}, {"Ne", "N"}, {"a", "A"}}) {
        SetPropertyByName(hs, "JdeDoSestavDTO", written);
        EXPECT_EQ(hs->GetJdeDoSestavDTO(), stored) << '"' << written << '"';
    }
    EXPECT_EQ(GetPropertyValueByName(&set, "HScoNejdouDoSestavDTO"), "");
    hs->SetJdeDoSestavDTO("N");
    As<TCisHs>(set.GetElement(2))->SetJdeDoSestavDTO("n");
    // The list joins the CISLO_HS values, not the element names, in the order of the set.
    EXPECT_EQ(set.GetHScoNejdouDoSestavDTO(), "100,300");

    // The list follows from the items: a model file of the set stores no such property.
    TWarningCapture warnings;
    std::unique_ptr<TQuiraSaver> saver(TQuiraSaver::Create((testsupport::ScratchDir("cishs") / "CisHs.Qrm").string()));
    saver->SetInput(&set);
    saver->DoIt();
    // The loop looks for this one text, so a different warning would not fail the test.
    for (const std::string& text : warnings.Texts()) EXPECT_EQ(text.find("Read or Write Only"), std::string::npos) << text;
}

TEST(ManagementSets, CellsColumnsAndRows) {
    THospSoubPhs radek;
    radek.SlHospSoub[2] = "3";
    std::string v = "x";
    // Element 2 of the array is column 5, so an index is three below its column number.
    radek.HodnotaSloupce(5, v);
    EXPECT_EQ(v, "3");
    // v still holds "3" here, which shows that a column outside the range clears the output and
    // does not leave it alone.
    radek.HodnotaSloupce(0, v);
    EXPECT_EQ(v, "");
    radek.HodnotaSloupce(36, v);
    EXPECT_EQ(v, "");
    SetPropertyByName(&radek, "SlHospSoub35", "7");
    radek.HodnotaSloupce(35, v);
    EXPECT_EQ(v, "7");

    THospSoubPhsMN radky;
    for (int cislo : {4, 5, 4}) {
        radky.SetNovyPrvekVzdy("r");
        radky.Aktualni<THospSoubPhs>()->CisRad1 = cislo;
    }
    // Number 4 stands at indexes 0 and 2, and the later row is the one found.
    EXPECT_EQ(radky.IndexRadku(4), 2);
    EXPECT_EQ(radky.IndexRadku(5), 1);
    EXPECT_EQ(radky.IndexRadku(6), -1);

    TLesTypPhsMN typy;
    typy.SetNovyPrvek("1");
    auto* t1 = typy.Aktualni<TLesTypPhs>();
    t1->SlLesTyp[3] = "5S1";
    t1->SlLesTyp[7] = "5S";
    typy.SetNovyPrvek("2");
    SetPropertyByName(typy.GetAktualniPrvek(), "SlLesTyp9", "3K");
    // Blanks and case are ignored, and the exact "5S1" in column 3 is preferred to the shorter
    // "5S" in column 7. Here the array index equals the column number.
    EXPECT_EQ(typy.SloupecLesnihoTypu("5 s 1"), 3);
    EXPECT_EQ(typy.SloupecLesnihoTypu("5S2"), 7);  // through the first two characters
    EXPECT_EQ(typy.SloupecLesnihoTypu("3k"), 9);
    EXPECT_EQ(typy.SloupecLesnihoTypu("6A1"), -1);
}

TEST(ManagementSets, ThinningPercentagesByAge) {
    TProbirkaPhs p;
    SetPropertyByName(&p, "ProcTV1", "10");
    SetPropertyByName(&p, "ProcTV2", "20");
    SetPropertyByName(&p, "ProcTV19", "40");
    struct Case {
        int vek, procento;
    };
    // Item 1 stands for age 10 and each further item for 5 years more, up to item 19 at 100.
    // Between them the value is interpolated: age 11 gives 10 + (20 - 10) * 1/5 = 12. Item 3 is
    // unset and counts as 0, so age 16 gives 20 - 20 * 1/5 = 16. Ages outside 10 to 100 take the
    // nearest end.
    for (const Case& c : {Case{0, 10}, Case{3, 10}, Case{10, 10}, Case{11, 12}, Case{12, 14}, Case{15, 20},
                          Case{16, 16}, Case{100, 40}, Case{120, 40}})
        EXPECT_EQ(p.ProcentoTVDleVeku(c.vek), c.procento) << c.vek;
    // Item numbers are clamped to 1 and 19 in the same way.
    EXPECT_EQ(p.PolozkaPodleTypu(-3), 10);
    EXPECT_EQ(p.PolozkaPodleTypu(25), 40);

    p.Drevina = "SM, BK";
    EXPECT_TRUE(p.ObsahujeDrevinu("BK"));
    EXPECT_FALSE(p.ObsahujeDrevinu("JD"));
}

TEST(ManagementSets, CategoryRowsCheckTheirProtectionCodes) {
    ui::ScriptedServices ui;
    TDrKtgPhs r;
    struct Case {
        const char* property;
        const char* written;
        const char* stored;  // nullptr: refused with the message, the old value kept
        const char* message;
    };
    const std::string single = " může být jen číslo nebo písmeno \"V\".";
    const std::string list = " může být jen číslo, čísla oddělená lomítkem nebo písmeno \"V\".";
    SetPropertyByName(&r, "POphs", "5");
    SetPropertyByName(&r, "EVLphs", "1");
    // Backslashes become slashes and those at the ends are dropped, so the first case ends as
    // 12/3, but a double slash inside stays. A lone "/" is refused although the empty text is
    // accepted.
    for (const Case& c : {Case{"EVLphs", "\\12\\3/", "12/3", ""}, Case{"POphs", "12a", nullptr, "PO"},
                          Case{"POphs", "v", "V", ""},          Case{"CHKO_Zphs", " 1 2 ", "12", ""},
                          Case{"SCHUphs", "", "", ""},          Case{"NPPphs", "/", nullptr, "NPP"},
                          Case{"NPRphs", "1//2", "1//2", ""},   Case{"NPphs", "1/2", nullptr, "NP"},
                          Case{"EVLphs", "v/", "V", ""},         Case{"NPRphs", "x", nullptr, "NPR"}}) {
        const std::string before = GetPropertyValueByName(&r, c.property);
        ui.shown.clear();
        SetPropertyByName(&r, c.property, c.written);
        if (c.stored) {
            EXPECT_EQ(GetPropertyValueByName(&r, c.property), c.stored) << c.property << " " << c.written;
            EXPECT_TRUE(ui.shown.empty()) << c.property << " " << c.written;
        } else {
            EXPECT_EQ(GetPropertyValueByName(&r, c.property), before) << c.property << " " << c.written;
            // The comparison is case-sensitive: "NPphs" has a small p in third place, matches
            // neither prefix and so expects the single-value message.
            const bool isList = std::string(c.property).starts_with("NPP") ||
                                std::string(c.property).starts_with("NPR") || std::string(c.property) == "EVLphs";
            EXPECT_EQ(ui.LastText(), c.message + (isList ? list : single)) << c.property << " " << c.written;
        }
    }

    r.ZkrDrev = "SM,BK";
    r.DrevPodpur = "JD";
    r.Ktg_ZvlSt = "21:A/B, 32";
    // The flag picks the list: false searches ZkrDrev, true searches DrevPodpur alone.
    EXPECT_TRUE(r.ObsahujeDrevinu("BK", false));
    EXPECT_FALSE(r.ObsahujeDrevinu("BK", true));
    EXPECT_TRUE(r.ObsahujeDrevinu("JD", true));
    EXPECT_TRUE(r.ObsahujeKtgZvlSt("21:A/B"));
    EXPECT_TRUE(r.ObsahujeKtgZvlSt("32"));

    TDrKtgPhsMN rows;
    EXPECT_EQ(rows.iKTGaZvlStDohromady, 3);
    EXPECT_EQ(GetPropertyValueByName(&rows, "KTGaZvlStDohromady"), "True");
    SetPropertyByName(&rows, "KTGaZvlStDohromady", "False");
    EXPECT_EQ(rows.iKTGaZvlStDohromady, 2);
    // 7 also reads as true, so the reader does not test for 3 alone.
    rows.iKTGaZvlStDohromady = 7;
    EXPECT_TRUE(rows.GetKTGaZvlStDohromady());
}

TEST(ManagementSets, SoilImprovingSpeciesKey) {
    TMZDHospSoub m;
    m.CISLO_HS = 245;
    m.LT_SLT = "3K";
    // The number is padded to five digits with zeros and the type to three characters with blanks,
    // which keeps the parts aligned. Longer values are not cut, as the next case shows.
    EXPECT_EQ(GetPropertyValueByName(&m, "CISLOHS_LTSLT"), "002453K ");
    m.CISLO_HS = 1234567;
    m.LT_SLT = "5S1x";
    EXPECT_EQ(m.GetCISLOHS_LTSLT(), "12345675S1x");
}

}  // namespace
