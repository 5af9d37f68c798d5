// The report program's unit load on a copy of the bundled sample: the head as shown, the
// validity repair and its message, the outline flag, and no choice made.
#include <gtest/gtest.h>

#include "data_sources/forest_unit.h"
#include "forest_model/run_state.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/date_time.h"
#include "report/shell/report_state.h"
#include "test_support/sample_program.h"
#include "report/shell/unit_load.h"

namespace {

// Each test gets its own copy of the sample and a fresh global state. At the end the unit is freed
// first, while LesniCelek still points at it, and the states are reset after that.
struct NacteniCelku : ::testing::Test {
    ui::ScriptedServices ui;
    sample_program::TUkazka ukazka{"unit_load"};

    void SetUp() override {
        ObnovStavSestav();
        ObnovStavModelu();
        StartCommonLibrary();
    }
    void TearDown() override {
        UvolniLesniCelek();
        ObnovStavSestav();
        ObnovStavModelu();
    }
};

TEST_F(NacteniCelku, TheChosenSampleFillsTheHeadWithoutAMessage) {
    // The scripted answer to the source choice; it must be queued before the load, which asks for
    // it.
    ui.ReplyPath(ukazka.data.string());
    NactiLesniCelek();
    ASSERT_NE(LesniCelek, nullptr);
    EXPECT_EQ(KodLHC, "512301");
    EXPECT_EQ(NazevLHC, "Ukázkový lesní celek Ořechová");
    EXPECT_EQ(PlatnostOd, "2021");
    EXPECT_EQ(PlatnostDo, "2030");
    EXPECT_FALSE(JeOsnova);
    EXPECT_TRUE(StavModelu().ObjemyBezKury);
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(ui.terminateRequests, 0);
}

TEST_F(NacteniCelku, ValidityYearsAreRepairedWithOneMessage) {
    int letos = 0, m = 0, d = 0;
    // The expected year comes from the same clock as the load's replacement year, so the case does
    // not age.
    rtl::DecodeDate(rtl::Now(), letos, m, d);
    struct Pripad {
        std::string od, do_, platnostOd, platnostDo, zprava;
    };
    // "1 998" loses its blank and "01.01.2013" keeps its last four characters, both without a
    // message. An empty end becomes 2001 + 9 = 2010, and an unreadable start becomes the current
    // year while the readable end stays.
    const Pripad pripady[] = {
        {"1 998", "2007", "1998", "2007", ""},
        {"01.01.2013", "2022", "2013", "2022", ""},
        {"2001", "", "2001", "2010", "Chybná platnost !2001-\r\nProgram ji opravil na 2001-2010"},
        {"xx", "2027", rtl::IntToStr(letos), "2027",
         "Chybná platnost !xx-2027\r\nProgram ji opravil na " + rtl::IntToStr(letos) + "-2027"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.od + "/" + p.do_);
        // A unit already loaded would be reused without a new choice, so it is freed before the
        // head is rewritten and loaded again.
        UvolniLesniCelek();
        // Messages add up over the cases; without this the count of one would fail on the second
        // repair.
        ui.shown.clear();
        ukazka.ZapisHlavu("LHP_OD", p.od);
        ukazka.ZapisHlavu("LHP_DO", p.do_);
        ui.ReplyPath(ukazka.data.string());
        NactiLesniCelek();
        EXPECT_EQ(PlatnostOd, p.platnostOd);
        EXPECT_EQ(PlatnostDo, p.platnostDo);
        if (p.zprava.empty()) {
            EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
        } else {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].message.text, p.zprava);
        }
    }
}

// The head's own setter already turns a stored "a" into "A", so only "A" and "N" reach here.
TEST_F(NacteniCelku, AnAMakesAnOutline) {
    for (const auto& [lho, osnova] : {std::pair{"A", true}, {"N", false}}) {
        SCOPED_TRACE(lho);
        // Freed so that the changed head is read by a new unit.
        UvolniLesniCelek();
        ukazka.ZapisHlavu("LHO", lho);
        ui.ReplyPath(ukazka.data.string());
        NactiLesniCelek();
        EXPECT_EQ(JeOsnova, osnova);
    }
}

TEST_F(NacteniCelku, NoChoiceShowsItsMessageAndEndsTheProgram) {
    // An empty reply stands for a choice called off. The load then stops before the head is read,
    // so the code stays empty as the reset left it.
    ui.ReplyPath(std::nullopt);
    NactiLesniCelek();
    ASSERT_EQ(ui.Texts(), (std::vector<std::string>{"Nebyla vybrána žádná databáze."}));
    EXPECT_EQ(ui.terminateRequests, 1);
    EXPECT_EQ(KodLHC, "");
}

}  // namespace
