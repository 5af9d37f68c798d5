// The side lists of the computation on compartments built in code: the tending list's rows and
// blanked designations, the soil-improving species list's differences, remarks and key order,
// the extraordinary-fellings lists' paragraphs in both variants, and what a cancel leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "code_tables/mzd_table.h"
#include "forest_model/forest_classes.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "framework/world/messages.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/side_tables.h"
#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/table1_fixture.h"
#include "test_support/forest_unit.h"

using namespace builders_test;

namespace {

namespace fs = std::filesystem;
using Strs = std::vector<std::string>;

// Each test gets its own computation object, which writes its tables to disk under the
// environment's folder; the expectations read those files back instead of looking into the object.
// Members are built in declaration order, so the services, the warning capture and the environment
// exist before the computation and outlive it.
struct Seznamy : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    TWarningCapture varovani;
    table1_test::TProstredi prostredi;
    // A borrowed pointer into the environment's unit, so the environment has to be declared above
    // it.
    TLHC* lhc = prostredi.celek.GetLHC();
    std::unique_ptr<TFVypoc> v = std::make_unique<TFVypoc>();

    // The substitute table and the header values live outside the fixture, so they are set again
    // before each test. Resetting comes first because just entries 0 and 1 are replaced; the
    // remaining entries keep what the reset gives them.
    void SetUp() override {
        ObnovNahradniTabulkuMZD();
        // The owner's table in force: forest type 1A1 asks for 25 %, 2B2 for 20 %.
        auto& t = NahradniTabulkaMZD();
        t[0] = {0, "1A1,", "", 25, ",BK,"};
        t[1] = {0, "2B2,", "", 20, ",BK,"};
        SpoctenyKodLHC = "512301";
        SpoctenyNazevLHC = "Ořechová";
        SpoctenaPlatnostOd = "2021";
        SpoctenaPlatnostDo = "2030";
    }
    // The computation goes first, while the environment it worked in is still alive. Restoring the
    // table and the cancel flag keeps a test's settings from reaching the next one; a flag left
    // set would make later runs behave as cancelled.
    void TearDown() override {
        v.reset();
        ObnovNahradniTabulkuMZD();
        Zrusit = false;
    }
    // Compartment 12 of sub-compartments a, b, two stands each, two groups of 1.5 ha each, storeys
    // 1 and 2 of SM and BK; every storey 50 years old, rotation 100, nothing planned.
    // Made anew for each case.
    void Postav(testsupport::TRozmery r = {}) {
        // Table-driven tests call this once per case on the same unit, so the sub-compartments of
        // the previous case are freed before new ones are built. On the first call there may be no
        // compartment yet, hence the check.
        if (TOddeleni* o = lhc->GetOddeleni()) o->DilecMN()->FreeAll();
        testsupport::PostavJednotku(*lhc, r);
        for (int d = 0; d < Oddeleni().DilecMN()->GetCount(); ++d)
            for (int p = 0; p < Dilec(d).GetPorostMN()->GetCount(); ++p)
                for (int s = 0; s < Porost(d, p).GetPorostniSkupinaMN()->GetCount(); ++s) {
                    // The numbering restarts in each stand, so S1 and S2 tell groups apart within
                    // one stand only.
                    Skupina(d, p, s).StareOzn = "S" + std::to_string(s + 1);
                    for (int e = 0; e < Skupina(d, p, s).GetEtazMN()->GetCount(); ++e) {
                        TEtaz& et = Etaz(d, p, s, e);
                        // Age 50 lies above the tending limit of 40 and below the rotation of 100,
                        // so an untouched storey stays out of the lists and a test sees just the
                        // rows its own changes cause.
                        et.VEK = 50;
                        et.OBMYTI = 100;
                        // -1 means no share is recorded. A 0 would count as a recorded share and
                        // could put the storey on the soil-improving list.
                        et.MZD = -1;
                    }
                }
    }
    TOddeleni& Oddeleni() { return *lhc->GetOddeleni(); }
    TDilec& Dilec(int d) { return *Oddeleni().DilecIndexem(d); }
    TPorost& Porost(int d, int p) { return *Dilec(d).PorostIndexem(p); }
    TPorostniSkupina& Skupina(int d, int p, int s) { return *Porost(d, p).PorostniSkupinaIndexem(s); }
    TEtaz& Etaz(int d, int p, int s, int e) { return *Skupina(d, p, s).EtazIndexem(e); }
    TEtaz& Prvni() { return Etaz(0, 0, 0, 0); }

