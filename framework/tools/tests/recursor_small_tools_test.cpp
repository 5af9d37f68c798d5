/*
 * Runs the tree recursors, the grouping tool, the timers, the memory snapshot and the ini tools on
 * small hand-built trees and scratch files. RecursorTest registers the runtime classes and is the
 * base of the other two fixtures, so tools that take class names as text can resolve them. A test
 * usually gives a tool its Input and options, calls DoIt and then reads the tool's Output or
 * result fields. Roots sit in a unique_ptr, while children are handed to their parent entity as
 * plain pointers. The time test swaps a static clock, which it has to put back before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "framework/registry/class_registry.h"
#include "framework/tools/recursor.h"
#include "framework/tools/small_tools.h"
#include "framework/world/world.h"
#include "platform/rtl/convert.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

namespace {

// Records every processed element with the level at which it was met.
class TTraceRecursor : public Derive<TTraceRecursor, TRecursor> {
public:
    using Derive::Derive;
    // Pairs of name and level in the order of processing; they pile up over several runs until the
    // test clears them.
    std::vector<std::pair<std::string, int>> seen;
    // True asks for processing on the way down, so a parent is recorded ahead of its children.
    bool VisitBefore(TElement*) override { return true; }
    void Process(TElement* e) override { seen.emplace_back(e->GetName(), Level); }
};

// Serves in three roles in the recursor test: before, after and question tool. For the question
// tool the Output matters: nil keeps the walk out of the element, non-nil lets it in.
class TCountTool : public Derive<TCountTool, TTool> {
public:
    using Derive::Derive;
    std::vector<std::string> names;
    TElement* answer = nullptr;
    void DoIt() override {
        names.push_back(GetInput()->GetName());
        // Set on each run, even when answer is nil, so the Output of an earlier run cannot linger.
        SetOutput(answer);
    }
};

TOwnerEntity* Named(const std::string& name) {
    auto* e = new TOwnerEntity();
    e->SetName(name);
    return e;
}

class RecursorTest : public ::testing::Test {
protected:
    // Google Test calls this before each test, so registration is repeated within one process and
    // has to tolerate that.
    void SetUp() override { RegisterRunTimeClasses(); }
};

TEST_F(RecursorTest, WalksDepthFirstWithLevels) {
    TTraceRecursor r;
    // Without an Input the walk visits nothing and Level still ends at its base of 1.
    r.DoIt();
    EXPECT_EQ(r.Level, 1);
    EXPECT_TRUE(r.seen.empty());

    auto root = std::unique_ptr<TOwnerEntity>(Named("root"));
    TOwnerEntity* a = Named("a");
    root->SetNextElement(a);
    a->SetNextElement(Named("a1"));
    auto* shared = Named("b");
    root->SetNextElement(shared);
    root->SetNextElement(shared);  // listed twice: visited twice
    r.SetInput(root.get());
    r.DoIt();
    EXPECT_EQ(r.seen, (std::vector<std::pair<std::string, int>>{
                          {"root", 1}, {"a", 2}, {"a1", 3}, {"b", 2}, {"b", 2}}));
    EXPECT_EQ(r.Level, 1);

    // The recorder appends, so the first walk's five entries must go before the second one is
    // counted.
    r.seen.clear();
    r.NotInside = true;
    r.DoIt();
    EXPECT_EQ(r.seen.size(), 1u);
}

// The cycle check covers the path from the root down to the current element, not everything seen
// so far: the shared element in the test above is still visited twice because it is not its own
// ancestor.
TEST_F(RecursorTest, CycleOnTheDescentPathIsSkipped) {
    auto root = std::unique_ptr<TOwnerEntity>(Named("root"));
    TOwnerEntity* a = Named("a");
    root->SetNextElement(a);
    a->SetNextElement(root.get());  // a cycle back to the root
    a->SetNextElement(a);           // and onto itself
    TTraceRecursor r;
    r.SetInput(root.get());
    r.DoIt();
    EXPECT_EQ(r.seen, (std::vector<std::pair<std::string, int>>{{"root", 1}, {"a", 2}}));
    // Both back references are taken out before the unique_ptr frees root, so that destruction
    // meets a plain tree instead of a cycle.
    a->SetElementToRemove(root.get());
    a->SetElementToRemove(a);
}

TEST_F(RecursorTest, ToolsDecideWhereToGoInside) {
    auto root = std::unique_ptr<TOwnerEntity>(Named("root"));
    root->SetNextElement(Named("child"));
    TCountTool before, after, ask;
    TRecursorWithTools r;
    r.SetBeforeTool(&before);
    r.SetAfterTool(&after);
    r.SetQGoInsideTool(&ask);
    r.SetInput(root.get());
    r.DoIt();  // ask leaves Output nil: the children are not visited
    EXPECT_EQ(before.names, (std::vector<std::string>{"root"}));
    EXPECT_EQ(after.names, (std::vector<std::string>{"root"}));
    // A non-nil Output is enough to open the children; it need not be the element being asked
    // about.
    ask.answer = root.get();
    r.DoIt();
    // The first "root" is left from the earlier run. The second run adds "child" before "root",
    // since the after tool runs once the children are done.
    EXPECT_EQ(after.names, (std::vector<std::string>{"root", "child", "root"}));
}

TEST_F(RecursorTest, SumAndJoinAProperty) {
    auto root = std::unique_ptr<TOwnerEntity>(Named("root"));
    auto* inner = Named("inner");
    root->SetNextElement(inner);
    for (const char* v : {"1", "2"}) root->SetNextElement(new TStringElement(v));
    for (const char* v : {"1", "3,5"}) inner->SetNextElement(new TStringElement(v));
    TSumaPodleProperty sum;
    sum.PropertaStr = "Value";
    sum.SetInput(root.get());
    sum.DoIt();
    // 1 + 3.5 from inner plus 1 + 2 from root: "3,5" is read with a decimal comma and the entities
    // themselves add nothing.
    EXPECT_DOUBLE_EQ(sum.Suma, 7.5);

    TSumRetezecPodleProperty join;
    join.PropertaStr = "Value";
    join.Oddelovac = ",";
    join.SetInput(root.get());
    join.DoIt();
    // inner comes first and gives 1 and 3,5; the root's own 1 is already in the list and is
    // dropped, then 2 follows.
    EXPECT_EQ(join.Retezec, "1,3,5,2");  // "3,5" holds the separator itself

    inner->SetNextElement(new TStringElement("x"));
    TSumaPodleProperty bad;
    bad.PropertaStr = "Value";
    bad.SetInput(root.get());
    // Text that is not a number stops the walk with an exception rather than counting as zero.
    EXPECT_THROW(bad.DoIt(), rtl::EConvertError);
}

TEST_F(RecursorTest, JoinListsDistinctValuesInOrder) {
    auto root = std::unique_ptr<TOwnerEntity>(Named("root"));
    for (const char* v : {"1", "2", "1", "3"}) root->SetNextElement(new TStringElement(v));
    TSumRetezecPodleProperty join;
    join.PropertaStr = "Value";
    join.Oddelovac = ",";
    join.SetInput(root.get());
    join.DoIt();
    EXPECT_EQ(join.Retezec, "1,2,3");
}

class SmallToolsTest : public RecursorTest {};

TEST_F(SmallToolsTest, GroupperEmptyKeyAndSockets) {
    TGroupper g;
    auto* crit = new TPropsAndClass();
    g.SetCriterion(crit);
    auto* in = new TStringElement("abc");
    g.SetInput(in);
    // A criterion without property names still gives a group: its key is "___", and with no owner
    // class set the group is a TNameEntity.
    g.DoIt();
    std::unique_ptr<TElement> out(g.GetOutput());
    auto* outEntity = As<TEntity>(out.get());
    ASSERT_NE(outEntity, nullptr);
    auto* group = As<TEntity>(outEntity->FindElementByName("___"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->ClassName(), "TNameEntity");
    EXPECT_EQ(group->IndexOf(in), 0);

    // Keys from the Value property, with a socket inside each group.
    TGroupper s;
    auto* byValue = new TPropsAndClass();
    byValue->SetNextName("Value");
    byValue->SocketClassName = "TOwnerEntity";
    byValue->SocketName = "Socket";
    byValue->OwnerClassName = "TOwnerEntity";
    s.SetCriterion(byValue);
    // Text without an equals sign names no source property, and grouping goes on regardless.
    s.SetNextAssigment("ignored");
    auto* x = new TStringElement("abc");
    auto* y = new TStringElement("ABC");
    // Output is kept between runs, so the second element is sorted into the tree that the first
    // one started.
    for (TElement* e : {static_cast<TElement*>(x), static_cast<TElement*>(y)}) {
        s.SetInput(e);
        s.DoIt();
    }
    std::unique_ptr<TElement> out2(s.GetOutput());
    auto* out2Entity = As<TEntity>(out2.get());
    // The keys "abc" and "ABC" match without regard to case, and the one group keeps the spelling
    // of the first.
    ASSERT_EQ(out2Entity->GetCount(), 1);
    auto* g2 = As<TEntity>(out2Entity->GetElement(0));
    EXPECT_EQ(g2->GetName(), "abc");
    auto* socket = As<TEntity>(g2->FindElementByName("Socket"));
    ASSERT_NE(socket, nullptr);
    // With a socket configured, the elements land in the socket inside the group.
    EXPECT_EQ(socket->GetCount(), 2);
}

TEST_F(SmallToolsTest, GroupperNestedCriteriaAndAssignments) {
    TGroupper g;
    // A list of criteria gives nested levels in list order: Value makes the outer group "ANO",
    // TypeAsString the inner group "string".
    auto* list = new TOwnerEntity();
    auto* first = new TPropertyList();
    first->SetNextName("Value");
    auto* second = new TPropertyList();
    second->SetNextName("TypeAsString");
    list->SetNextElement(first);
    list->SetNextElement(second);
    g.SetCriterion(list);
    // These criteria are plain property lists with no owner class of their own, so the groups take
    // the class set on the tool.
    g.SetOwnerClass("TStringListElement");
    g.SetNextAssigment("Simple=AsBoolean");
    auto* in = new TStringElement("ANO");
    g.SetInput(in);
    g.DoIt();
    std::unique_ptr<TElement> out(g.GetOutput());
    auto* top = As<TStringListElement>(As<TEntity>(out.get())->FindElementByName("ANO"));
    ASSERT_NE(top, nullptr);
    auto* inner = As<TStringListElement>(top->FindElementByName("string"));
    ASSERT_NE(inner, nullptr);
    // "ANO" reads as true through AsBoolean, and the assignment carries it into the innermost
    // group's Simple.
    EXPECT_TRUE(inner->Simple);
    EXPECT_EQ(inner->IndexOf(in), 0);
    EXPECT_EQ(g.GetOwnerClass(), "TStringListElement");
    g.SetOwnerClass("TNoSuch");
    // An unknown class name replaces the old class with none, so the name reads back empty.
    EXPECT_EQ(g.GetOwnerClass(), "");
}

double gFakeTime = 0;
double FakeTime() { return gFakeTime; }

TEST_F(SmallToolsTest, TimeIntervalsAndAlarms) {
    TTimeElement t;
    // Parts are counted from the right: "5" is seconds, "2:3" minutes and seconds, and a fourth
    // part on the left is dropped. Hours of 25 or minutes of 60 give a zero interval, while an
    // unreadable minute part keeps the hour but also loses the seconds.
    struct Case {
        const char* text;
        const char* back;
    } cases[] = {{"1:2:3.4", "1:2:3.4"}, {"2:3", "0:2:3.0"}, {"5", "0:0:5.0"}, {"25:0:0", "0:0:0.0"},
                 {"0:5:0.0", "0:5:0.0"}, {"9:1:2:3", "1:2:3.0"}, {"1:x:3", "1:0:0.0"}, {"0:60:0", "0:0:0.0"}};
    for (const auto& c : cases) {
        t.SetInterval(c.text);
        EXPECT_EQ(t.GetInterval(), c.back) << c.text;
    }
    // The clock is a static member shared by all timers, so it is saved here and restored at the
    // end.
    auto saved = TTimeElement::CurrentTime;
    TTimeElement::CurrentTime = &FakeTime;
    const double second = 1.0 / 86400.0;
    gFakeTime = 0.5;
    t.SetInterval("0:0:1.0");
    t.MultiAlarm = true;
    t.SetStart(true);
    gFakeTime += 0.5 * second;
    EXPECT_FALSE(t.GetAlarm());
    gFakeTime += 0.3 * second;
    EXPECT_FALSE(t.GetAlarm());
    gFakeTime += 3.4 * second;
    EXPECT_TRUE(t.GetAlarm());
    // The clock stands 4.2 intervals after the start, yet the count is 2, so AlarmCount is not
    // simply elapsed time divided by the interval.
    EXPECT_EQ(t.AlarmCount, 2);
    t.SetStop(true);
    // 0.5 + 0.3 + 3.4 seconds since the start; this text has three millisecond digits, unlike the
    // interval text.
    EXPECT_EQ(t.GetTimeStr(), "0:0:4.200");
    TTimeElement::CurrentTime = saved;
}

TEST_F(SmallToolsTest, TickAndMemory) {
    TTickElement tick;
    tick.Reset();
    tick.Pause = true;
    EXPECT_FALSE(tick.GetAlarm());
    // A million milliseconds is over 16 minutes, far longer than the test runs, so the real clock
    // cannot trigger the alarm.
    tick.Interval = 1000000;
    tick.Pause = false;
    EXPECT_FALSE(tick.GetAlarm());

    TMemoryElement m;
    EXPECT_EQ(m.GetName(), "Memory status");
    EXPECT_GT(m.TotalPhys, 0u);
    EXPECT_LE(m.MemoryLoad, 100u);
    EXPECT_EQ(m.GetPropertyText("AvailMemory"), std::to_string(m.AvailVirtual));
}

class IniToolTest : public RecursorTest {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // The override hides the base version, so class registration has to be called explicitly.
        RecursorTest::SetUp();
        dir = testsupport::ScratchDir();
    }
    // Writes the bytes unchanged, which lets a test fix the encoding and line ends, and returns
    // the path.
    std::string File(const std::string& name, const std::string& bytes) {
        return testsupport::WriteBytes(dir / name, bytes);
    }
};

TEST_F(IniToolTest, ValueOnMissingAndExistingFiles) {
    TIniFileTool tool;
    const std::string missing = (dir / "none.ini").string();
    tool.SetFileName(missing);
    tool.Section = "S";
    tool.Ident = "k";
    EXPECT_EQ(tool.GetValue(), "");
    tool.SetValue("v");
    // Writing a single value does not create a missing file; writing a whole list, further down,
    // does.
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(tool.GetValuesElement(), nullptr);

    // The accented letters are single-byte codes that come back as UTF-8. The "a" is written as
    // \x61 because a plain "a" would be taken as another hex digit of the escape before it.
    tool.SetFileName(File("a.ini", "[S]\r\nk = 1\r\nJm\xE9no=\xE8\x61j\r\n[T]\r\n"));
    tool.DefaultValue = "def";
    EXPECT_EQ(tool.GetValue(), "1");
    tool.Ident = "other";
    EXPECT_EQ(tool.GetValue(), "def");
    tool.SetValue("2");
    EXPECT_EQ(tool.GetValue(), "2");

    std::unique_ptr<TStringListElement> values(tool.GetValuesElement());
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->GetNamesString(), "k,Jméno,other");
    // Names match without regard to case, accented letters included.
    EXPECT_EQ(values->ValueOf("jméno"), "čaj");
    std::unique_ptr<TStringListElement> idents(tool.GetIdentsElement());
    ASSERT_NE(idents, nullptr);
    EXPECT_EQ(idents->ValueOf("k"), "1");
    tool.Section = "T";
    EXPECT_EQ(tool.GetIdentsElement(), nullptr);

    // Preset list: items appended to it.
    TStringListElement preset;
    preset.SetNextName("first");
    tool.Section = "S";
    tool.SetPreSetStringListElement(&preset);
    // With a preset list the result is that same list, here a stack object, so it must not go into
    // a unique_ptr.
    EXPECT_EQ(tool.GetValuesElement(), &preset);
    // One item was there before and the three keys of section S are appended.
    EXPECT_EQ(preset.GetCount(), 4);

    // Writing a list creates the file.
    TIniFileTool writer;
    const std::string created = (dir / "new.ini").string();
    writer.SetFileName(created);
    writer.Section = "W";
    writer.SetValuesElement(&preset);
    writer.Ident = "k";
    EXPECT_EQ(writer.GetValue(), "1");
}

TEST_F(IniToolTest, NactiSekciIniOnMissingAndPresentSections) {
    ui::ScriptedServices ui;
    TLesniStringListElement* list = nullptr;
    const std::string missing = (dir / "chybi.ini").string();
    NactiSekciIni(list, missing, "Sekce");
    // The next load overwrites the pointer, so the first element needs its own owner here.
    std::unique_ptr<TLesniStringListElement> owner(list);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ui.LastText(), "Chybí soubor \"" + missing + "\" nebo v něm sekce \"Sekce\".");
    list->AktualniPolozka = "a";
    // With no list loaded, both queries answer false instead of failing.
    EXPECT_FALSE(list->GetAktualniJeVSeznamu());
    EXPECT_FALSE(list->GetAktualniJeVSeznamuAMaAno());

    const std::string file = File("s.ini", "[Sekce]\r\nab=ANO\r\ncd=ano\r\nef\r\n");
    NactiSekciIni(list, file, "sekce");
    std::unique_ptr<TLesniStringListElement> owner2(list);
    // Still the one message from the missing file: the second load succeeded, with the section
    // name matched regardless of case.
    EXPECT_EQ(ui.shown.size(), 1u);
    list->AktualniPolozka = "Ab";
    EXPECT_TRUE(list->GetAktualniJeVSeznamu());
    EXPECT_TRUE(list->GetAktualniJeVSeznamuAMaAno());
    // The queries also rewrite the current item in upper case, so callers should not expect their
    // own spelling back.
    EXPECT_EQ(list->AktualniPolozka, "AB");
    list->AktualniPolozka = "cd";
    EXPECT_TRUE(list->GetAktualniJeVSeznamu());
    // The item is found, but its value "ano" is not "ANO": the value is compared with case, the
    // name without.
    EXPECT_FALSE(list->GetAktualniJeVSeznamuAMaAno());
    list->AktualniPolozka = "zz";
    EXPECT_FALSE(list->GetAktualniJeVSeznamu());
}

}  // namespace
