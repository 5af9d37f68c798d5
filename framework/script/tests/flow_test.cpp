/*
 * Drives the script interpreter with short scripts and checks how control moves through them:
 * blocks, loops, functions, errors, files and stepping. A test hands its lines to Script, which
 * runs them on the fixture's one interpreter, and then reads the outcome with Var, the result list
 * or the recorded messages. Variables and functions outlive a run, so later scripts in a test
 * build on earlier ones, while a new test starts with a new interpreter. A variable declared after
 * the line under test shows whether the run got past it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/script/tests/script_fixture.h"
#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

namespace {

using FlowTest = ScriptTest;

// The lines between the two "*" are skipped unread: n keeps '2', and the IF there opens no block,
// though it has no END and x is not declared.
TEST_F(FlowTest, CommentsAndSkippedBlocks) {
    Script({"// a:INTEGER = '1'", "  ; b:INTEGER = '1'", "n:INTEGER = '2' // comment", "*", "n = '3'", "IF x THEN",
            "*", "m:INTEGER = '4'"});
    EXPECT_EQ(Var("a"), "<none>");
    EXPECT_EQ(Var("b"), "<none>");
    EXPECT_EQ(Var("n"), "2");
    EXPECT_EQ(Var("m"), "4");
    EXPECT_TRUE(services.Texts().empty());
}

// Skipping has to count nested blocks. If the inner END closed the outer IF, n = '6' would run and
// ELSE would have no IF; instead the skip goes on to the matching ELSE and n becomes 7.
TEST_F(FlowTest, IfElseWithANestedIfInTheSkippedPart) {
    Script({"n:INTEGER = '1'", "IF 1 = 2 THEN", "  IF 1 = 1 THEN", "    n = '5'", "  END", "  n = '6'", "ELSE",
            "  n = '7'", "END", "IF 1 = 1 THEN", "  k:INTEGER = '8'", "ELSE", "  k:INTEGER = '9'", "END"});
    EXPECT_EQ(Var("n"), "7");
    EXPECT_EQ(Var("k"), "8");
}

TEST_F(FlowTest, FlowErrorsEndTheRun) {
    struct Case {
        std::vector<std::string> lines;
        std::string error;
    };
    const Case cases[] = {
        {{"ELSE"}, "Chyba Syntaxe, chybí IF"},
        {{"END"}, "Chyba Syntaxe, chybí [IF,FOR,WHILE,Function] "},
        {{"UNTIL 1 = 1"}, "Chyba Syntaxe, chybí REPEAT "},
        {{"IF 1 = 1"}, "Chyba Syntaxe, chybí THEN"},
        {{"BREAK"}, "Chyba Syntaxe, chybí [FOR,WHILE,REPEAT] "},
        {{"FOR"}, "Cyklus FOR, chybí proměnná"},
        {{"FOR e AT WORLD"}, "Cyklus FOR, chybí IN|OUT"},
        {{"FUNCTION f"}, "Function Závorky - Chybí nebo špatné pořadí "},
        {{"FUNCTION g(a:XYZ)"}, "Proměnná - neznámý typ: XYZ "},
    };
    // The interpreter is shared by the cases, so x is declared again each time, which is accepted
    // because the type is the same. If one case let the run reach "after", the variable would stay
    // and fail the later cases too.
    for (const auto& c : cases) {
        std::vector<std::string> lines{"x:INTEGER = '0'"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        lines.push_back("after:INTEGER = '1'");
        Script(lines);
        // The faulty line stands second, and this kind of error counts lines from 0, hence the
        // fixed 1. For ELSE the text is "ERROR 0: Chyba Syntaxe, chybí IF", then " ř.č.1", then
        // the line itself.
        const std::string expected = "ERROR 0: " + c.error + "\r\n ř.č.1\r\n" + c.lines[0];
        ASSERT_FALSE(cl->Results.empty());
        EXPECT_EQ(cl->Results.back(), expected) << c.lines[0];
        EXPECT_EQ(Var("after"), "<none>") << c.lines[0];
    }
}

TEST_F(FlowTest, ForLoopsOverChildrenAndOwners) {
    Script({"n:INTEGER = '0'", "FOR e IN WORLD.ObjectModel.empty", "  n = '1'", "END", "FOR o OUT WORLD", "  n = '2'",
            "END"});
    // Neither body ran: "empty" has no children and the world has no owner. An empty source is no
    // error, so nothing was reported.
    EXPECT_EQ(Var("n"), "0");
    EXPECT_TRUE(services.Texts().empty());

    Script({"s:STRING = ''", "FOR e IN WORLD.ObjectModel", "  s = e.Name", "END", "FOR o OUT WORLD.ObjectModel.p1",
            "  t:STRING = o.Name", "END"});
    // Children are visited in the order the fixture adds them, so the last one, counter, is left
    // both in s and in the loop variable, which stays readable after END.
    EXPECT_EQ(Var("s"), "counter");
    ASSERT_TRUE(cl->FindVariable("e"));
    EXPECT_EQ(cl->GetActualVar()->GetAsPointer(), counter);
    EXPECT_EQ(Var("t"), model->GetName());

    // The source as a reference number, and a source that is no entity.
    Script({"FOR c IN WORLD.ObjectModel.ELEMENT.x", "END", "FOR c IN WORLD.ObjectModel.s", "  q:INTEGER = '1'", "END",
            "r:INTEGER = '1'"});
    EXPECT_NE(cl->Results.empty() ? std::string() : cl->Results.front(), "");
    EXPECT_EQ(Var("q"), "<none>");
    EXPECT_EQ(Var("r"), "1");
}

TEST_F(FlowTest, BreakContinueWhileRepeatExit) {
    // BREAK stands inside an IF, yet it leaves the loop and not just the IF: e is still on the
    // first child and n was never set to 9.
    Script({"n:INTEGER = '0'", "FOR e IN WORLD.ObjectModel", "  IF 1 = 1 THEN", "    BREAK", "  END", "  n = '9'", "END"});
    EXPECT_EQ(Var("n"), "0");
    ASSERT_TRUE(cl->FindVariable("e"));
    EXPECT_EQ(cl->GetActualVar()->GetAsPointer(), p1);

    // CONTINUE skips the rest of the body but not the remaining children, so n stays 0 while e
    // still gets to the last child.
    Script({"n = '0'", "FOR e IN WORLD.ObjectModel", "  CONTINUE", "  n = '9'", "END"});
    EXPECT_EQ(Var("n"), "0");
    ASSERT_TRUE(cl->FindVariable("e"));
    EXPECT_EQ(cl->GetActualVar()->GetAsPointer(), counter);

    // WHILE tests before the body: i goes 1, 2, 3 and stops, and the last loop never runs. REPEAT
    // tests after it: j goes 2, 4, 6, and 6 is the first value that meets j >= 5.
    Script({"i:INTEGER = '0'", "WHILE i < 3", "  i = {i + 1}", "END", "j:INTEGER = '0'", "REPEAT", "  j = {j + 2}",
            "UNTIL j >= 5", "WHILE 1 = 2", "  i = '100'", "END"});
    EXPECT_EQ(Var("i"), "3");
    EXPECT_EQ(Var("j"), "6");

    Script({"k:INTEGER = '1'", "EXIT", "k = '2'"});
    EXPECT_EQ(Var("k"), "1");
    // EXIT is the only way out of this endless loop, from two blocks deep. k goes 2, 3, 4, 5, and
    // 5 > 4 ends the run.
    Script({"k = '1'", "WHILE 1 = 1", "  k = {k + 1}", "  IF k > 4 THEN", "    EXIT", "  END", "END"});
    EXPECT_EQ(Var("k"), "5");
}

// Calls with k from 20 down to 0 make 21 runs, all counted in the one global "calls". Each call
// lists its k after the inner call has returned, so r is 20 only if the inner calls left the outer
// k alone.
TEST_F(FlowTest, RecursiveFunctionsHaveTheirOwnLocals) {
    Script({"calls:INTEGER = '0'", "FUNCTION down(k:INTEGER)", "  calls = {calls + 1}", "  IF k > 0 THEN",
            "    j:INTEGER = {k - 1}", "    down(j)", "  END", "  k", "END", "r:INTEGER = down('20')"});
    EXPECT_EQ(Var("r"), "20");
    EXPECT_EQ(Var("calls"), "21");
    ASSERT_TRUE(cl->FindFunction("DOWN"));
    TCommandLine* f = cl->GetActualFunction();
    // Once the outermost call has returned, no trace of the recursion may remain: the iteration is
    // back at -1 and no copies of the locals are left. Otherwise the next call would start at the
    // wrong depth.
    EXPECT_EQ(f->Iteration, -1);
    EXPECT_EQ(f->GetIterationCopies()->GetCount(), 0);
    EXPECT_EQ(f->GetLocalVars()->GetElement(0)->GetName(), "K");

    // EXIT in a function ends only the call; a result is the first listed value.
    Script({"FUNCTION early()", "  'a'", "  EXIT", "  'b'", "END", "v:STRING = early()", "w:STRING = 'after'"});
    EXPECT_EQ(Var("v"), "a");
    EXPECT_EQ(Var("w"), "after");
}

TEST_F(FlowTest, FunctionErrors) {
    // One declared parameter gives the valid index 0 only, so the second argument fails at index
    // 1. This kind of error counts lines from 1, unlike the syntax errors.
    Script({"FUNCTION one(a:INTEGER)", "END", "one('1', '2')", "after:INTEGER = '1'"});
    EXPECT_EQ(cl->Results.back(), "ERROR 2: Soubor , řádek.č.3:\r\n\"one('1', '2')\"\r\r\nChyba: List index out of bounds (1)");
    EXPECT_EQ(Var("after"), "<none>");

    // The function from the script above is still defined, and a different parameter list does not
    // make the name a new one.
    Script({"FUNCTION one()", "END", "after:INTEGER = '1'"});
    EXPECT_EQ(cl->Results.back(), "ERROR 0: Duplikované jméno funkce \r\n ř.č.0\r\nFUNCTION one()");
    EXPECT_EQ(Var("after"), "<none>");

    // Parameters are declared like variables, so a repeated name with another type fails as a
    // redeclaration before any call is made.
    Script({"FUNCTION two(a:INTEGER; a:STRING)", "END", "after:INTEGER = '1'"});
    EXPECT_EQ(cl->Results.back(), "ERROR 0: Proměnná - redeklarace jiného typu: a:STRING");
    EXPECT_EQ(Var("after"), "<none>");
}

// Adds a scratch directory for tests that run scripts from disk. SetUp must call the base version
// first, because that one creates the world and the interpreter.
class ScriptFileTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        dir = testsupport::ScratchDir();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        return testsupport::WriteBytes(dir / name, bytes);
    }
    std::filesystem::path dir;
};

TEST_F(ScriptFileTest, FilesInCodePage1250WithAnyLineEnds) {
    // In code page 1250 the bytes 9A and EC are š and ě. The literal is split after \xEC because
    // the c of "ch" is a hex digit and would be read as part of the escape. The three breaks are
    // CR LF, LF and a lone CR, which gives four lines.
    Write("s.txt", "a:STRING = '\x9Ap\xEC" "ch'\r\nb:INTEGER = '2'\nc:INTEGER = '3'\rd:INTEGER = '4'");
    cl->SetActualDirectory(dir.string());
    EXPECT_EQ(cl->GetActualDirectory(), dir.string() + "/");
    cl->SetFileName("s.txt");
    cl->DoIt();
    EXPECT_EQ(Var("a"), "špěch");
    EXPECT_EQ(Var("d"), "4");
    EXPECT_EQ(cl->Lines.size(), 4u);

    TCommandLine other;
    // The separator added at the end follows the style of the path: a backslash here, a slash
    // above.
    other.SetActualDirectory("C:\\DATA");
    EXPECT_EQ(other.GetActualDirectory(), "C:\\DATA\\");
    other.ByDDE = true;
    other.SetActualDirectory(dir.string());
    other.SetFileName("nic.txt");
    other.DoIt();
    EXPECT_EQ(other.GetResultText(), "ERROR 1: Skriptový soubor " + dir.string() + "/nic.txt nenalezen !");
}

TEST_F(ScriptFileTest, ExceptionEndsTheRunAndTheNextRunStartsAfresh) {
    Write("bad.txt", "WORLD.ObjectModel.counter.DOIT()\nWORLD.nic.x\nafter:INTEGER = '1'\n");
    cl->SetActualDirectory(dir.string());
    cl->SetFileName("bad.txt");
    cl->DoIt();
    EXPECT_EQ(cl->GetResultText(), "ERROR 2: Soubor bad.txt, řádek.č.2:\r\n\"WORLD.nic.x\"\r\r\nChyba: Nemohu nalézt element nic");
    EXPECT_EQ(Var("after"), "<none>");
    // Text in Line makes DoIt run that one statement, so the failed line is kept in FailedLine and
    // Line is left empty. The next DoIt then reads the file again.
    EXPECT_EQ(cl->Line, "");
    EXPECT_EQ(cl->FailedLine, "WORLD.nic.x");
    cl->DoIt();
    EXPECT_EQ(counter->Runs, 2);  // the whole script again, not the failed line alone
}

TEST_F(ScriptFileTest, IncludeKeepsDefinitionsCallDoesNot) {
    const std::string path = Write("inc.txt", "FUNCTION g()\n  '7'\nEND\nv:INTEGER = '3'\n");
    // CALL runs the file in a scope of its own, so neither v nor g reaches the caller and g()
    // fails. The unknown name is reported with a T in front, as a class.
    Script({"CALL(" + path + ")", "x:STRING = g()"});
    EXPECT_EQ(Var("v"), "<none>");
    EXPECT_NE(cl->GetResultText().find("chybná funkce: TG"), std::string::npos);
    Script({"INCLUDE(\"" + path + "\")", "x:STRING = g()"});
    EXPECT_EQ(Var("v"), "3");
    EXPECT_EQ(Var("x"), "7");
}

TEST_F(ScriptFileTest, RunawayNestingIsStoppedDeepNestingWorks) {
    // f has no end condition, so only the depth limit stops it. The error is shown as a message
    // and does not end the outer script, so "after" is still set.
    Script({"FUNCTION f()", "  f()", "END", "f()", "after:INTEGER = '1'"});
    bool reported = false;
    for (const auto& t : services.Texts()) reported = reported || t.find("Chyba: Příliš hluboké vnoření: f") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_EQ(Var("after"), "1");

    const std::string self = (dir / "self.txt").string();
    Write("self.txt", "CALL(" + self + ")\n");
    // Messages pile up over the runs, so the earlier ones are dropped before the second search.
    services.shown.clear();
    Script({"CALL(" + self + ")"});
    reported = false;
    for (const auto& t : services.Texts()) reported = reported || t.find("Příliš hluboké vnoření: " + self) != std::string::npos;
    EXPECT_TRUE(reported);

    // The limit must leave room for honest recursion: this makes 201 nested calls, for k from 200
    // down to 0.
    Script({"FUNCTION down(k:INTEGER)", "  IF k > 0 THEN", "    j:INTEGER = {k - 1}", "    down(j)", "  END", "  k", "END",
            "r:INTEGER = down('200')"});
    EXPECT_EQ(Var("r"), "200");
}

TEST_F(FlowTest, SmartModePostsOneMessagePerStep) {
    // The message queue is global and the checks below count its entries, so it has to start
    // empty.
    quira_messages::Clear();
    cl->SmartMode = true;
    cl->Lines = {"a:INTEGER = '1'", "", "b:INTEGER = '2'"};
    cl->DoIt();
    // In smart mode DoIt only posts the first message and returns with no line run. Nothing takes
    // messages off the queue here; the test delivers the steps by hand, so the count only grows.
    EXPECT_TRUE(cl->Busy);
    EXPECT_EQ(quira_messages::PendingCount(), 1u);
    EXPECT_EQ(Var("a"), "<none>");
    TQuiraMessage msg(23, cl.get(), cl.get(), nullptr);
    TQuiraMessage* m = &msg;
    bool handled = false;
    cl->HandleMessage(m, handled);
    EXPECT_EQ(Var("a"), "1");
    EXPECT_EQ(quira_messages::PendingCount(), 2u);
    // One step leads from a to b, so the empty line between them costs no step of its own.
    cl->Step();
    EXPECT_EQ(Var("b"), "2");
    EXPECT_EQ(quira_messages::PendingCount(), 3u);
    EXPECT_TRUE(cl->Busy);
    // With no lines left, this step ends the run: Busy goes off and LineIndex returns to 0, ready
    // for another start.
    cl->Step();
    EXPECT_FALSE(cl->Busy);
    EXPECT_EQ(cl->LineIndex, 0);
    EXPECT_EQ(quira_messages::PendingCount(), 4u);  // code 3 to the main tool
}

}  // namespace
