/*
 * Runs the cursor rules kept under keys of a rule book: jump rules that pick the next cell, exit
 * and entry actions that write to the forest unit, and the grid receiver that starts those actions
 * from text messages. A TSvetPravidel makes its own world the current one, so the functions under
 * test take just a key and find book and unit through that world. A test adds rules under a key,
 * calls a function, and reads the outcome from reference parameters, from the unit's elements or
 * from the texts the scripted UI recorded. The last test saves a rule book to a file and loads it
 * into a second world that starts without one.
 */
#include "forest_model/cursor_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "forest_model/element_files.h"
#include "forest_model/tests/cursor_rules_fixture.h"
#include "platform/ui/service/ui_service.h"

namespace {

using forest_test::TSvetPravidel;

// Returns the target after the search. "puvodni" coming back means that nothing was written to it,
// which differs from "", a target that was emptied.
std::string Cil(const std::string& klic, int pruchod, std::string cil = "puvodni") {
    NajdiCilPohybu(klic, pruchod, cil);
    return cil;
}

TEST(CursorRules, JumpRulesTakeTheLeadingRunOfTheirPass) {
    ui::ScriptedServices ui;
    TSvetPravidel s;
    // Forward pass on "G#A": "1 = 2" is false, so the next rule is tried. Blanks round "::" and
    // lower case do not stop " napred " from counting as forward, and the answer is "G#B".
    s.Skok("G#A", "1 = 2::NAPRED", "G#X");
    s.Skok("G#A", "1 = 1 :: napred ", "G#B");
    s.Skok("G#A", "1 = 1", "G#Z");
    s.Skok("G#P", "1 = 1::NAPRED", "G#X");
    s.Skok("G#P", "1 = 1::zpet", "G#Y");
    s.Skok("G#D", "1 = 1", "G#D2");
    s.Skok("G#N", "1 = 2::NAPRED", "G#X");
    s.Skok("G#S", "1 = 2", "G#X");
    s.Skok("G#S", "1 = 1::NAPRED", "G#Y");
    // The fixture's storey has VEK 90, so "VEK > 100" fails and "VEK > 80" decides.
    s.Skok("G#V", "VEK > 100::NAPRED", "G#X");
    s.Skok("G#V", "VEK > 80::NAPRED", "G#VEK");
    // Three outcomes without a jump are kept apart: "puvodni" when the rules of the pass ran out
    // with none true, "" when a rule of the other pass ended the run, and kPohybKurzoruNil when
    // the book has no such key.
    const struct {
        const char* klic;
        int pruchod;
        const char* cil;
    } pripady[] = {
        {"G#A", 0, "G#B"},              // the second forward rule holds
        {"G#P", 1, ""},                 // a leading forward rule ends the second pass
        {"G#D", 1, "G#D2"},             // no "::": a second-pass rule
        {"G#D", 0, ""},                 // ... which ends the forward pass
        {"G#N", 0, "puvodni"},          // no rule decided
        {"G#S", 1, ""},                 // the second pass stops at the forward rule after it
        {"G#V", 0, "G#VEK"},            // conditions read the unit through the facade
        {"G#chybi", 0, kPohybKurzoruNil},
        {"g#a", 0, "G#B"},              // keys are names: found in any case
    };
    for (const auto& p : pripady) EXPECT_EQ(Cil(p.klic, p.pruchod), p.cil) << p.klic << " " << p.pruchod;
    EXPECT_TRUE(ui.shown.empty());
}

TEST(CursorRules, VzdyHoldsWithoutAUnitAndAnythingElseNeedsOne) {
    ui::ScriptedServices ui;
    // A rule book but no forest unit, so a condition that has to be evaluated has nothing to read
    // from.
    TSvetPravidel s(true, false);
    s.Skok("G#A", " VzDy ::NAPRED", "G#B");
    EXPECT_EQ(Cil("G#A", 0), "G#B");
    // Blanks inside the word and its case do not matter.
    EXPECT_TRUE(PlatiPodminkaPrez("v z d y"));
    EXPECT_ANY_THROW(PlatiPodminkaPrez("1 = 1"));
    // Shown as a condition that cannot be evaluated; the target stays.
    s.Skok("G#U", "1 = 1::NAPRED", "G#B");
    EXPECT_EQ(Cil("G#U", 0), "puvodni");
    EXPECT_EQ(ui.LastText(), "Nedokážu vyhodnotit podminku \"1 = 1\".");
}

TEST(CursorRules, ABadConditionOrAMissingTargetIsShownAndLeavesTheTarget) {
    ui::ScriptedServices ui;
    TSvetPravidel s;
    // The condition is cut at "::" and not trimmed for the message, hence the blank after "=" in
    // the expected text.
    s.Skok("G#A", "1 = ::NAPRED", "G#B");
    // This condition holds, but the rule carries no target button. It is reported with the same
    // text as a condition that cannot be evaluated.
    s.Skok("G#T", "VZDY::NAPRED", "");
    EXPECT_EQ(Cil("G#A", 0), "puvodni");
    EXPECT_EQ(Cil("G#T", 0), "puvodni");
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Nedokážu vyhodnotit podminku \"1 = \".",
                                                    "Nedokážu vyhodnotit podminku \"VZDY\"."}));
}

