// The recapitulation summed by pass 1's visits of compartments built in code: TREKAP.DB's rows
// (order, keys, sums, afforestation kinds, "Neu"), the tending sums by category with repeat
// counts, urgency and the 40-year limit, a category outside the sums, and TREKVYCH.DB.
#include <gtest/gtest.h>

#include <array>

#include "code_tables/code_tables.h"
#include "code_tables/tests/code_table_dir.h"
#include "forest_model/forest_classes.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "framework/world/messages.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/recapitulation.h"
#include "report/tables/tests/afforestation_fixture.h"
#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/table1_fixture.h"
#include "test_support/memory_tables.h"

using namespace builders_test;

namespace {

using Strs = std::vector<std::string>;
using THodnoty = std::array<double, 16>;

// Each test describes a compartment as nested literals, builds it as forest objects under one
// unit, walks it through pass 1 and compares what was summed. The records only carry input: Postav
// turns them into objects, Projdi visits the stands and then has the compartment's rows written,
// and Oddeleni does both. Tending sums gather in memory in the global FTRekap and can be read
// straight after a walk, while the tests read the two result tables only after UkonciRekapitulaci.
// The global Zrusit stops the visits, so it has to be cleared between tests.
struct TDrevinaRek {
    int zasoba = 0, to = 0, tv = 0;
};
// A default storey has no areas, species or planting, so it adds nothing. The cases name just the
// fields they test, and C++ wants such initializers in declaration order: moving a field stops
// those cases from compiling.
struct TEtazRek {
    int vek = 50;
    double tv = 0;
    int tvPoc = 0;
    // Urgency is text because the blanks in " 1 " are part of one case.
    const char* tvNal = "";
    double pro = 0;
    int proPoc = 0;
    const char* proNal = "";
    double to = 0;
    std::vector<TDrevinaRek> dreviny{};
    // The kind stays text so that " 3 ", "03" and "" can be told apart.
    std::vector<std::pair<const char*, double>> zalesneni{};  // kind, area
};
// The area belongs to the group, not to its storeys: a 2.0 ha group with two storeys still adds
// 2.0.
struct TSkupinaRek {
    const char* psk = "1";
    double plocha = 1.0;
    std::vector<TEtazRek> etaze{};
};
struct TPorostRek {
    const char* dil = "a";
    const char* por = "1";
    const char* kategorie = "10";  // "" for none
    std::vector<TSkupinaRek> skupiny{};
};

// Members are destroyed in reverse order, so tabulky outlives prostredi, whose code list is given
// a table from it. lhc is read from prostredi and must stay below it.
struct Rekapitulace : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    code_tables_test::TSlozkaProgramu programy;
    ui::ScriptedServices ui;
    TWarningCapture varovani;
    testsupport::MemoryDatabase tabulky;
    table1_test::TProstredi prostredi;
    TLHC* lhc = prostredi.celek.GetLHC();
    std::unique_ptr<TFVypoc> v;

    void SetUp() override {
        afforestation_test::PripravCiselnikAJednotku(programy);
        prostredi.celek.GetCiselnik()->NastavTabulku(
            "tb_DrevCis", tabulky.Table("tb_DrevCis", {{"CKOD", db::ftString, 3}, {"NKOD", db::ftString, 5}}, {{"SM ", "1"}}));
        // The visits made through v sum into this global object, so it has to exist before v gets
        // its tables and the unit's number and name.
        FTRekap = std::make_unique<TFTRekap>();
        v = afforestation_test::VypocetFaze2(programy);
        v->ZalozTabulkyRekapitulace();
        v->PredejLHCRekapitulaci(512301, "Ořechová");
    }
    void TearDown() override {
        // Released in the reverse order of SetUp, so v never outlives the FTRekap it sums into.
        v.reset();
        FTRekap.reset();
        // The flag is global: left true by the cancel test, it would make Projdi skip every stand
        // of the tests after it.
        Zrusit = false;
    }

