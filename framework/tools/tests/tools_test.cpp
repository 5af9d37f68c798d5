/*
 * Drives single tools and the technologies that hold them: choosing the active tool, running in
 * sequence or by index, building tools from models, and reporting progress and activity. Results
 * show up in Output, in the captured warnings and in the number of pending messages. Those numbers
 * are compared exactly, so the fixture empties the message queue around each test. TStepTool
 * stands in for a real tool where a test must see which tools ran and with what Input.
 */
#include "framework/tools/tool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/registry/class_registry.h"
#include "framework/world/world.h"

namespace {

// Sets Output to Next and remembers the input it was given.
class TStepTool : public Derive<TStepTool, TTool> {
public:
    using Derive::Derive;
    // Not owned: the test keeps the element alive for as long as the tool may hand it out.
    TElement* next = nullptr;
    // Grows by one entry per run, so its length also shows how often the tool was called.
    std::vector<TElement*> inputs;
    int runs = 0;
    bool highOnEnter = false;
    void DoIt() override {
        ++runs;
        inputs.push_back(GetInput());
        SetOutput(next);
    }
};

class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRunTimeClasses();
        RegisterElementClass<TStepTool>();
        // PendingCount is checked against exact numbers, so messages from an earlier test must be
        // gone.
        quira_messages::Clear();
    }
    // Tools local to the test body are already destroyed here, so messages sent by their
    // destructors are cleared too.
    void TearDown() override { quira_messages::Clear(); }
    TWarningCapture warnings;
};

TEST_F(ToolsTest, ActiveToolAndIndex) {
    TTechnology empty;
    EXPECT_EQ(empty.GetActiveTool(), nullptr);
    TTechnology tech;
    TTool* a = tech.AddTool(new TTool());
    tech.AddTool(new TTool());
    TTool* c = tech.AddTool(new TTool());
    EXPECT_EQ(tech.GetActiveTool(), a);
    // With three tools the valid indexes are 0 to 2; one beyond them deselects and reads back as
    // -1 rather than being clamped.
    tech.SetActiveIndex(5);
    EXPECT_EQ(tech.GetActiveIndex(), -1);
    EXPECT_EQ(tech.GetActiveTool(), nullptr);
    tech.SetActiveIndex(2);
    EXPECT_EQ(tech.GetActiveIndex(), 2);
    EXPECT_EQ(tech.GetActiveTool(), c);
    TTool stranger;
    // A tool that is not one of the technology's own also leaves nothing selected.
    tech.SetActiveTool(&stranger);
    EXPECT_EQ(tech.GetActiveIndex(), -1);
    // A property that refers to an object is set from text holding its reference number.
    tech.SetPropertyText("ActiveTool", std::to_string(ReferenceNumberOf(a)));
    EXPECT_EQ(tech.GetActiveIndex(), 0);
}

TEST_F(ToolsTest, SequenceFeedsEachOutputToTheNext) {
    std::vector<std::unique_ptr<TNameElement>> values;
    for (int i = 0; i < 4; ++i) values.push_back(std::make_unique<TNameElement>());
    TSeqTechnology seq;
    seq.DoIt();  // no children: nothing
    std::vector<TStepTool*> tools;
    for (int i = 0; i < 3; ++i) {
        auto* t = new TStepTool();
        // Tool i hands out value i + 1, so a correct chain gives tool 1 value 1, tool 2 value 2,
        // and ends with value 3.
        t->next = values[i + 1].get();
        tools.push_back(t);
        seq.AddTool(t);
    }
    seq.SetInput(values[0].get());
    seq.DoIt();
    EXPECT_EQ(tools[0]->inputs, (std::vector<TElement*>{values[0].get()}));
    EXPECT_EQ(tools[1]->inputs, (std::vector<TElement*>{values[1].get()}));
    EXPECT_EQ(tools[2]->inputs, (std::vector<TElement*>{values[2].get()}));
    EXPECT_EQ(seq.GetOutput(), values[3].get());
    // The run moves the technology's own Input along as well, so a caller must set it again before
    // repeating the run from the first value.
    EXPECT_EQ(seq.GetInput(), seq.GetOutput());
    EXPECT_EQ(seq.GetActiveIndex(), 2);
    // All tools share the technology's parameters.
    EXPECT_EQ(tools[1]->GetParameters(), seq.GetParameters());
    // The request flag is still set after a complete run.
    EXPECT_TRUE(seq.RunRequested());
}