    fs::path Soubor(const std::string& jmeno) const { return prostredi.koren / "Tabulky" / jmeno; }
    // Create, write and finish have to run in this order, and the file is read after the finish.
    // Tests that call this in a loop expect the rows of the latest case alone, so creating must
    // also discard the rows of the pass before.
    TObsah Vychova() {
        v->ZalozVychovu40();
        v->ZapisVychovu40();
        v->DokonciVychovu40();
        return Precti(Soubor("TABVYCHO.DB"));
    }
    TObsah Melioracni() {
        v->ZalozMelioracniDreviny();
        v->ZapisMelioracniDreviny();
        v->DokonciMelioracniDreviny();
        return Precti(Soubor("TBMelDr1.DB"));
    }
    // Both fellings lists, as their rows' paragraphs.
    std::pair<Strs, Strs> Tezby() {
        v->ZalozMimoradneTezby();
        v->ZapisMimoradneTezby();
        v->DokonciMimoradneTezby();
        return {Paragrafy("TBDuvTO.DB"), Paragrafy("TBDuvTO_N.DB")};
    }
    Strs Paragrafy(const std::string& jmeno) const {
        Strs out;
        // at() throws when the column is missing, so a renamed field fails the test instead of
        // passing as an empty paragraph.
        for (const auto& r : Precti(Soubor(jmeno)).radky) out.push_back(r.text.at("Paragraf"));
        return out;
    }
};

// A number as the C locale writes it, without trailing zeros.
std::string CisloC(double x) {
    std::ostringstream o;
    o << x;
    return o.str();
}

// ---- the tending list ---------------------------------------------------------------------------

TEST_F(Seznamy, TheTendingListHasItsFifteenFields) {
    Postav();
    // No storey is due here, yet the table must exist with its full structure. Comparing the whole
    // vector pins the order, type and width of the fields as well as their names.
    EXPECT_EQ(Vychova().pole, (Strs{"LHC A6", "LHC_NAZ A80", "Platnost A12", "POddel A3", "Oddel A3", "Dilec A1",
                                    "Porost A1", "PorSk A15", "Etaz A3", "PloPor F", "Prorez F", "Probir F",
                                    "Naleh S", "PocZas S", "StareOzn A30"}));
}

// One storey of age, urgency, area and number of thinnings (and cleanings): the rows it gives,
// as "Probir" / "Prorez" with area, urgency and number.
struct TPripadVychovy {
    const char* popis;
    int vek;
    // Urgency is text and may carry blanks: " 1 " has to be stored as the number 1.
    const char* nalTV;
    double tvP;
    int tvPoc;
    const char* nalPRO;
    double proP;
    int proPoc;
    // Thinning comes before cleaning when one storey gives both; an empty list means the storey is
    // left out.
    Strs radky;
};

TEST_F(Seznamy, AStoreyUpTo40YearsGivesARowForEachUrgentOrRepeatedKindWithAnArea) {
    // A kind is listed when the age is at most 40, its area is above zero, and it is either urgent
    // (1 or 4) or planned more than once. So urgency 2 with 0.5 ha gives a row for two passes and
    // none for one, while urgency 1 without an area gives none.
    const TPripadVychovy pripady[] = {
        {"older than 40", 41, "1", 0.5, 1, "", 0, 0, {}},
        {"urgency 4 counts as urgent", 30, "4", 0.5, 1, "", 0, 0, {"Probir 0.5 4 1"}},
        {"exactly 40", 40, "1", 0.25, 1, "", 0, 0, {"Probir 0.25 1 1"}},
        {"repeated, not urgent", 30, "2", 0.5, 2, "", 0, 0, {"Probir 0.5 2 2"}},
        {"once, not urgent", 30, "2", 0.5, 1, "", 0, 0, {}},
        {"urgent without area", 30, "1", 0, 1, "", 0, 0, {}},
        {"thinning, then cleaning", 20, "1", 0.5, 1, " 1 ", 0.75, 3, {"Probir 0.5 1 1", "Prorez 0.75 1 3"}},
        {"cleaning repeated", 10, "", 0, 0, "3", 0.2, 2, {"Prorez 0.2 3 2"}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.popis);
        Postav();
        TEtaz& e = Prvni();
        e.VEK = p.vek;
        e.TV_NAL = p.nalTV;
        e.TV_P = p.tvP;
        e.TV_POC = p.tvPoc;
        e.PRO_NAL = p.nalPRO;
        e.PRO_P = p.proP;
        e.PRO_POC = p.proPoc;
        Strs radky;
        for (const auto& r : Vychova().radky) {
            const bool probir = !JePrazdne(r, "Probir");
            // Exactly one of the two areas may be filled in a row; a storey due for both kinds
            // gets two rows, not one shared row.
            EXPECT_NE(probir, !JePrazdne(r, "Prorez"));
            radky.push_back(std::string(probir ? "Probir " : "Prorez ") + CisloC(r[probir ? "Probir" : "Prorez"]) + " " +
                            CisloC(r["Naleh"]) + " " + CisloC(r["PocZas"]));
        }
        EXPECT_EQ(radky, p.radky);
    }
}

