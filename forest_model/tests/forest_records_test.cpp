/*
 * Checks evidence rows, the store that holds them and the sets that storeys build from it. Rows
 * are added to a store; their sort keys are derived from the stored fields, their activity names
 * from the store's table, and the yearly balance from all rows of the store. Once a unit is given
 * the store, a storey collects the rows whose key equals its own, while the store keeps them too.
 * The store's current row decides which row is current in the storey, and with it whether a walk
 * down from the unit has to make a substitute row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forest_model/forest_records.h"
#include "forest_model/lhc.h"
#include "forest_model/tests/records_fixture.h"
#include "framework/core/properties.h"
#include "framework/registry/class_registry.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"

using forest_test::TEvidence;
using forest_test::TZaznam;

namespace {

struct ForestRecords : ::testing::Test {
    // Runs once for each suite, and the storey fixture below inherits it, so the registration has
    // to bear being repeated in one process.
    static void SetUpTestSuite() {
        RegisterForestClasses();
        RegisterForestRecordClasses();
    }
    // As a member of the base fixture it exists before the members of a derived one, so messages
    // shown while those are built are recorded as well.
    ui::ScriptedServices ui;
};

// The balance as rows "state increase decrease" from row 0.
std::vector<std::string> Bilance(TMesicKurovceMN* bilance) {
    std::vector<std::string> out;
    // Row 0 is the opening state and rows 1 to 12 are the months, which makes 13 texts.
    for (int m = 0; m < TMesicKurovceMN::PocetRadku; ++m) {
        TMesicKurovce* r = bilance->Radek(m);
        out.push_back(rtl::IntToStr(r->KonecnyStav) + " " + rtl::IntToStr(r->Prirustek) + " " +
                      rtl::IntToStr(r->Ubytek));
    }
    return out;
}

TEST_F(ForestRecords, DerivedTextsOfARow) {
    struct Case {
        const char* property;
        TZaznam row;
        std::string expected;
    };
    // Numbers are padded so that comparing texts orders them as numbers. The date key
    // 011100502021003016 is 0111, 005, 02021, 003 and 016: activity 111, sub-activity 5, year
    // 2021, month 3, day 16. In the designation the first number fills four places, with blanks or
    // minus signs, and 12345 is not cut; group and storey take three places each. With an empty
    // storey, "2A/1" yields " 2a", the part before the slash.
    const std::vector<Case> cases{
        {"OddDilPorPskEt", {7, "a", "1", "1", " 1 ", 0, 0, 0, 0, 0}, "   7a1 1  1 "},
        {"OddDilPorPskEtMinus", {7, "a", "1", "1", " 1 ", 0, 0, 0, 0, 0}, "---7a1 1  1 "},
        {"OddDilPorPskEtMinus", {12345, "B", "2", "2a", "1", 0, 0, 0, 0, 0}, "12345B2 2a 1 "},
        // The stored group and storey are read normalised; an empty storey comes from the group.
        {"PSK", {1, "a", "1", "2A/1", "", 0, 0, 0, 0, 0}, " 2a/ 1 "},
        {"ETAZ", {1, "a", "1", "2A/1", "", 0, 0, 0, 0, 0}, " 2a"},
        {"ETAZ", {1, "a", "1", "2A/1", "3", 0, 0, 0, 0, 0}, " 3 "},
        {"VykPodvykDat", {1, "", "", "", "", 111, 5, 2021, 3, 16}, "011100502021003016"},
        {"RokMesicVykon", {1, "", "", "", "", 111, 5, 2021, 3, 16}, "020210030111"},
        {"Kod", {1, "", "", "", "", 111, 5, 2021, 3, 16}, "111005"},
    };
    for (const Case& c : cases) {
        TEvidence ev;
        TRadekLHEvidence* radek = ev.Pridej(c.row);
        EXPECT_EQ(GetPropertyValueByName(radek, c.property), c.expected) << c.property << " of " << c.row.odd;
    }
    TRadekLHEvidence radek;
    radek.RokZadani = 2024;
    radek.MesicZadani = 5;
    radek.DenZadani = 7;
    radek.ZadaniHodina = 13;
    radek.ZadaniMinuta = 4;
    radek.ZadaniVterina = 59;
    // The year takes five digits and the other parts three: 02024, 005, 007, 013, 004, 059.
    EXPECT_EQ(radek.GetCasZadani(), "02024005007013004059");
}

TEST_F(ForestRecords, CopiesKeepTheDesignationsAsStored) {
    TRadekLHEvidence radek;
    radek.PSK = "2A/1";
    // Copying through the normalising readers would store " 2a/ 1 " as the group and " 2a" as the
    // storey, so the copy has to take the raw fields.
    std::unique_ptr<TObecnyLesniPrvek> kopie(radek.KopiePrvku());
    auto* k = As<TRadekLHEvidence>(kopie.get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->PSK, "2A/1");
    EXPECT_EQ(k->ETAZ, "") << "the storey read from the group is not stored";
}

TEST_F(ForestRecords, ActivityNamesComeFromTheStoresTable) {
    TEvidence ev;
    TRadekLHEvidence* asanace = ev.Pridej({1, "a", "1", "1", "1", 111, 5, 2021, 3, 1});
    TRadekLHEvidence* neznama = ev.Pridej({1, "a", "1", "1", "1", 999, 0, 2021, 3, 1});
    EXPECT_EQ(asanace->GetNazevCinnosti(), "Asanace kůrovcového dříví");
    EXPECT_EQ(asanace->GetSrafa(), "AS");
    EXPECT_EQ(neznama->GetNazevCinnosti(), "");
    // An activity missing from the table gives an empty hatch, which differs from the "*" given
    // when the table itself is missing.
    EXPECT_EQ(neznama->GetSrafa(), "");
    // A store without activities table hatches everything "*".
    ev.sklad->TabulkaCinnosti = nullptr;
    EXPECT_EQ(asanace->GetSrafa(), "*");
    EXPECT_EQ(asanace->GetNazevCinnosti(), "");
    // A row in no store has neither.
    TRadekLHEvidence volny;
    // The same activity as asanace has, so only the lack of a store can explain the empty answers.
    volny.Vykon = 111;
    volny.PodVykon = 5;
    EXPECT_EQ(volny.GetSrafa(), "");
    EXPECT_EQ(volny.GetNazevCinnosti(), "");
}

TEST_F(ForestRecords, BarkBeetleBalanceOfAYear) {
    TEvidence ev;
    // Before the year: 700 adds to the opening state, 111/5 subtracts (rounded half to even).
    ev.Pridej({1, "a", "1", "1", "1", 700, 0, 2019, 6, 1, 30.0});
    // Each row is rounded before it is added: 10.5 counts as 10, so 30 - 10 + 5 opens the year at
    // 25. Rounding the sum 24.5 would give 24.
    ev.Pridej({1, "a", "1", "1", "1", 111, 5, 2019, 8, 1, 10.5});
    ev.Pridej({1, "a", "1", "1", "1", 700, 3, 2019, 9, 1, 5.0});
    // In the year: after the 15th into the next month; December stays.
    ev.Pridej({1, "a", "1", "1", "1", 700, 0, 2020, 3, 16, 8.0});
    // The 15th still belongs to its own month: March ends at 25 + 2 = 27, and the 8 of 16 March
    // raise April to 35.
    ev.Pridej({1, "a", "1", "1", "1", 700, 0, 2020, 3, 15, 2.0});
    // There is no thirteenth month to move to, so these 4 are taken off in row 12, which ends at
    // 31.
    ev.Pridej({1, "a", "1", "1", "1", 111, 5, 2020, 12, 20, 4.0});
    // Other activities and later years do not count.
    ev.Pridej({1, "a", "1", "1", "1", 111, 4, 2020, 5, 1, 50.0});
    ev.Pridej({1, "a", "1", "1", "1", 700, 0, 2021, 1, 1, 50.0});
    std::vector<std::string> ocekavane{"25 0 0",                                          // opening
                                       "25 0 0", "25 0 0", "27 2 0", "35 8 0", "35 0 0", "35 0 0",
                                       "35 0 0", "35 0 0", "35 0 0", "35 0 0", "35 0 0", "31 0 4"};
    EXPECT_EQ(Bilance(ev.sklad->KurovecZaRok(2020)), ocekavane);
}

TEST_F(ForestRecords, BalanceIsComputedOncePerYear) {
    TEvidence ev;
    TRadekLHEvidence* radek = ev.Pridej({1, "a", "1", "1", "1", 700, 0, 2020, 1, 1, 3.0});
    TMesicKurovceMN* bilance = ev.sklad->KurovecZaRok(2020);
    EXPECT_EQ(bilance->Radek(12)->KonecnyStav, 3);
    // The store does not notice a changed row; until another year is asked for, it answers the
    // balance already computed.
    radek->Mnozstvi = 9;
    EXPECT_EQ(ev.sklad->KurovecZaRok(2020), bilance);
    EXPECT_EQ(bilance->Radek(1)->Prirustek, 3) << "the same year is not computed again";
    // Another year recomputes every row.
    ev.sklad->KurovecZaRok(2021);
    EXPECT_EQ(Bilance(bilance), std::vector<std::string>(13, "9 0 0"));
    ev.sklad->KurovecZaRok(2020);
    EXPECT_EQ(bilance->Radek(0)->KonecnyStav, 0);
    EXPECT_EQ(bilance->Radek(1)->Prirustek, 9);
    // The first request computes, even for the year 0.
    TEvidence nova;
    // If the remembered year merely started at 0, a first request for the year 0 would look
    // already computed and return empty rows.
    nova.Pridej({1, "a", "1", "1", "1", 700, 0, 0, 2, 1, 1.0});
    EXPECT_EQ(nova.sklad->KurovecZaRok(0)->Radek(2)->Prirustek, 1);
}

TEST_F(ForestRecords, RowsOfAMonthOutsideTheYearAreLeftOut) {
    TEvidence ev;
    // Months 13, -1 and 0 have no row of their own, and 0 must not slip into the opening row. Of
    // the four quantities only the 1 of June remains.
    ev.Pridej({1, "a", "1", "1", "1", 700, 0, 2020, 13, 1, 5.0});
    ev.Pridej({1, "a", "1", "1", "1", 700, 0, 2020, -1, 1, 5.0});
    ev.Pridej({1, "a", "1", "1", "1", 700, 0, 2020, 0, 1, 5.0});
    ev.Pridej({1, "a", "1", "1", "1", 700, 0, 2020, 6, 1, 1.0});
    EXPECT_EQ(ev.sklad->KurovecZaRok(2020)->Radek(12)->KonecnyStav, 1);
}

// Unit 12 of testsupport::TRozmery: storey keys "--12a1 1  1 ", "--12a1 1  2 " ...
struct StoreyRecords : ForestRecords {
    TEvidence ev;
    testsupport::TJednotka j{testsupport::TRozmery{}};
    // Members are built in the order written, so ev must stand before the rows added to it. a and
    // b share one storey, jina lies in the second storey of the same group, and c in another
    // group.
    TRadekLHEvidence* a = ev.Pridej({12, "a", "1", "1", "1", 700, 0, 2020, 1, 1});
    TRadekLHEvidence* b = ev.Pridej({12, "a", "1", "1", "1", 111, 5, 2020, 2, 1});
    TRadekLHEvidence* jina = ev.Pridej({12, "a", "1", "1", "2", 700, 0, 2020, 3, 1});
    TRadekLHEvidence* c = ev.Pridej({12, "a", "1", "2", "1", 700, 0, 2020, 4, 1});
    // The unit receives the store only after the rows above are in it.
    StoreyRecords() { j.lhc->SetRadekLHEvidenceMN(ev.Sklad()); }

    TEtaz* Etaz(const std::string& psk, const std::string& etaz) {
        return forest_test::VyberEtaz(*j.lhc, "a", "1", psk, etaz);
    }
};

TEST_F(StoreyRecords, AStoreyHoldsTheStoresRowsOfItsKey) {
    TEtaz* etaz = Etaz("1", "1");
    // This has the same layout as the key of a row, with 12 filled to four places by minus signs;
    // the two texts must agree for rows to be found.
    ASSERT_EQ(etaz->KlicLHEvidence(), "--12a1 1  1 ");
    TRadekLHEvidenceMN* radky = etaz->GetRadekLHEvidenceMN();
    ASSERT_NE(radky, nullptr);
    EXPECT_EQ(radky->Prvky<TRadekLHEvidence>(), (std::vector<TRadekLHEvidence*>{a, b}));
    EXPECT_EQ(radky->GetAktualniPrvek(), nullptr) << "the store's current row is of another storey";
    EXPECT_EQ(radky->TabulkaCinnosti, ev.cinnosti.get());
    EXPECT_EQ(a->GetSrafa(), "LP");
    // The rows stay in the store; the set is the storey's and kept.
    EXPECT_EQ(j.lhc->GetRadekLHEvidenceMN()->GetCount(), 4);
    EXPECT_EQ(etaz->IndexOf(radky) >= 0, true);
    EXPECT_EQ(etaz->GetRadekLHEvidenceMN(), radky);
    EXPECT_EQ(Etaz("2", "1")->GetRadekLHEvidenceMN()->Prvky<TRadekLHEvidence>(), std::vector<TRadekLHEvidence*>{c});
    // A storey without rows gets an empty set; null is the answer only where the unit has no
    // store.
    EXPECT_EQ(Etaz("2", "2")->GetRadekLHEvidenceMN()->GetCount(), 0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(StoreyRecords, TheStoresCurrentRowStaysCurrentInItsStorey) {
    // Set before the storey is first asked for its rows, so the set it builds takes b over as
    // current.
    j.lhc->GetRadekLHEvidenceMN()->SetAktualniPrvek(b);
    EXPECT_EQ(Etaz("1", "1")->GetRadekLHEvidenceMN()->GetAktualniPrvek(), b);
    // The walk then answers it and makes nothing.
    EXPECT_EQ(j.lhc->AktualniRadekLHEvidenceVzdy(), b);
    EXPECT_EQ(Etaz("1", "1")->GetRadekLHEvidenceMN()->GetCount(), 2);
}

TEST_F(StoreyRecords, WalkWithoutCurrentRowMakesTheStoreysSubstitute) {
    // Choosing this storey also decides where the walk from the unit ends.
    TEtaz* etaz = Etaz("1", "2");
    TRadekLHEvidence* radek = j.lhc->AktualniRadekLHEvidenceVzdy();
    ASSERT_NE(radek, nullptr);
    EXPECT_EQ(radek->GetName(), "R_LHEVID Vzdy");
    // The substitute goes into the storey's set behind the real row and stays out of the store,
    // whose count remains 4. A second walk finds it again and adds no other.
    EXPECT_EQ(etaz->GetRadekLHEvidenceMN()->Prvky<TRadekLHEvidence>(), (std::vector<TRadekLHEvidence*>{jina, radek}));
    EXPECT_EQ(j.lhc->GetRadekLHEvidenceMN()->GetCount(), 4);
    EXPECT_EQ(j.lhc->AktualniRadekLHEvidenceVzdy(), radek);
}

TEST_F(ForestRecords, WithoutAStoreNothingIsMade) {
    testsupport::TJednotka prazdna;
    EXPECT_EQ(prazdna.lhc->GetRadekLHEvidenceMN(), nullptr);
    EXPECT_EQ(prazdna.lhc->AktualniRadekLHEvidenceVzdy(), nullptr);
    EXPECT_EQ(prazdna.lhc->GetOddeleniMN()->GetCount(), 0);
    testsupport::TJednotka j{testsupport::TRozmery{}};
    TEtaz* etaz = j.lhc->AktualniEtazVzdy();
    // Counted before the query, to show that asking without a store does not leave an empty set
    // behind as a child.
    const int deti = etaz->GetCount();
    EXPECT_EQ(etaz->GetRadekLHEvidenceMN(), nullptr);
    EXPECT_EQ(etaz->GetCount(), deti);
}

TEST_F(ForestRecords, RecordClassesAreRegistered) {
    EXPECT_NE(FindElementClass("TRadekLHEvidence"), nullptr);
    EXPECT_NE(FindElementClass("TRadekLHEvidenceMN"), nullptr);
    TRadekLHEvidenceMN sklad;
    EXPECT_EQ(GetPropertyValueByName(&sklad, "Druhtrideni"), "EvDlePSK");
    SetPropertyByName(&sklad, "Druhtrideni", "EvDleCasuZadani");
    EXPECT_EQ(sklad.Druhtrideni, EvDleCasuZadani);
}

}  // namespace