TEST(CursorRules, WithoutARuleBookEveryLookUpIsNil) {
    ui::ScriptedServices ui;
    TSvetPravidel s(false);
    EXPECT_EQ(Cil("G#A", 0), kPohybKurzoruNil);
    // provedeno starts as true, so the checks show that the calls write false themselves, even
    // without a rule book.
    bool provedeno = true, obnovit = false;
    ProvedAkcePoExitu("G#A", provedeno);
    EXPECT_FALSE(provedeno);
    provedeno = true;
    ProvedAkcePoEntruIhned("G#A", provedeno, obnovit);
    EXPECT_FALSE(provedeno);
    EXPECT_FALSE(obnovit);
}

TEST(CursorRules, ActionsWriteTrueToTheFacadePropertyOfTheirName) {
    ui::ScriptedServices ui;
    TSvetPravidel s;
    // No facade property has this name, and that does not keep the next action from running. The
    // "%%" of that one is dropped before the look-up, so it writes to DIL.
    s.Akce<TAkcePoExitu>("G#P", "NicTakovehoFasadaNema");
    s.Akce<TAkcePoExitu>("G#P", "DIL%%");
    // One action twice on one key, the second marked with "%": both run.
    s.Akce<TAkcePoExitu>("G#A", "NastavNaDalsiDrevinu");
    s.Akce<TAkcePoExitu>("G#A", "NastavNaDalsiDrevinu%");
    s.Akce<TAkcePoEntru>("G#A", "POR", "VEK > 100");
    bool provedeno = false;
    ProvedAkcePoExitu("G#P", provedeno);
    EXPECT_TRUE(provedeno);
    EXPECT_EQ(s.Dilec()->DIL, "TRUE");
    TEtaz* etaz = s.celek->GetLHC()->AktualniEtazVzdy();
    for (const char* dr : {"BK", "JD"}) {
        etaz->GetDrevinaMN()->SetNovyPrvek(dr);
        etaz->GetDrevina()->SetDR_ZKR(dr);
    }
    // The species are now SM, BK and JD at indexes 0, 1 and 2. Starting from 0, two moves end on
    // 2; a single run would stop at 1.
    etaz->GetDrevinaMN()->SetAktualniPrvek(etaz->DrevinaIndexem(0));
    ProvedAkcePoExitu("G#A", provedeno);
    EXPECT_TRUE(provedeno);
    EXPECT_EQ(etaz->GetDrevinaMN()->GetAktualniPrvek(), etaz->DrevinaIndexem(2));
    // The proposals are actions like any other.
    s.Akce<TAkcePoExitu>("G#N", "NavrhniPror");
    ProvedAkcePoExitu("G#N", provedeno);
    EXPECT_EQ(etaz->PRO_NAL, "1");
    // provedeno is still true from the call before, so false must come from this call. VEK is 90,
    // the condition "VEK > 100" fails, and POR keeps its "1".
    ProvedAkcePoEntru("G#A", provedeno);
    EXPECT_FALSE(provedeno);  // its condition is false
    EXPECT_EQ(s.celek->GetLHC()->AktualniPorostVzdy()->POR, "1");
    // A failing condition reaches the caller.
    s.Akce<TAkcePoExitu>("G#C", "DIL", "1 = ");
    // Jump rules show a bad condition as a message; actions let the exception through, and nothing
    // is shown.
    EXPECT_ANY_THROW(ProvedAkcePoExitu("G#C", provedeno));
    EXPECT_TRUE(ui.shown.empty());
}