// Compartment 1234: a/1 group 1 storey 1 and 2, group 2 storey 2 (its storey 1 counts without an
// area), b/1 group 1 storey 1 (of no area); the first groups of a/2 and b/2 are "Neu".
TEST_F(Seznamy, TheDesignationsStandOnTheFirstRowOfTheirBlockOnly) {
    testsupport::TRozmery r;
    // Four digits are one more than the three-character compartment fields hold, so 123 is
    // expected in both of them.
    r.oddeleni = 1234;
    Postav(r);
    // Makes a storey due for one kind: age 15 is within the limit and urgency 1 needs no repeat.
    // The flag picks the cleaning fields in place of the thinning ones; the area decides whether a
    // row appears.
    auto urgentni = [](TEtaz& e, double plocha, bool prorezavka = false) {
        e.VEK = 15;
        (prorezavka ? e.PRO_NAL : e.TV_NAL) = "1";
        (prorezavka ? e.PRO_P : e.TV_P) = plocha;
    };
    urgentni(Etaz(0, 0, 0, 0), 0.5);
    urgentni(Etaz(0, 0, 0, 1), 0.2);
    // Without an area this storey gives no row, so the designation and area of group 2 must move
    // to the row of its storey 2 and not be lost with storey 1.
    urgentni(Etaz(0, 0, 1, 0), 0);
    urgentni(Etaz(0, 0, 1, 1), 0.3, true);
    // "Neu" as stored, and as the model holds it once it normalised the designation.
    Skupina(0, 1, 0).PSK = "Neu";
    Skupina(1, 1, 0).SetPSK("Neu");
    // Both storeys are due by age, urgency and area, so their absence from the four rows shows
    // that "Neu" groups are skipped in either spelling.
    urgentni(Etaz(0, 1, 0, 0), 0.4);
    urgentni(Etaz(1, 1, 0, 0), 0.4);
    urgentni(Etaz(1, 0, 0, 0), 0.6);
    // A group area of 0 has to appear as an empty field, not as a stored 0.
    Skupina(1, 0, 0).Plocha = 0;

    const TObsah t = Vychova();
    ASSERT_EQ(t.radky.size(), 4u);
    // Oddel, Dilec, Porost, PorSk, PloPor, Etaz, StareOzn of each row; "-" for empty.
    std::vector<Strs> bloky;
    for (const auto& radek : t.radky) {
        Strs b;
        for (const char* pole : {"Oddel", "Dilec", "Porost", "PorSk", "Etaz", "StareOzn"})
            b.push_back(radek.text.at(pole).empty() ? "-" : rtl::Trim(radek.text.at(pole)));
        // The area is numeric, so emptiness is asked of the field itself; reading it as a number
        // could not tell empty from 0.
        b.push_back(JePrazdne(radek, "PloPor") ? "-" : CisloC(radek["PloPor"]));
        bloky.push_back(b);
        EXPECT_EQ(radek.text.at("POddel"), "123");
        EXPECT_EQ(radek.text.at("LHC"), "512301");
        EXPECT_EQ(radek.text.at("LHC_NAZ"), "Ořechová");
        EXPECT_EQ(radek.text.at("Platnost"), "2021-2030");
    }
    // Row 2 repeats group 1, so its designations and area are blank. Row 3 restates the group
    // alone. Row 4 opens sub-compartment b and therefore restates stand and group, although both
    // are again 1, while the compartment stays blank. The storey and the old designation stand on
    // every row.
    EXPECT_EQ(bloky, (std::vector<Strs>{{"123", "a", "1", "1", "1", "S1", "1.5"},
                                        {"-", "-", "-", "-", "2", "S1", "-"},
                                        {"-", "-", "-", "2", "2", "S2", "1.5"},
                                        {"-", "b", "1", "1", "1", "S1", "-"}}));
}