TEST_F(ToolsTest, SelectingTechnology) {
    TNameElement in;
    TSelectTechnology sel;
    sel.DoIt();  // neither a tool nor an else tool
    auto* t0 = new TStepTool();
    auto* t1 = new TStepTool();
    auto* other = new TStepTool();
    sel.AddTool(t0);
    sel.AddTool(t1);
    sel.SetElseTool(other);
    // Passing nil does not remove the else tool; the earlier one stays.
    sel.SetElseTool(nullptr);
    EXPECT_EQ(sel.GetElseTool(), other);
    sel.SetInput(&in);
    // No tool has index -1, so the else tool runs in its place.
    sel.SelIndex = -1;
    sel.DoIt();
    EXPECT_EQ(other->runs, 1);
    sel.SelIndex = 1;
    t1->next = &in;
    sel.DoIt();
    EXPECT_EQ(t1->runs, 1);
    // A valid index runs that tool alone: the else count stays at 1 from the previous run, and t0
    // is not touched.
    EXPECT_EQ(other->runs, 1);
    EXPECT_EQ(t0->runs, 0);
    EXPECT_EQ(sel.GetOutput(), &in);
}

TEST_F(ToolsTest, ConfigurationErrorsGoToTheWarningLog) {
    TTool lonely;
    lonely.SetName("Lonely");
    lonely.ApplyModel();
    EXPECT_TRUE(warnings.Contains("Tool: Lonely class: TTool Has no model!"));

    TTechnology tech;
    TToolModel unknown;
    unknown.ElementClassName = "TNoSuchTool";
    // Configuration errors give nil and a warning, not an exception. An unregistered name and a
    // registered class that is not a tool have different texts.
    EXPECT_EQ(tech.CreateToolFromModel(&unknown), nullptr);
    EXPECT_TRUE(warnings.Contains("Unknown class: TNoSuchTool"));
    TToolModel notTool;
    notTool.ElementClassName = "TStringElement";
    EXPECT_EQ(tech.CreateToolFromModel(&notTool), nullptr);
    EXPECT_TRUE(warnings.Contains("Class: TStringElement is not a Tool"));
    TToolModel empty;
    EXPECT_EQ(tech.CreateToolFromModel(&empty), nullptr);
    EXPECT_EQ(tech.ToolCount(), 0);
    // Three warnings from the cases above; a model with an empty class name gives nil silently.
    EXPECT_EQ(warnings.Texts().size(), 3u);
}

TEST_F(ToolsTest, TechnologyBuiltFromAModelWithValuesAndLinks) {
    auto* model = new TToolModel();
    model->SetName("Main");
    model->ElementClassName = "TTechnology";
    // Adds a child model under this name, which GetLastTool then returns for filling in.
    model->SetNewToolName("First");
    TToolModel* first = model->GetLastTool();
    first->ElementClassName = "TResultTool";
    first->GetModelProperties()->SetPropertyText("Result", "hello");
    first->GetModelProperties()->SetPropertyText("NoProgress", "True");
    model->SetNewToolName("Second");
    TToolModel* second = model->GetLastTool();
    second->ElementClassName = "TResultTool";
    // Once built, the tool is also assigned to this property of its parent, which is why the
    // second tool ends up active, not the first.
    second->AttachToPropertyName = "ActiveTool";
    // Second.Result takes First.Result; Second.Error gets only a link, not its own value.
    TPropertyModel* result = second->GetModelProperties()->FindOrCreate("Result");
    result->SetNewSourceLink(first->GetModelProperties()->FindOrCreate("Result"));
    TPropertyModel* error = second->GetModelProperties()->FindOrCreate("Error");
    error->Value = "77";
    error->LinkOnly = true;

    TTechnology tech;
    tech.SetName("Main");
    tech.SetSelfModel(model);
    tech.ApplyModel();
    ASSERT_EQ(tech.ToolCount(), 2);
    auto* t1 = As<TResultTool>(tech.ToolAt(0));
    auto* t2 = As<TResultTool>(tech.ToolAt(1));
    ASSERT_TRUE(t1 && t2);
    EXPECT_EQ(t1->GetName(), "First");
    EXPECT_EQ(t1->Result, "hello");
    EXPECT_TRUE(t1->NoProgress);
    EXPECT_EQ(t2->Result, "hello");
    EXPECT_EQ(t2->Error, 0);
    EXPECT_EQ(tech.GetActiveTool(), t2);
    EXPECT_EQ(t2->GetSelfModel(), second);
    EXPECT_TRUE(warnings.Texts().empty());

    // Store back and clear.
    t1->Result = "changed";
    // The tools' current values are written into their models before the tools go. The models
    // outlive them, so "changed" can be read there, while t1 and t2 must not be used any more.
    tech.ClearTools();
    EXPECT_EQ(tech.ToolCount(), 0);
    EXPECT_EQ(first->GetModelProperties()->FindOrCreate("Result")->Value, "changed");
}