TEST(CursorRules, ImmediateActionsSetTheRefreshFlagForObnovObrazovku) {
    ui::ScriptedServices ui;
    TSvetPravidel s;
    s.Akce<TAkcePoEntruIhned>("G#A", "DIL");
    s.Akce<TAkcePoEntruIhned>("G#B", "DIL");
    s.Akce<TAkcePoEntruIhned>("G#B", "Obnov obrazovku%%");
    // The condition guards the refresh as well: with VEK 90 neither flag is raised, although the
    // name matches in any case.
    s.Akce<TAkcePoEntruIhned>("G#C", "obnov Obrazovku", "VEK > 100");
    const struct {
        const char* klic;
        bool provedeno, obnovit;
    } pripady[] = {{"G#A", true, false}, {"G#B", true, true}, {"G#C", false, false}};
    for (const auto& p : pripady) {
        bool provedeno = false, obnovit = false;
        ProvedAkcePoEntruIhned(p.klic, provedeno, obnovit);
        EXPECT_EQ(provedeno, p.provedeno) << p.klic;
        EXPECT_EQ(obnovit, p.obnovit) << p.klic;
    }
}

TEST(CursorRules, TheGridsReceiverRunsExitThenEntryRulesOfItsKey) {
    ui::ScriptedServices ui;
    TSvetPravidel s;
    s.Akce<TAkcePoExitu>("G#A", "DIL");
    // Holds only once the exit rule has run.
    s.Akce<TAkcePoEntru>("G#A", "POR", "DIL = 'TRUE'");
    s.svet.ConnectMessages();
    TStringGridMujElement posluchac;
    int obnoveno = 0;
    posluchac.ObnovFormular = [&] { ++obnoveno; };
    // The rows build on each other. The two flags describe the latest message, while obnoveno is a
    // running total: "PoEntruIExitu" refreshes once for both steps, "PoExitu" makes it 2, and a
    // missing key clears the flags and leaves it at 2.
    const struct {
        const char* text;
        bool exit, entry;
        int obnoveno;
    } pripady[] = {{"PoEntru,G#A", false, false, 0},
                   {"Jine,G#A", false, false, 0},
                   {"PoEntruIExitu,G#A", true, true, 1},
                   {"PoExitu,G#A", true, false, 2},
                   {"PoExitu,G#chybi", false, false, 2}};
    for (const auto& p : pripady) {
        posluchac.PostTextMessage(kZpravaGridu, p.text, &posluchac);
        // A posted message waits in the queue, so the flags can be checked only after draining.
        quira_messages::Drain();
        EXPECT_EQ(posluchac.ExitProveden, p.exit) << p.text;
        EXPECT_EQ(posluchac.EntryProveden, p.entry) << p.text;
        EXPECT_EQ(obnoveno, p.obnoveno) << p.text;
    }
    EXPECT_EQ(s.celek->GetLHC()->AktualniPorostVzdy()->POR, "TRUE");
    EXPECT_EQ(quira_messages::PendingCount(), 0u);
}

TEST(CursorRules, ARuleBookReadFromAModelFileSteersLikeOneBuiltInCode) {
    ui::ScriptedServices ui;
    const std::string soubor = (std::filesystem::path(QUIRA_TEST_OUTPUT_DIR) / "cursor_rules" / "PohybKurzoru.qrm").string();
    std::filesystem::create_directories(std::filesystem::path(soubor).parent_path());
    {
        // This world ends with the block, which restores the previous one before the second world
        // is installed.
        TSvetPravidel s;
        s.Skok("GRID1#ZAST", "1 = 2::NAPRED", "GRID1#X");
        s.Skok("GRID1#ZAST", "VZDY::NAPRED", "GRID1#DR_ZKR");
        s.Akce<TAkcePoEntruIhned>("GRID1#ZAST", "Obnov obrazovku");
        UlozMnozinuDoSouboru(s.kniha, soubor, 0);
    }
    TSvetPravidel s(false);
    std::unique_ptr<TElement> nactena(NactiPrvekZeSouboru(soubor, true));
    auto* kniha = As<TPohybKurzoru>(nactena.get());
    ASSERT_NE(kniha, nullptr) << ui.LastText();
    // The object model takes ownership here; kniha stays a plain pointer to the same book.
    s.svet.GetObjectModel()->SetNextElement(nactena.release());
    EXPECT_EQ(kniha->GetName(), "PohybKurzoru");
    EXPECT_EQ(Cil("GRID1#ZAST", 0), "GRID1#DR_ZKR");
    bool provedeno = false, obnovit = false;
    ProvedAkcePoEntruIhned("GRID1#ZAST", provedeno, obnovit);
    EXPECT_TRUE(obnovit);
}

}  // namespace