// ---- the soil-improving species list ------------------------------------------------------------

TEST_F(Seznamy, AStoreyIsListedWhenItsRecordedShareDiffersFromTheRequiredOne) {
    struct {
        const char* popis;
        int mzd;
        const char* lt;
        bool radek;
        // The required share, taken from the table entry for the forest type; 999 is stored when
        // no entry applies. The 0 in cases without a row is never compared.
        double pozadovany;
    } const pripady[] = {
        {"below", 20, "1A1", true, 25},       {"equal", 25, "1A1", false, 0},
        {"above", 30, "2B2", true, 20},       {"not recorded", -1, "1A1", false, 0},
        {"recorded 0", 0, "2B2", true, 20},   {"no entry applies", 10, "9Z9", true, 999},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.popis);
        Postav();
        Prvni().MZD = p.mzd;
        Skupina(0, 0, 0).SetLT(p.lt);
        const TObsah t = Melioracni();
        // An assertion that ends the test, because the first row is read below and would not exist
        // if the count were wrong.
        ASSERT_EQ(t.radky.size(), p.radek ? 1u : 0u);
        if (!p.radek) continue;
        const TRadekVysledku& r = t.radky[0];
        // Each share is stored twice: the recorded one in MZD and Proc_HS, the required one in
        // MZDDleHS and PrcZkRzh.
        EXPECT_EQ(r["MZD"], p.mzd);
        EXPECT_EQ(r["Proc_HS"], p.mzd);
        EXPECT_EQ(r["MZDDleHS"], p.pozadovany);
        EXPECT_EQ(r["PrcZkRzh"], p.pozadovany);
    }
}

TEST_F(Seznamy, ASoilImprovingRowCarriesTheStoreyGroupAndUnit) {
    Postav();
    TEtaz& e = Prvni();
    // 15 differs from the 25 that forest type 1A1 asks for; with 25 here there would be no row to
    // examine.
    e.MZD = 15;
    e.HS = 245;
    e.ETAZ_PS = 1.25;
    e.GetZalesneniMN()->SetNovyPrvekVzdy("BK");
    // The planting entry has to be added before its area can be set; the area comes back as
    // Ploch_Zales.
    e.GetZalesneniMN()->GetZalesneni()->ZAL_P = 2.0;
    TPorostniSkupina& s = Skupina(0, 0, 0);
    s.SetLT("1A1");
    s.SetLES_URAD(14);
    s.PSK_TEXT = "jen text";
    const TObsah t = Melioracni();
    EXPECT_EQ(t.pole, (Strs{"OKRES I",     "LHC_KOD I",    "Odd I",         "Dil A1",      "Por A1",
                            "Skup A15",    "Etaz A3",      "ETAZ_PS F",     "LHC_NAZ A80", "Okr_nazev A80",
                            "HS I",        "LT A3",        "PrcZkRzh F",    "MZD F",       "MZDDleHS F",
                            "Proc_HS F",   "Proc_Skut F",  "Ploch_HS F",    "Ploch_Skut F", "Ploch_Zales F",
                            "Poznamka A100", "PSK_P F",    "Platnost A12",  "StareOzn A30"}));
    ASSERT_EQ(t.radky.size(), 1u);
    const TRadekVysledku& r = t.radky[0];
    EXPECT_EQ(r["OKRES"], 14);
    EXPECT_EQ(r["LHC_KOD"], 512301);
    EXPECT_EQ(r["Odd"], 12);
    // The designations as the model holds them.
    EXPECT_EQ(r.text.at("Dil") + r.text.at("Por") + r.text.at("Skup") + r.text.at("Etaz"),
              "a1" + s.PSK + e.ETAZ);
    EXPECT_EQ(r["ETAZ_PS"], 1.25);
    EXPECT_EQ(r["HS"], 245);
    EXPECT_EQ(r.text.at("LT"), "1A1");
    // 0.3 equals 15 % of the planted 2.0 ha, so it matches the recorded share; the required 25 %
    // would give 0.5.
    EXPECT_DOUBLE_EQ(r["Ploch_HS"], 0.3);
    EXPECT_EQ(r["Ploch_Zales"], 2.0);
    EXPECT_EQ(r["Proc_Skut"], 0);
    EXPECT_EQ(r["Ploch_Skut"], 0);
    // This is the area of the group, kept apart from the storey's own 1.25 in ETAZ_PS.
    EXPECT_EQ(r["PSK_P"], 1.5);
    // The group does have a text, but without a marker nothing of it counts as a reason.
    EXPECT_EQ(r.text.at("Poznamka"), "");
    EXPECT_EQ(r.text.at("LHC_NAZ"), "Ořechová");
    EXPECT_EQ(r.text.at("Platnost"), "2021-2030");
    EXPECT_EQ(r.text.at("StareOzn"), "S1");
}