    // The compartment replaces the one the unit holds; a new sub-compartment starts wherever the
    // stand's DIL differs from the one before.
    void Postav(int odd, const std::vector<TPorostRek>& porosty) {
        // The first call may find no compartment, hence the check. Later calls empty the list so
        // that stands of the previous case are not visited again.
        if (TOddeleni* o = lhc->GetOddeleni()) o->DilecMN()->FreeAll();
        lhc->AktualniOddeleniVzdy()->SetODD(odd);
        TOddeleni& oddeleni = *lhc->GetOddeleni();
        // A value no stand uses, so the first stand starts a sub-compartment whatever its DIL is.
        std::string dil = "\x01";
        for (const TPorostRek& p : porosty) {
            if (p.dil != dil) {
                dil = p.dil;
                // Here and at each level below, the new element is added first and then fetched
                // from lhc as the current one. A level must therefore be created before anything
                // is put under it.
                oddeleni.DilecMN()->SetNovyPrvekVzdy(dil);
                lhc->AktualniDilecVzdy()->SetDIL(dil);
            }
            TDilec& dilec = *lhc->AktualniDilecVzdy();
            dilec.GetPorostMN()->SetNovyPrvekVzdy(p.por);
            TPorost& porost = *lhc->AktualniPorostVzdy();
            porost.SetPOR(p.por);
            // For "" no category record is added at all, which is a different input from a record
            // with an empty text.
            if (*p.kategorie) {
                auto* k = new TKategorie1();
                k->KATEGORIE = p.kategorie;
                porost.GetKategorie1MN()->SetNextElement(k);
            }
            for (const TSkupinaRek& s : p.skupiny) {
                porost.GetPorostniSkupinaMN()->SetNovyPrvekVzdy(s.psk);
                TPorostniSkupina& skupina = *lhc->AktualniPorostniSkupinaVzdy();
                skupina.SetPSK(s.psk);
                skupina.Plocha = s.plocha;
                // Declared inside the group loop, so storeys are numbered from 1 again in each
                // group.
                int cislo = 0;
                for (const TEtazRek& e : s.etaze) {
                    skupina.GetEtazMN()->SetNovyPrvekVzdy(std::to_string(++cislo));
                    TEtaz& etaz = *lhc->AktualniEtazVzdy();
                    etaz.SetETAZ(std::to_string(cislo));
                    etaz.VEK = e.vek;
                    etaz.TV_P = e.tv;
                    etaz.TV_POC = e.tvPoc;
                    etaz.TV_NAL = e.tvNal;
                    etaz.PRO_P = e.pro;
                    etaz.PRO_POC = e.proPoc;
                    etaz.PRO_NAL = e.proNal;
                    etaz.TO_P = e.to;
                    // Rotation and HS are the same in every storey; a case varies only what
                    // TEtazRek holds.
                    etaz.OBMYTI = 100;
                    etaz.HS = 245;
                    for (const TDrevinaRek& d : e.dreviny) {
                        // Each species record becomes an element of its own even though all are
                        // "SM"; two in one storey must both be summed.
                        etaz.GetDrevinaMN()->SetNovyPrvekVzdy("SM");
                        TDrevina& drevina = *lhc->AktualniDrevinaVzdy();
                        drevina.SetDR_ZKR("SM");
                        drevina.ZAST = 100;
                        drevina.DR_ZAS_CEL = d.zasoba;
                        drevina.DR_TO = d.to;
                        drevina.DR_TV = d.tv;
                    }
                    int z = 0;
                    for (const auto& [druh, plocha] : e.zalesneni) {
                        etaz.GetZalesneniMN()->SetNovyPrvekVzdy(std::to_string(++z));
                        TZalesneni& zal = *etaz.GetZalesneniMN()->GetZalesneni();
                        zal.ZAL_DR = "SM";
                        zal.ZAL_DRUH = druh;
                        zal.ZAL_P = plocha;
                    }
                }
            }
        }
    }
    // Pass 1 over the compartment the unit holds, as the run walks it.
    void Projdi() {
        // Dereferenced without a check, so Postav must have run before.
        TOddeleni& o = *lhc->GetOddeleni();
        for (int d = 0; d < o.DilecMN()->GetCount(); ++d)
            for (int p = 0; p < o.DilecIndexem(d)->GetPorostMN()->GetCount(); ++p) {
                // The break leaves only the inner loop, but the flag stays set, so the following
                // sub-compartments are not visited either.
                if (Zrusit) break;
                v->NavstivPorostFaze1(o, d, p, *o.DilecIndexem(d)->PorostIndexem(p));
            }
        // Called once after all stands, and after a cancel too. Rows are thus written per
        // compartment, which lets two stands with the same key share one row and keeps the stands
        // already visited.
        v->ZapisPorostyOddeleni();
    }
    void Oddeleni(int odd, const std::vector<TPorostRek>& porosty) {
        Postav(odd, porosty);
        Projdi();
    }
    TObsah Rekap() const { return Precti(prostredi.koren / "Tabulky" / "TREKAP.DB"); }
    TObsah Vychova() const { return Precti(prostredi.koren / "Tabulky" / "TREKVYCH.DB"); }
    // Read from memory, not from TREKVYCH.DB, so a test can check the sums before the run is
    // finished.
    const THodnoty& Hodnoty(int k) const { return FTRekap->RekapitulaceVychovy->Hodnota[k]; }
};