TEST_F(ToolsTest, ElementLinkAppendsTheSourceElement) {
    // A source link on Holder's model naming Item's model appends the Item tool to the Holder tool.
    auto* model = new TToolModel();
    model->SetName("Main");
    model->ElementClassName = "TTechnology";
    model->SetNewToolName("Item");
    TToolModel* item = model->GetLastTool();
    item->ElementClassName = "TTool";
    model->SetNewToolName("Holder");
    TToolModel* holder = model->GetLastTool();
    holder->ElementClassName = "TTool";
    holder->SetNewSourceLink(item);
    TTechnology tech;
    tech.SetName("Main");
    tech.SetSelfModel(model);
    tech.ApplyModel();
    ASSERT_EQ(tech.ToolCount(), 2);
    // Item stays a tool of the technology as well, as the count of 2 shows. Just its presence in
    // Holder is checked, not its position.
    EXPECT_GE(tech.ToolAt(1)->IndexOf(tech.ToolAt(0)), 0);
}

TEST_F(ToolsTest, ProgressAndActivityMessages) {
    TTool tool;
    // Without an open report, position, text and end send nothing.
    tool.ProgressPosition(5);
    tool.ProgressText("x");
    tool.ProgressEnd();
    EXPECT_EQ(quira_messages::PendingCount(), 0u);
    tool.NoProgress = true;
    // NoProgress is tested at the start; the report is not opened at all.
    tool.ProgressStart("load", 0, 10);
    EXPECT_FALSE(tool.InProgress);
    tool.NoProgress = false;
    tool.ProgressStart("load", 0, 10);
    EXPECT_TRUE(tool.InProgress);
    tool.ProgressPosition(5);
    tool.ProgressText("half");
    tool.ProgressEnd();
    EXPECT_FALSE(tool.InProgress);
    // One message each for start, position, text and end.
    EXPECT_EQ(quira_messages::PendingCount(), 4u);

    tool.SetHighActivity(false);
    // HighActivity was already false, so setting it again sends nothing.
    EXPECT_EQ(quira_messages::PendingCount(), 4u);
    EXPECT_TRUE(tool.EnterZeroActivity());
    tool.SetPropertyText("HighActivity", "False");
    // The same unchanged value is now set during zero activity, and the count has grown by one
    // since the check above.
    EXPECT_EQ(quira_messages::PendingCount(), 5u);

    // A tool destroyed with an open report closes it.
    {
        TTool open;
        open.ProgressStart("p", 0, 1);
    }
    // Five from before, one for the start and one for the end sent by the destructor.
    EXPECT_EQ(quira_messages::PendingCount(), 7u);
}

TEST_F(ToolsTest, TechnologyZeroActivityAsksEveryTool) {
    TTechnology tech;
    TTool* a = tech.AddTool(new TTool());
    TTool* b = tech.AddTool(new TTool());
    a->HighActivity = true;
    // One busy tool is enough to refuse, but the question does not stop there: b comes after a and
    // is still put into zero activity. The refusing tool carries the flag too, so
    // LeaveZeroActivity is needed even after a false answer.
    EXPECT_FALSE(tech.EnterZeroActivity());
    EXPECT_TRUE(a->ZeroActivity);
    EXPECT_TRUE(b->ZeroActivity);
    tech.LeaveZeroActivity();
    EXPECT_FALSE(tech.ZeroActivity || a->ZeroActivity || b->ZeroActivity);
}

TEST_F(ToolsTest, ParametersByNameAndAlias) {
    TTool tool;
    auto* p = new TStringElement("limit", "5");
    // This parameter is found by the name it brings along, whereas the integer below has none and
    // is found by the name passed to SetParameter.
    tool.SetNextParameter(p);
    EXPECT_EQ(tool.GetParameter("limit"), p);
    EXPECT_EQ(tool.GetParameter("LIMIT"), p);
    auto* q = new TIntegerElement(3);
    tool.SetParameter("count", q);
    EXPECT_EQ(tool.GetParameter("count"), q);
    tool.FreeParameter(p);
    // A lookup for a parameter that is gone gives nil.
    EXPECT_EQ(tool.GetParameter("limit"), nullptr);
}

}  // namespace