TEST_F(Seznamy, TheReasonsAreCutOutOfTheGroupsTextBetweenTheMarkers) {
    struct {
        const char* text;
        const char* melioracni;  // after "NMD:"
        const char* tezby;       // after "DTO:"
    } const pripady[] = {
        {"a NMD: důvod DTO: b", " důvod ", " b"},
        {"x NMD: y", " y", ""},
        {"bez značek", "", ""},
        {"DTO: kůrovec NMD: svah", " svah", " kůrovec "},
        {"NMD:DTO:", "", ""},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.text);
        // The second argument opens the reason and the third closes it; without a closing marker
        // behind it the reason runs to the end of the text. In "DTO: kůrovec NMD: svah" the NMD
        // reason is therefore " svah", and the swapped call gives " kůrovec ". A missing opening
        // marker gives an empty reason.
        EXPECT_EQ(DuvodZaZnackou(p.text, "NMD:", "DTO:"), p.melioracni);
        EXPECT_EQ(DuvodZaZnackou(p.text, "DTO:", "NMD:"), p.tezby);
    }
    // As the list stores it, its blanks kept.
    Postav();
    // 20 against the required 25 puts the storey on the list, without which there would be no row
    // to carry the remark.
    Prvni().MZD = 20;
    Skupina(0, 0, 0).SetLT("1A1");
    Skupina(0, 0, 0).PSK_TEXT = "a NMD: důvod DTO: b";
    EXPECT_EQ(Melioracni().radky.at(0).text.at("Poznamka"), " důvod ");
}

TEST_F(Seznamy, SoilImprovingRowsOfSeveralCompartmentsEndInKeyOrder) {
    Postav();
    for (int s = 0; s < 2; ++s) {
        Skupina(0, 0, s).SetLT("1A1");
        // Storey 2 of two groups differs from the required 25, so each write pass adds two rows.
        Etaz(0, 0, s, 1).MZD = 10;
    }
    // The table is created once, written once per compartment and finished once; creating it
    // inside the loop would lose the earlier compartments.
    v->ZalozMelioracniDreviny();
    // The numbers come out of order on purpose, so the order of writing cannot pass for key order.
    // Renumbering the one compartment is enough to act as three.
    for (int odd : {9, 2, 5}) {
        Oddeleni().SetODD(odd);
        v->ZapisMelioracniDreviny();
    }
    v->DokonciMelioracniDreviny();
    Strs klice;
    for (const auto& r : Precti(Soubor("TBMelDr1.DB")).radky)
        klice.push_back(CisloC(r["Odd"]) + rtl::Trim(r.text.at("Skup")) + rtl::Trim(r.text.at("Etaz")));
    // Each text is compartment, group and storey: "212" is compartment 2, group 1, storey 2.
    EXPECT_EQ(klice, (Strs{"212", "222", "512", "522", "912", "922"}));
}

// ---- the extraordinary-fellings lists -----------------------------------------------------------

