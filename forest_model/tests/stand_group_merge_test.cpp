/*
 * Checks how SlucSkupiny merges groups named by a text such as "1/2/3": the first part is the
 * target, and the storeys of the groups named after it move into it, in the first stand that has
 * the target. The fixture's own unit serves as the unchanged baseline, while the table of cases
 * merges in a fresh unit each time. Results are read back as text through PopisPorostu, and the
 * current group shows whether the target ended up selected.
 */
#include <gtest/gtest.h>

#include "forest_model/lhc.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"

using testsupport::PopisPorostu;
using testsupport::TSkupinyPorostu;

namespace {

struct StandGroupMerge : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    testsupport::TJednotka j;
    // Members are initialised in the order declared, so j must stay above this line, and puvodni
    // is ready before the constructor body builds the stands from it.
    TDilec* dilec = j.lhc->AktualniDilecVzdy();
    // Stand 1 has no group 1; stands 2 and 3 have.
    const TSkupinyPorostu puvodni{{"7:1", "8:2"}, {"1:1", "2:2,3,4", "3:5"}, {"1:6", "2:7"}};
    StandGroupMerge() { testsupport::PostavPorosty(*dilec, puvodni); }
    TPorostniSkupinaMN* Skupiny(int porost) { return dilec->PorostIndexem(porost)->GetPorostniSkupinaMN(); }
};

TEST_F(StandGroupMerge, MergesInTheFirstStandHoldingTheTarget) {
    struct Case {
        const char* text;
        std::vector<std::string> druhyPorost;  // stands 1 and 3 never change
        bool aktualniCil;
    };
    const Case cases[] = {
        {"1", {"SKUP  1 :1", "SKUP  2 :2,3,4", "SKUP  3 :5"}, true},
        // Storeys of 2 first, each group's in reverse, behind the target's own.
        {"1/2/3", {"SKUP  5 / 4 / 3 / 2 / 1 :1,4,3,2,5"}, true},
        {"1/9", {"SKUP  1 :1", "SKUP  2 :2,3,4", "SKUP  3 :5"}, false},
        // A part naming the target itself is passed over; once renamed, the target no longer
        // answers to its old name.
        {"1/1", {"SKUP  1 :1", "SKUP  2 :2,3,4", "SKUP  3 :5"}, true},
        {"1/2/1", {"SKUP  4 / 3 / 2 / 1 :1,4,3,2", "SKUP  3 :5"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testsupport::TJednotka jina;
        TDilec* d = jina.lhc->AktualniDilecVzdy();
        testsupport::PostavPorosty(*d, puvodni);
        d->SlucSkupiny(c.text);
        const auto popis = PopisPorostu(*d);
        // The fixture's unit is not merged in this test, so its listing supplies the expected text
        // of stands 1 and 3.
        const auto pred = PopisPorostu(*dilec);
        EXPECT_EQ(popis[0], pred[0]);
        EXPECT_EQ(popis[1], c.druhyPorost);
        EXPECT_EQ(popis[2], pred[2]);
        TPorostniSkupina* aktualni = d->PorostIndexem(1)->GetPorostniSkupinaMN()->GetPorostniSkupina();
        if (std::string(c.text) == "1") continue;  // nothing was selected
        if (c.aktualniCil) {
            ASSERT_NE(aktualni, nullptr);
            // Cutting "SKUP  1 :1" at the colon leaves "SKUP  1 ", so PSK has to match with its
            // padding, as " 1 ".
            EXPECT_EQ("SKUP " + aktualni->PSK, c.druhyPorost[0].substr(0, c.druhyPorost[0].find(':')));
        } else {
            EXPECT_EQ(aktualni, nullptr);
        }
    }
}

TEST_F(StandGroupMerge, MovedStoreysBelongToTheTarget) {
    dilec->SlucSkupiny("1/2");
    TPorostniSkupina* cil = Skupiny(1)->GetPorostniSkupina();
    ASSERT_NE(cil, nullptr);
    ASSERT_EQ(cil->GetEtazMN()->GetCount(), 4);
    for (int e = 0; e < 4; ++e) EXPECT_EQ(cil->EtazIndexem(e)->OwnerPorostniSkupina(), cil);
}

}  // namespace

namespace {

TEST(StandGroupMergeRefused, ADesignationAnotherGroupHasIsRefusedAndTheNameSetAgain) {
    RegisterForestClasses();
    ui::ScriptedServices ui;
    testsupport::TJednotka j;
    TDilec* dilec = j.lhc->AktualniDilecVzdy();
    // Group "3/1" holds the designation the merged storeys 1 and 3 would give.
    testsupport::PostavPorosty(*dilec, {{"1:1", "2:3", "3/1:9"}});
    dilec->SlucSkupiny("1/2");
    // The refusal concerns the new name alone: storey 3 has still moved and group 2 is gone, while
    // the target stays " 1 ".
    EXPECT_EQ(PopisPorostu(*dilec)[0], (std::vector<std::string>{"SKUP  1 :1,3", "SKUP  3 / 1 :9"}));
    EXPECT_EQ(ui.LastText(), "Porostní skupina \" 3 / 1 \" už existuje. Stávající skupina nebude přejmenována.");
}

}  // namespace
