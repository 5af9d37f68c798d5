// Stand groups joined by the rows of a map-block table.
#include "data_sources/map_block_merge.h"

#include <gtest/gtest.h>

#include "data_sources/tests/scratch_dir.h"
#include "forest_model/lhc.h"
#include "platform/db/errors.h"
#include "platform/paradox/dbf.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"

using testsupport::PopisPorostu;
using testsupport::TSkupinyPorostu;

namespace {

// One row of the table. SKUPINA names the groups to join, such as "1/2". A sub-compartment is
// looked for in POROST, and in DILEC when no POROST row matches.
struct TRadekBloku {
    int odd;
    std::string dilec, porost, skupina;
};

struct MapBlocks : ::testing::Test {
    // Runs before the first fixture object is built, so the classes are registered by the time the
    // member j creates its forest unit.
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    ScratchDir dir;
    testsupport::TJednotka j;
    // Initialised from j, so it has to stay declared after it.
    TOddeleni* oddeleni = j.lhc->AktualniOddeleniVzdy();

    // Sub-compartments in order, each with the stands of PostavPorosty.
    void Dilce(const std::vector<std::pair<std::string, TSkupinyPorostu>>& dilce) {
        // Rows count for this compartment when their ODDELENI is 12.
        oddeleni->SetODD(12);
        for (const auto& [dil, porosty] : dilce) {
            oddeleni->DilecMN()->SetNovyPrvek(dil);
            TDilec* dilec = oddeleni->DilecMN()->GetDilec();
            dilec->SetDIL(dil);
            testsupport::PostavPorosty(*dilec, porosty);
        }
    }
    // The folder name is a parameter so that a test can put quotes into the path.
    std::string Tabulka(const std::vector<TRadekBloku>& radky, const std::string& mapa = "MAPY") {
        std::vector<paradox::Record> zaznamy;
        for (const auto& r : radky)
            zaznamy.push_back({paradox::Value{int64_t{r.odd}}, paradox::Value{r.dilec}, paradox::Value{r.porost},
                               paradox::Value{r.skupina}});
        const std::string soubor = dir.Mkdir(mapa + "/DET.BLK") + "/P0110.DBF";
        paradox::WriteDbf(soubor, {{"ODDELENI", 'N', 4, 0}, {"DILEC", 'C', 5, 0}, {"POROST", 'C', 5, 0}, {"SKUPINA", 'C', 30, 0}},
                          zaznamy);
        return soubor;
    }
    TSkupinyPorostu Dilec(int i) { return PopisPorostu(*As<TDilec>(oddeleni->DilecMN()->GetElement(i))); }
};

const TSkupinyPorostu kDvePlusJedna{{"1:1", "2:2", "3:3"}};
// How an untouched stand reads back. Equality with it means that nothing was joined.
const TSkupinyPorostu kDvePlusJednaPopis{{"SKUP  1 :1", "SKUP  2 :2", "SKUP  3 :3"}};

TEST_F(MapBlocks, OnlyTheRowsOfTheSubCompartmentJoinIt) {
    Dilce({{"a", kDvePlusJedna}, {"b", kDvePlusJedna}});
    // Rows of another compartment and through DILEC of a sub-compartment matched by POROST.
    SlucSkupinyPodleBlokuMapy(Tabulka({{7, "", "a", "1/2"}, {12, "", "b", "1/2"}, {12, "b", "x", "1/3"}}), oddeleni);
    EXPECT_EQ(Dilec(0), kDvePlusJednaPopis);
    EXPECT_EQ(Dilec(1), (TSkupinyPorostu{{"SKUP  2 / 1 :1,2", "SKUP  3 :3"}}));
}

TEST_F(MapBlocks, DilecRowsApplyWhereNoPorostRowMatches) {
    Dilce({{"a", kDvePlusJedna}});
    // No row has "a" in POROST, so the DILEC row is used and joins groups 1 and 3.
    SlucSkupinyPodleBlokuMapy(Tabulka({{12, "a", "x", "1/3"}}), oddeleni);
    EXPECT_EQ(Dilec(0), (TSkupinyPorostu{{"SKUP  3 / 1 :1,3", "SKUP  2 :2"}}));
}

TEST_F(MapBlocks, JoinsRunInSkupinaOrder) {
    // "1/2" first leaves a group named after its storeys, " 5 ", which "4/5" then absorbs.
    Dilce({{"a", {{"1:5", "2:5", "4:4"}}}});
    // The rows are written in the opposite order. Taken as stored, "4/5" would come up before any
    // group 5 existed.
    SlucSkupinyPodleBlokuMapy(Tabulka({{12, "", "a", "4/5"}, {12, "", "a", "1/2"}}), oddeleni);
    EXPECT_EQ(Dilec(0), (TSkupinyPorostu{{"SKUP  5 / 4 :4,5,5"}}));
}

TEST_F(MapBlocks, ValuesAndPathsNeverBecomeQueryText) {
    Dilce({{"a' OR '1'='1", kDvePlusJedna}});
    // Neither row names this sub-compartment literally, so a join would mean that its quotes had
    // been read as part of a condition.
    SlucSkupinyPodleBlokuMapy(Tabulka({{12, "a", "a", "1/2"}, {12, "", "a", "1/3"}}, "MAP' OR \"X"), oddeleni);
    EXPECT_EQ(Dilec(0), kDvePlusJednaPopis);
}

TEST_F(MapBlocks, AMissingTableRaises) {
    Dilce({{"a", kDvePlusJedna}});
    // Tabulka is not called, so the file does not exist, and the failure must reach the caller.
    EXPECT_THROW(SlucSkupinyPodleBlokuMapy(dir.Path("MAPY/DET.BLK/P0110.DBF"), oddeleni), db::EDatabaseError);
}

}  // namespace