TEST_F(Seznamy, AStoreysParagraphsInBothFellingsLists) {
    const Strs p31 = {"§31 odstavec 2"};
    const Strs p33 = {"§33 odstavec 4"};
    const Strs obe = {"§31 odstavec 2", "§33 odstavec 4"};
    struct {
        const char* popis;
        std::function<void(TEtaz&)> nastav;
        // Expected paragraphs of TBDuvTO and of TBDuvTO_N. Reason 5 gives paragraph 31 in both at
        // any age tried. A placed area under age 80 or a placed volume gives paragraph 33 in both,
        // so 0.8 ha counts at 79 and not at 80. An age of 60 over a rotation of 50 gives paragraph
        // 33 in the second alone.
        Strs umistena, vcetne;
    } const pripady[] = {
        {"placed area under 80", [](TEtaz& e) { e.VEK = 79, e.TO_P = 0.8; }, p33, p33},
        {"placed area at 80", [](TEtaz& e) { e.VEK = 80, e.TO_P = 0.8; }, {}, {}},
        {"placed volume", [](TEtaz& e) { e.DrevinaIndexem(0)->DR_TO = 120; }, p33, p33},
        {"older than its rotation", [](TEtaz& e) { e.VEK = 60, e.OBMYTI = 50; }, {}, p33},
        {"a felling percentage", [](TEtaz& e) { e.VEK = 75, e.OBN_DOBA = 50; }, {}, p33},
        {"reason 5 at any age", [](TEtaz& e) { e.VEK = 120, e.TO_DUVOD = " 5 "; }, p31, p31},
        {"reason 5 and a placed felling", [](TEtaz& e) { e.TO_DUVOD = "5", e.TO_P = 0.4; }, obe, obe},
        {"another reason", [](TEtaz& e) { e.TO_DUVOD = "3", e.TO_P = 0.4; }, p33, p33},
        {"nothing planned", [](TEtaz&) {}, {}, {}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.popis);
        Postav(testsupport::JednaSkupina({"SM", "BK"}));
        Prvni().VEK = 50;
        Prvni().OBMYTI = 100;
        p.nastav(Prvni());
        EXPECT_EQ(Tezby(), std::pair(p.umistena, p.vcetne));
    }
}

// A reason that is no whole number costs its field only: the storey is listed for its felling
// without a reason, and the run goes on.
TEST_F(Seznamy, AReasonThatIsNoWholeNumberIsStoredEmpty) {
    Postav(testsupport::JednaSkupina({"SM"}));
    // The text starts with 5 but must not be read as reason 5, which would add a paragraph 31 row;
    // the 0.4 ha alone brings the storey in.
    Prvni().TO_DUVOD = "5a";
    Prvni().TO_P = 0.4;
    EXPECT_EQ(Tezby(), std::pair(Strs{"§33 odstavec 4"}, Strs{"§33 odstavec 4"}));
    // The field is empty rather than 0, so an unreadable reason cannot be mistaken for a number.
    EXPECT_TRUE(JePrazdne(Precti(Soubor("TBDuvTO.DB")).radky.at(0), "DuvTO"));
}