// One stand of one group of the storey.
TPorostRek Porost(const char* kategorie, TEtazRek etaz) { return {"a", "1", kategorie, {{"1", 1.0, {etaz}}}}; }

// Five stands in two compartments give four rows, because two of them share a key. The data also
// holds planting kinds that belong to no column.
TEST_F(Rekapitulace, EveryVisitedStandGivesARowInWalkOrderWithItsSums) {
    Oddeleni(7, {{"ab", "1", "10",
                  {{"1", 1.25,
                    {{.tv = 0.5, .pro = 0.25, .to = 0.75,
                      .dreviny = {{100, 10, 5}, {50, 20, 0}},
                      .zalesneni = {{"1", 0.1}, {" 3 ", 0.2}, {"6", 0.3}, {"03", 0.4}, {"7", 0.5}, {"", 0.6}}},
                     {.tv = 0.5, .dreviny = {{7, 0, 1}}}}},
                   {"2", 2.0, {{.zalesneni = {{"2", 1.5}, {"4", 0.5}, {"5", 0.25}}}}}}},
                 // Only a group "Neu": a row of zeros.
                 {"b", "2", "10", {{"Neu", 3.0, {{.tv = 1.0, .dreviny = {{500, 0, 0}}}}}}},
                 // "a" + "11" and "a1" + "1" are one key: one row for both.
                 {"a", "11", "10", {{"1", 1.0, {{.dreviny = {{10, 0, 0}}}}}}},
                 {"a1", "1", "10", {{"1", 0.5, {{.dreviny = {{20, 0, 0}}}}}}}});
    // Compartment 3 comes after 7, so sorting by number would show up in the row order. Its stand
    // has neither group nor category and still gets a row of zeros.
    Oddeleni(3, {{"c", "9", "", {}}});
    v->UkonciRekapitulaci();

    const TObsah r = Rekap();
    EXPECT_EQ(r.pole, (Strs{"LHC I", "LHCNaz A80", "ODD I", "DIL A1", "POR A1", "Plocha F", "Zasoba F", "ObjTV F",
                            "PloTV F", "ObjTO F", "PloTO F", "ProRez F", "Zal1 F", "Zal2 F", "Zal3 F", "Zal4 F",
                            "Zal5 F", "Zal6 F"}));
    ASSERT_EQ(r.radky.size(), 4u);
    Strs klice;
    for (const auto& radek : r.radky) {
        EXPECT_EQ(radek["LHC"], 512301);
        EXPECT_EQ(radek.text.at("LHCNaz"), "Ořechová");
        // The first and third rows both read 7a1 yet stay apart: their keys are built from the
        // full texts, "ab" + "1" and "a" + "11", before the fields cut them to one character.
        klice.push_back(std::to_string(static_cast<int>(radek["ODD"])) + radek.text.at("DIL") + radek.text.at("POR"));
    }
    // Texts cut to one character; compartments in walk order, stands in first-visit order.
    EXPECT_EQ(klice, (Strs{"7a1", "7b2", "7a1", "3c9"}));
    // Row 0 by hand: area 1.25 + 2.0 = 3.25, stock 100 + 50 + 7 = 157, ObjTV 5 + 0 + 1 = 6 and
    // ObjTO 10 + 20 = 30. Kind " 3 " counts as 3 and gives Zal3 = 0.2, while "03", "7" and "" go
    // nowhere. Row 2 joins two stands: 1.0 + 0.5 ha and stock 10 + 20.
    const struct {
        int radek;
        std::array<double, 13> sumy;  // Plocha .. Zal6
    } ocekavane[] = {
        {0, {3.25, 157, 6, 1.0, 30, 0.75, 0.25, 0.1, 1.5, 0.2, 0.5, 0.25, 0.3}},
        {1, {}},
        {2, {1.5, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {3, {}},
    };
    const char* const pole[] = {"Plocha", "Zasoba", "ObjTV", "PloTV", "ObjTO", "PloTO", "ProRez",
                                "Zal1",   "Zal2",   "Zal3",  "Zal4",  "Zal5",  "Zal6"};
    for (const auto& o : ocekavane)
        for (int i = 0; i < 13; ++i) EXPECT_NEAR(r.radky[o.radek][pole[i]], o.sumy[i], 1e-9) << o.radek << " " << pole[i];
    // Planting kinds without a column are passed over with no warning.
    EXPECT_EQ(varovani.Texts(), Strs{});
}

// Each case is one stand with one storey, and its area must land in exactly one category. The
// category is the first character after trimming if that is a digit: "21b" gives 2 and " 02 "
// gives 0. With no category or no leading digit it is 1.
TEST_F(Rekapitulace, TendingCountsByCategoryWithRepeatsUrgencyAndTheFortyYearLimit) {
    const THodnoty nic{};
    const struct {
        const char* nazev;
        const char* kategorie;
        TEtazRek etaz;
        int k;
        // Four groups of four: cleaning, cleaning up to age 40, thinning, thinning up to age 40.
        // Within a group: area, area x repeats, urgent area, weighted urgent area. Urgency 1 and 3
        // count as urgent, 2 does not. In these cases urgency 1 weighs 1, and urgency 3 weighs 2
        // if the work is repeated, else 1. So 2.0 ha, three times, urgency 3 gives 2, 6, 2, 4. Age
        // 40 is still within the limit, 41 is not.
        THodnoty h;
    } pripady[] = {
        {"repeated and urgent", "21b", {.vek = 35, .tv = 2.0, .tvPoc = 3, .tvNal = "3"}, 2,
         {0, 0, 0, 0, 0, 0, 0, 0, 2, 6, 2, 4, 2, 6, 2, 4}},
        {"urgent once: weight 1", "21b", {.vek = 35, .tv = 2.0, .tvPoc = 1, .tvNal = "3"}, 2,
         {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2}},
        {"urgency 2 is none", "21b", {.vek = 35, .tv = 2.0, .tvPoc = 3, .tvNal = "2"}, 2,
         {0, 0, 0, 0, 0, 0, 0, 0, 2, 6, 0, 0, 2, 6, 0, 0}},
        {"urgency 1 read without blanks", "21b", {.vek = 35, .tv = 2.0, .tvPoc = 2, .tvNal = " 1 "}, 2,
         {0, 0, 0, 0, 0, 0, 0, 0, 2, 4, 2, 2, 2, 4, 2, 2}},
        {"no repeat count counts once", "21b", {.vek = 35, .tv = 2.0, .tvPoc = 0}, 2,
         {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, 0, 2, 2, 0, 0}},
        {"age 41", "21b", {.vek = 41, .tv = 2.0, .tvPoc = 3, .tvNal = "3"}, 2,
         {0, 0, 0, 0, 0, 0, 0, 0, 2, 6, 2, 4, 0, 0, 0, 0}},
        {"age 40", "32a", {.vek = 40, .tv = 1.0}, 3, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0}},
        {"no category", "", {.vek = 35, .tv = 2.0}, 1, {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, 0, 2, 2, 0, 0}},
        {"no digit", "x1", {.vek = 35, .tv = 2.0}, 1, {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, 0, 2, 2, 0, 0}},
        {"category 0", " 02 ", {.vek = 35, .tv = 2.0}, 0, {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, 0, 2, 2, 0, 0}},
        {"cleaning", "10", {.vek = 35, .pro = 2.0, .proPoc = 3, .proNal = "3"}, 1,
         {2, 6, 2, 4, 2, 6, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"cleaning at 41", "10", {.vek = 41, .pro = 2.0, .proPoc = 1, .proNal = "1"}, 1,
         {2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"no area no urgency", "10", {.vek = 35, .tvPoc = 3, .tvNal = "1", .proPoc = 2, .proNal = "1"}, 1, nic},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // Starts the sums from zero; without it each case would also hold the areas of the cases
        // before it.
        FTRekap->ZalozRekapitulaci(512301, "Ořechová");
        Oddeleni(1, {Porost(p.kategorie, p.etaz)});
        // The other categories are compared with zeros, so an area booked twice or in the wrong
        // place fails as well.
        for (int k = 0; k <= 3; ++k) EXPECT_EQ(Hodnoty(k), k == p.k ? p.h : nic) << "category " << k;
    }
    EXPECT_EQ(varovani.Texts(), Strs{});
}

// Three storeys in two stands carry category 5, each with thinning and cleaning, yet one warning
// comes and it names the first category text met.
TEST_F(Rekapitulace, ACategoryBeyond3AddsNoTendingAndIsToldOnceARun) {
    const TEtazRek etaz{.vek = 30, .tv = 1.5, .pro = 0.5};
    Oddeleni(4, {{"a", "1", "5a", {{"1", 2.0, {etaz, etaz}}}}, {"a", "2", "55", {{"1", 1.0, {etaz}}}}});
    for (int k = 0; k <= 3; ++k) EXPECT_EQ(Hodnoty(k), THodnoty{}) << k;
    const Strs texty = varovani.Texts();
    ASSERT_EQ(texty.size(), 1u);
    EXPECT_NE(texty[0].find("5a"), std::string::npos) << texty[0];
    // The stand's own row is complete.
    v->UkonciRekapitulaci();
    const TObsah r = Rekap();
    ASSERT_EQ(r.radky.size(), 2u);
    // Only the tending sums leave the stand out: its row has 1.5 + 1.5 thinned, 0.5 + 0.5 cleaned,
    // and the group's 2.0 ha counted once for both storeys.
    EXPECT_DOUBLE_EQ(r.radky[0]["PloTV"], 3.0);
    EXPECT_DOUBLE_EQ(r.radky[0]["ProRez"], 1.0);
    EXPECT_DOUBLE_EQ(r.radky[0]["Plocha"], 2.0);
}

// One stand for each category from 0 to 3, with ages on both sides of 40, so each total can be
// traced to its parts.
TEST_F(Rekapitulace, TendingTableHas16RowsAndCategory0SumsTheOthersWithItsOwn) {
    Oddeleni(1, {Porost("10", {.vek = 30, .tv = 1.0, .tvPoc = 2, .tvNal = "1", .pro = 0.5, .proPoc = 3}),
                 {"a", "2", "21a", {{"1", 1, {{.vek = 50, .tv = 2.0, .tvPoc = 2, .tvNal = "3", .pro = 0.25}}}}},
                 {"a", "3", "32b", {{"1", 1, {{.vek = 20, .tv = 4.0, .pro = 1.0, .proPoc = 2, .proNal = "3"}}}}},
                 {"a", "4", "0", {{"1", 1, {{.vek = 10, .tv = 8.0}}}}}});
    std::array<THodnoty, 4> pred;
    // Copied before the run is finished, so the table is compared with the sums just as the visits
    // left them.
    for (int k = 0; k <= 3; ++k) pred[k] = Hodnoty(k);
    v->UkonciRekapitulaci();

    const TObsah t = Vychova();
    EXPECT_EQ(t.pole, (Strs{"LHC I", "LHCNaz A80", "Kategorie I", "KodVychovy I", "DruhVychovy A30", "Manipulacni F",
                            "Nasobna F", "ManipulacniNalehava F", "NasobnaNalehava F"}));
    ASSERT_EQ(t.radky.size(), 16u);
    const char* const druhy[] = {"Prořezávka", "Prořezávka do 40 let", "Probírka", "Probírka do 40 let"};
    const int kody[] = {100, 140, 200, 240};
    const char* const pole[] = {"Manipulacni", "Nasobna", "ManipulacniNalehava", "NasobnaNalehava"};
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const TRadekVysledku& r = t.radky[i];
        // Rows go by category, then by kind of tending: row 10 is category 2, kind 2, that is
        // thinning at any age.
        const int k = i / 4, d = i % 4;
        EXPECT_EQ(r["LHC"], 512301);
        EXPECT_EQ(r.text.at("LHCNaz"), "Ořechová");
        EXPECT_EQ(r["Kategorie"], k);
        EXPECT_EQ(r["KodVychovy"], kody[d]);
        EXPECT_EQ(r.text.at("DruhVychovy"), druhy[d]);
        for (int j = 0; j < 4; ++j) {
            const int h = d * 4 + j;
            // Category 0 in the table is the total, but its own stands count too: thinning is 8 +
            // 1 + 2 + 4 = 15, where the 8 comes from category "0" itself.
            const double ocekavana = k > 0 ? pred[k][h] : pred[0][h] + pred[1][h] + pred[2][h] + pred[3][h];
            EXPECT_DOUBLE_EQ(r[pole[j]], ocekavana) << pole[j];
        }
    }
    // A few values by hand: thinning of every category, and the urgent thinning of category 2.
    EXPECT_DOUBLE_EQ(t.radky[2 * 0 + 2]["Manipulacni"], 15.0);
    // Category 2 has 2.0 ha thinned twice with urgency 3, so 2.0 x 2 = 4. Its storey is 50 years
    // old, which leaves the row up to 40 years at zero. The last value is category 1 cleaning, 0.5
    // ha x 3.
    EXPECT_DOUBLE_EQ(t.radky[2 * 4 + 2]["NasobnaNalehava"], 4.0);
    EXPECT_DOUBLE_EQ(t.radky[2 * 4 + 3]["Manipulacni"], 0);
    EXPECT_DOUBLE_EQ(t.radky[4 + 1]["Nasobna"], 1.5);
}

TEST_F(Rekapitulace, ACancelKeepsTheStandsVisitedBeforeIt) {
    Postav(2, {{"a", "1", "10", {{"1", 1.0, {{.tv = 1.0}}}}}, {"a", "2", "10", {{"1", 2.0, {{.tv = 1.0}}}}}});
    TOddeleni& o = *lhc->GetOddeleni();
    // The first stand is visited directly, since Projdi offers no way to stop between two stands.
    v->NavstivPorostFaze1(o, 0, 0, *o.DilecIndexem(0)->PorostIndexem(0));
    Zrusit = true;
    // Visits nothing more, but still has the row of the stand already summed written out.
    Projdi();
    // The flag is still set, so compartment 3 is built but leaves no row; finishing the run
    // afterwards still works.
    Oddeleni(3, {{"a", "1", "10", {{"1", 5.0, {}}}}});
    v->UkonciRekapitulaci();
    const TObsah r = Rekap();
    ASSERT_EQ(r.radky.size(), 1u);
    EXPECT_EQ(r.radky[0]["ODD"], 2);
    EXPECT_DOUBLE_EQ(r.radky[0]["Plocha"], 1.0);
    // Row 2 is the total of thinning. It holds 1.0 from the first stand only; the second would
    // have made it 2.0.
    EXPECT_DOUBLE_EQ(Vychova().radky[2]["Manipulacni"], 1.0);
}

}  // namespace