TEST_F(Seznamy, FellingsRowsCarryTheStoreyAndComeParagraph31First) {
    testsupport::TRozmery r;
    r.dreviny = {"SM"};
    Postav(r);
    // a/1/1/1: a felling under 80 with a long designation and a remark; b/2/2/2 of a "Neu"
    // group: reason 5.
    TPorostniSkupina& s = Skupina(0, 0, 0);
    // Fifteen characters against a field of twelve: the row is expected to keep the first twelve,
    // up to L.
    s.PSK = "ABCDEFGHIJKLMNO";
    s.SetLES_URAD(14);
    s.PSK_TEXT = "DTO: kůrovec NMD: svah";
    TEtaz& e = Etaz(0, 0, 0, 0);
    e.TO_P = 0.8;
    e.TO_DUVOD = "2";
    e.HS = 245;
    e.OBN_DOBA = 30;
    e.POC_OBNOVY = 85;
    e.DrevinaIndexem(0)->DR_TO = 200;
    // Unlike the tending list, the fellings lists do not skip a "Neu" group.
    Skupina(1, 1, 1).PSK = "Neu";
    Etaz(1, 1, 1, 1).TO_DUVOD = "5";
    Etaz(1, 1, 1, 1).VEK = 110;

    // The storey of b/2 comes later in the compartment than that of a/1, yet its row stands first:
    // the paragraph outranks the position in the stand.
    EXPECT_EQ(Tezby(), std::pair(Strs{"§31 odstavec 2", "§33 odstavec 4"}, Strs{"§31 odstavec 2", "§33 odstavec 4"}));
    const TObsah t = Precti(Soubor("TBDuvTO.DB"));
    EXPECT_EQ(t.pole, (Strs{"Paragraf A20", "Okres I",     "LHC_KOD I",      "Odd I",        "Dil A1",
                            "Por A1",       "Skup A12",    "Etaz A4",        "HS I",         "VEK I",
                            "DuvTO I",      "PlochTO F",   "Poznamka A100",  "LHC_NAZ A80",  "Okr_nazev A80",
                            "Platnost A12", "StareOzn A30", "OBMYTI I",      "OBN_DOBA I",   "POC_OBNOVY I",
                            "ETAZ_TO I",    "Proc_TO I"}));
    EXPECT_EQ(Precti(Soubor("TBDuvTO_N.DB")).pole, t.pole);
    const TRadekVysledku& neu = t.radky.at(0);
    EXPECT_EQ(neu.text.at("Skup"), "Neu");
    EXPECT_EQ(neu.text.at("Dil") + neu.text.at("Por") + neu.text.at("Etaz"), "b2" + Etaz(1, 1, 1, 1).ETAZ);
    EXPECT_EQ(neu["DuvTO"], 5);
    const TRadekVysledku& r33 = t.radky.at(1);
    EXPECT_EQ(r33["Okres"], 14);
    EXPECT_EQ(r33["LHC_KOD"], 512301);
    EXPECT_EQ(r33["Odd"], 12);
    EXPECT_EQ(r33.text.at("Skup"), "ABCDEFGHIJKL");
    EXPECT_EQ(r33["HS"], 245);
    EXPECT_EQ(r33["VEK"], 50);
    EXPECT_EQ(r33["DuvTO"], 2);
    EXPECT_EQ(r33["PlochTO"], 0.8);
    // The remark is the part after the DTO marker, here ended by the NMD marker, with its blanks
    // kept.
    EXPECT_EQ(r33.text.at("Poznamka"), " kůrovec ");
    EXPECT_EQ(r33.text.at("LHC_NAZ"), "Ořechová");
    EXPECT_EQ(r33.text.at("Platnost"), "2021-2030");
    EXPECT_EQ(r33.text.at("StareOzn"), "S1");
    EXPECT_EQ(r33["OBMYTI"], 100);
    EXPECT_EQ(r33["OBN_DOBA"], 30);
    EXPECT_EQ(r33["POC_OBNOVY"], 85);
    EXPECT_GT(r33["ETAZ_TO"], 0);
    // Compared with the storey's own calculation, so the test holds the link between the two and
    // not a fixed percentage.
    EXPECT_EQ(r33["Proc_TO"], Prvni().GetPROC_HS());
}

// ---- a cancel -----------------------------------------------------------------------------------

TEST_F(Seznamy, ACancelledRunKeepsTheRowsWrittenAndKeysThem) {
    Postav();
    // One storey qualifies for every list at once: young with an urgent thinning, a recorded share
    // that differs from the required one, and reason 5. The first pass thus writes one row into
    // each of the four tables.
    Prvni().VEK = 20;
    Prvni().TV_NAL = "1";
    Prvni().TV_P = 0.5;
    Prvni().MZD = 10;
    Prvni().TO_DUVOD = "5";
    v->ZalozVychovu40();
    v->ZalozMelioracniDreviny();
    v->ZalozMimoradneTezby();
    auto zapis = [&] {
        v->ZapisVychovu40();
        v->ZapisMelioracniDreviny();
        v->ZapisMimoradneTezby();
    };
    zapis();
    Zrusit = true;
    // A new compartment number gives the second pass rows with other keys. If the cancel were
    // ignored they would be added as second rows, not merged into or rejected against the first
    // ones.
    Oddeleni().SetODD(13);
    zapis();
    // Finishing still runs after the cancel, since this step has to leave the tables readable and
    // keyed.
    v->DokonciVychovu40();
    v->DokonciMelioracniDreviny();
    v->DokonciMimoradneTezby();
    // Just the emptiness of the second value is used: the tending list is expected to have no
    // primary key, the other three to have one.
    for (const auto& [soubor, index] : {std::pair{"TABVYCHO.DB", ""}, {"TBMelDr1.DB", "IOkres"},
                                        {"TBDuvTO.DB", "IDent"}, {"TBDuvTO_N.DB", "IDent"}}) {
        SCOPED_TRACE(soubor);
        EXPECT_EQ(Precti(Soubor(soubor)).radky.size(), 1u);
        db::TTable t;
        t.TableName = Soubor(soubor).string();
        t.Open();
        // The first index is looked at only if there is one, as the tending list may have none.
        const bool klic = !t.IndexDefs.Items.empty() && t.IndexDefs.Items[0].Primary();
        EXPECT_EQ(klic, std::string(index) != "");
    }
}

}  // namespace
