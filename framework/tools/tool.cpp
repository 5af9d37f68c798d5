/*
 * Implements tools, which carry an input, an output, a parameter list and an optional model child,
 * and technologies, which are tools that own and run a list of other tools. Links to input, output
 * and lists are held as reference numbers and looked up on each use, with 0 for none. ApplyModel
 * copies property texts from the model into the tool, and a technology then builds its child tools
 * from the same model. A run begins with DoIt. FinishWork ends it by posting code 1 to the owners,
 * and a technology answers that code by freeing the sender.
 */
#include "framework/tools/tool.h"

#include <thread>

#include "framework/registry/class_registry.h"
#include "platform/ui/service/ui_service.h"

namespace {

// Progress reports come only from the program's main thread (the one that starts it).
const std::thread::id kMainThread = std::this_thread::get_id();

TElement* ElementOfReference(std::int32_t ref) { return ref ? As<TElement>(ObjectOfReferenceNumber(ref)) : nullptr; }
std::int32_t RefOf(TElement* e) { return e ? ReferenceNumberOf(e) : 0; }

}  // namespace

void TProgressMessage::Publish(TPublisher<TProgressMessage>& p) {
    p.Unit("Tools");
    p.Prop("ProcessName", &TProgressMessage::ProcessName);
    p.Prop("MinProgress", &TProgressMessage::MinProgress);
    p.Prop("MaxProgress", &TProgressMessage::MaxProgress);
    p.Prop("Progress", &TProgressMessage::Progress);
}

// TTool ------------------------------------------------------------------------------------------

TTool::~TTool() { ProgressEnd(); }

// Code 2 leaves handled false even after FinishWork has run. For codes 0, 1 and 3 the handler
// decides, and the handlers of TTool itself do nothing.
void TTool::HandleMessage(TQuiraMessage*& msg, bool& handled) {
    handled = false;
    if (!msg) return;
    switch (msg->Message) {
        case 0: HandleCode0(msg, handled); break;
        case 1: HandleCode1(msg, handled); break;
        case 2: FinishWork(); break;
        case 3: HandleCode3(msg, handled); break;
        default: break;
    }
}

void TTool::SetInput(TElement* e) { input_ = RefOf(e); }
void TTool::SetOutput(TElement* e) { output_ = RefOf(e); }
TElement* TTool::GetInput() const { return ElementOfReference(input_); }
TElement* TTool::GetOutput() const { return ElementOfReference(output_); }

TParameters* TTool::GetParameters() {
    // The remembered list counts only while it is still a child of this tool. Otherwise the first
    // TParameters child is adopted, or a new one is appended, so callers such as GetParameter can
    // use the result without a null test.
    if (auto* p = As<TParameters>(ElementOfReference(parameters_)); p && IndexOf(p) >= 0) return p;
    auto* p = FindByClass<TParameters>();
    if (!p) {
        p = new TParameters();
        SetNextElement(p);
    }
    parameters_ = RefOf(p);
    return p;
}

void TTool::SetParameters(TParameters* parameters) {
    auto* current = As<TParameters>(ElementOfReference(parameters_));
    // Setting the list already in place must return here, because the next line would free the
    // very list being set.
    if (current && current == parameters && IndexOf(current) >= 0) return;
    // Only a list that is still a child is freed; one that has moved to another owner is left
    // alone. A null argument then leaves reference 0, and the next GetParameters looks for a child
    // list or makes one.
    if (current && IndexOf(current) >= 0) FreeElement(current);
    parameters_ = RefOf(parameters);
    if (parameters) SetNextElement(parameters);
}

TElement* TTool::GetParameter(const std::string& name) { return GetParameters()->FindAliased(name); }

void TTool::SetParameter(const std::string& name, TElement* element) { GetParameters()->SetAliased(name, element); }

void TTool::SetBreakWork(bool value) { BreakWork = value; }

void TTool::DoIt() { runRequested_ = true; }

// The flag is set even when the answer is false. With HighActivity on, the call returns false, and
// the later SetHighActivity(false) finds ZeroActivity set and posts code 30 as the delayed answer.
bool TTool::EnterZeroActivity() {
    ZeroActivity = true;
    return !HighActivity;
}

void TTool::LeaveZeroActivity() { ZeroActivity = false; }

void TTool::SetHighActivity(bool value) {
    HighActivity = value;
    // Posted on each call with false while ZeroActivity is set, even if HighActivity was already
    // false.
    if (!value && ZeroActivity) PostMessageTo(30, nullptr, nullptr);
}

TToolModel* TTool::GetSelfModel() { return FindByClass<TToolModel>(); }

void TTool::SetSelfModel(TToolModel* model) {
    TToolModel* current = GetSelfModel();
    // Returning early for the same model keeps the code below from freeing the model it is about
    // to append. Null just removes the present one.
    if (current == model) return;
    if (current) FreeElement(current);
    if (model) SetNextElement(model);
}

void TTool::ApplyModel() {
    TToolModel* model = GetSelfModel();
    if (!model) {
        PostTextMessage(8, "Tool: " + GetName() + " class: " + ClassName() + " Has no model!", nullptr);
        return;
    }
    // Copied before anything else is applied; TTechnology::ApplyModel reads it right after this
    // method to decide whether to build the child tools.
    DynamicTool = model->DynamicTool;
    auto applyLinks = [](TPropertyModel* pm) {
        if (pm->GetNoLinks()) return;
        TOwnerEntity* links = pm->GetLinks();
        for (int i = 0; i < links->GetCount(); ++i)
            if (auto* link = links->ElementAs<TModelLink>(i)) link->Apply();
    };
    if (!model->GetNoModelProperties()) {
        TModelProperties* props = model->GetModelProperties();
        for (int i = 0; i < props->GetCount(); ++i) {
            auto* pm = props->ElementAs<TPropertyModel>(i);
            if (!pm) continue;
            // A LinkOnly entry writes no text, but its links are still applied. For other entries
            // the text goes in first and the links after it, so a link can override the text. The
            // links of the model itself come last.
            if (!pm->LinkOnly) SetPropertyText(pm->GetName(), pm->Value);
            applyLinks(pm);
        }
    }
    applyLinks(model);
}

// The reverse of the property part of ApplyModel: the current property texts go back into the
// model under the same names. Links are not touched.
void TTool::StoreToModel() {
    TToolModel* model = GetSelfModel();
    if (!model || model->GetNoModelProperties()) return;
    TModelProperties* props = model->GetModelProperties();
    for (int i = 0; i < props->GetCount(); ++i)
        if (auto* pm = props->ElementAs<TPropertyModel>(i)) pm->Value = GetPropertyText(pm->GetName());
}

void TTool::FinishWork() {
    // A refusal leaves runRequested_ set and posts nothing, so code 2 has to be sent again later.
    // In a technology a single child can refuse for the whole.
    if (!CanFinish()) return;
    runRequested_ = false;
    PostToOwners(1, nullptr);
}

// The element's own name becomes the parameter name, so it must be named before it is passed here.
void TTool::SetNextParameter(TElement* element) {
    if (element) SetParameter(element->GetName(), element);
}

// Appends straight to the list, without the lookup by name that SetParameter goes through.
void TTool::AddParameter(TElement* element) { GetParameters()->SetNextElement(element); }

void TTool::FreeParameter(TElement* element) { GetParameters()->FreeElement(element); }

void TTool::SetPositionalParameter(int index, const std::string& text) {
    // ParamName of TTool returns an empty name, so positional values are ignored unless a derived
    // class maps the index to a property.
    std::string name = ParamName(index);
    if (!name.empty()) SetPropertyText(name, text);
}

void TTool::ProgressStart(const std::string& processName, int minProgress, int maxProgress) {
    // A refused start leaves InProgress as it was, normally false, and the later position, text
    // and end calls then do nothing. Callers need no test of their own.
    if (NoProgress || std::this_thread::get_id() != kMainThread) return;
    auto* msg = new TProgressMessage();
    msg->Message = 10;
    msg->SetSender(this);
    msg->ProcessName = processName;
    msg->MinProgress = minProgress;
    msg->MaxProgress = maxProgress;
    quira_messages::Post(msg);
    InProgress = true;
    ui::ProcessMessages();
}

// Only Progress is filled in; the name and both bounds keep their defaults. A receiver has to
// remember the bounds from the code 10 message of ProgressStart.
void TTool::ProgressPosition(int progress) {
    if (!InProgress) return;
    auto* msg = new TProgressMessage();
    msg->Message = 11;
    msg->SetSender(this);
    msg->Progress = progress;
    quira_messages::Post(msg);
}

void TTool::ProgressText(const std::string& text) {
    if (InProgress) PostTextMessage(14, text, nullptr);
}

// The destructor calls this too, so a tool freed in the middle of its work still posts code 13 to
// close the report.
void TTool::ProgressEnd() {
    if (!InProgress) return;
    PostMessageTo(13, nullptr, nullptr);
    // Cleared before ProcessMessages, so that code run from there and calling ProgressEnd again
    // does not post a second code 13.
    InProgress = false;
    ui::ProcessMessages();
}

void TTool::Publish(TPublisher<TTool>& p) {
    p.Unit("Tools");
    p.Prop("Input", &TTool::GetInput, &TTool::SetInput).Stored(false);
    p.Prop("Output", &TTool::GetOutput, &TTool::SetOutput).Stored(false);
    p.Prop("Busy", &TTool::Busy).Stored(false);
    p.Prop("Idle", &TTool::Idle).Stored(false);
    p.Prop("ZeroActivity", &TTool::ZeroActivity);
    // Written through SetHighActivity and not straight to the field, so a change made by property
    // name also posts code 30 when it is due.
    p.Prop("HighActivity", [](TTool& t) { return t.HighActivity; }, &TTool::SetHighActivity);
    p.Prop("InProgress", &TTool::InProgress).Stored(false);
    p.Prop("BreakWork", [](TTool& t) { return t.BreakWork; }, &TTool::SetBreakWork).Stored(false);
    p.Prop("DynamicTool", &TTool::DynamicTool);
    p.Prop("SelfModel", &TTool::GetSelfModel, &TTool::SetSelfModel).Stored(false);
    p.Prop("Error", &TTool::Error).Stored(false);
    p.Write("NextParameter", &TTool::SetNextParameter).Stored(false);
    p.Prop("NoProgress", &TTool::NoProgress);
    p.Prop("Client", &TTool::Client);
}

void TResultTool::Publish(TPublisher<TResultTool>& p) { p.Prop("Result", &TResultTool::Result).Stored(false); }

void TBooleanTool::Publish(TPublisher<TBooleanTool>& p) { p.Prop("Result", &TBooleanTool::Result).Stored(false); }

// TTechnology ------------------------------------------------------------------------------------

TTools* TTechnology::GetTools() {
    // Follows the same scheme as GetParameters: the remembered list if still a child, else the
    // first TTools child, else a new one. Even a plain count through ToolCount can therefore
    // append an empty list.
    if (auto* t = As<TTools>(ElementOfReference(tools_)); t && IndexOf(t) >= 0) return t;
    auto* t = FindByClass<TTools>();
    if (!t) {
        t = new TTools();
        SetNextElement(t);
    }
    tools_ = RefOf(t);
    return t;
}

int TTechnology::ToolCount() { return GetTools()->GetCount(); }

TTool* TTechnology::ToolAt(int index) { return GetTools()->ElementAs<TTool>(index); }

TTool* TTechnology::GetActiveTool() {
    // The index is checked again here because tools may have gone since it was set: index 2 with
    // two tools left gives null.
    if (activeIndex_ < 0 || activeIndex_ > ToolCount() - 1) return nullptr;
    try {
        return ToolAt(activeIndex_);
    } catch (...) {
        return nullptr;
    }
}

// Any index outside the list becomes -1. With three tools, 2 is kept and 3 turns into -1. A tool
// that is not in the list ends the same way through SetActiveTool.
void TTechnology::SetActiveIndex(int index) { activeIndex_ = (index < 0 || index >= ToolCount()) ? -1 : index; }

void TTechnology::SetActiveTool(TTool* tool) {
    try {
        SetActiveIndex(GetTools()->IndexOf(tool));
    } catch (...) {
        activeIndex_ = -1;
    }
}

void TTechnology::SetToolToAdd(TTool* tool) { AddTool(tool); }

TTool* TTechnology::AddTool(TTool* tool) {
    GetTools()->SetNextElement(tool);
    return tool;
}

TTool* TTechnology::InsertTool(int index, TTool* tool) {
    GetTools()->InsertElement(index, tool);
    return tool;
}

TTool* TTechnology::NewTool(const std::string& className, const std::string& name) {
    return As<TTool>(GetTools()->NewElement(className, name));
}

void TTechnology::SetToolToRemove(TTool* tool) { GetTools()->SetElementToRemove(tool); }

void TTechnology::FreeTool(TTool* tool) { GetTools()->FreeElement(tool); }

// The new tool is named and placed in the list before its model is applied, so links and
// properties set by ApplyModel work on a tool that already has its owner.
TTool* TTechnology::CreateToolFromModel(TToolModel* model) {
    if (!model || model->ElementClassName.empty()) return nullptr;
    const std::string& className = model->ElementClassName;
    TClass cls = FindElementClass(className);
    if (!cls) {
        PostTextMessage(8, "Unknown class: " + className, nullptr);
        return nullptr;
    }
    // Tested on the class, before an instance exists, so a wrong class leaves nothing to free.
    if (!cls->InheritsFrom(ClassOf<TTool>())) {
        PostTextMessage(8, "Class: " + className + " is not a Tool", nullptr);
        return nullptr;
    }
    auto* tool = As<TTool>(CreateElement(cls));
    if (!tool) return nullptr;
    tool->SetName(model->GetName());
    AddTool(tool);
    // The property belongs to this technology, not to the new tool; it receives the tool's
    // reference number.
    if (!model->AttachToPropertyName.empty())
        SetPropertyInteger(model->AttachToPropertyName, ReferenceNumberOf(tool));
    // Must come before ApplyModel, which finds its model only among the tool's children.
    tool->SetSelfModel(model);
    tool->ApplyModel();
    return tool;
}

// A technology without tools can finish at once.
bool TTechnology::CanFinish() {
    for (int i = 0; i < ToolCount(); ++i) {
        TTool* tool = ToolAt(i);
        if (tool && !tool->CanFinish()) return false;
    }
    return true;
}

bool TTechnology::EnterZeroActivity() {
    bool all = TTool::EnterZeroActivity();
    // The call stands before "&& all" so that it is made for every tool. The other way round, the
    // first refusal would stop the rest from getting their ZeroActivity flag.
    for (int i = 0; i < ToolCount(); ++i)
        if (TTool* tool = ToolAt(i)) all = tool->EnterZeroActivity() && all;
    return all;
}

void TTechnology::LeaveZeroActivity() {
    TTool::LeaveZeroActivity();
    for (int i = 0; i < ToolCount(); ++i)
        if (TTool* tool = ToolAt(i)) tool->LeaveZeroActivity();
}

void TTechnology::ApplyModel() {
    TTool::ApplyModel();
    // A dynamic technology gets its properties and links but no tools here. Otherwise the building
    // is recursive: CreateToolFromModel calls ApplyModel on each new tool, and a nested technology
    // creates its own tools in turn.
    if (!DynamicTool) CreateToolsFromModel();
}

void TTechnology::CreateToolsFromModel() {
    TToolModel* model = GetSelfModel();
    if (!model || model->GetNoModelTools()) return;
    TOwnerEntity* tools = model->GetModelTools();
    const int n = tools->GetCount();
    for (int i = 0; i < n && i < tools->GetCount(); ++i)
        if (auto* tm = tools->ElementAs<TToolModel>(i)) CreateToolFromModel(tm);
}

void TTechnology::ClearTools() {
    // Has to precede FreeAll, since the values are read from the tools themselves.
    StoreToModel();
    GetTools()->FreeAll();
}

void TTechnology::StoreToModel() {
    TTool::StoreToModel();
    for (int i = 0; i < ToolCount(); ++i)
        if (TTool* tool = ToolAt(i)) tool->StoreToModel();
}

// Receives the code 1 that FinishWork posts. The sender is gone after this call, so nothing later
// may use it through the message.
void TTechnology::HandleCode1(TQuiraMessage*& msg, bool& handled) {
    FreeTool(As<TTool>(msg->GetSender()));
    handled = true;
}

void TTechnology::Publish(TPublisher<TTechnology>& p) {
    p.Prop("ActiveTool", &TTechnology::GetActiveTool, &TTechnology::SetActiveTool).Stored(false);
    p.Write("ToolToAdd", &TTechnology::SetToolToAdd).Stored(false);
    p.Write("NewToolByModel", &TTechnology::SetNewToolByModel).Stored(false);
    p.Write("ToolToFree", &TTechnology::SetToolToFree).Stored(false);
    p.Write("ToolToRemove", &TTechnology::SetToolToRemove).Stored(false);
}

void TSeqTechnology::DoIt() {
    TTool::DoIt();
    // Counts the technology's own children, not its tools. Leaving here keeps ToolCount from
    // creating a tool list in an empty technology.
    if (GetCount() == 0) return;
    const int n = ToolCount();
    // The count is read again on each pass because a tool's DoIt may shorten the list; tools added
    // during the run lie beyond n and are not started.
    for (int i = 0; i < n && i < ToolCount(); ++i) {
        // Lets GetActiveTool name the running tool while its DoIt is at work. The last index stays
        // set after the loop.
        activeIndex_ = i;
        TTool* tool = ToolAt(i);
        if (!tool) continue;
        tool->SetParameters(GetParameters());
        tool->SetInput(GetInput());
        tool->DoIt();
        // The output is taken as soon as DoIt returns, so a tool must have set it by then. If tool
        // 0 turns element 5 into element 9, Output and Input both become 9 and tool 1 starts from
        // 9. The sequence's own Input is thus overwritten, and a tool without output hands on
        // null.
        SetOutput(tool->GetOutput());
        SetInput(GetOutput());
    }
}

TTool* TSelectTechnology::GetElseTool() const { return As<TTool>(ElementOfReference(else_)); }

void TSelectTechnology::SetElseTool(TTool* tool) {
    // Null leaves the present choice in place.
    if (!tool) return;
    else_ = RefOf(tool);
    // The tool is appended to the technology itself and not to its tool list, so ToolCount does
    // not count it there.
    if (IndexOf(tool) < 0) SetNextElement(tool);
}

void TSelectTechnology::DoIt() {
    TTool* chosen = nullptr;
    const int n = ToolCount();
    // With three tools, SelIndex 3 or -1 leads to ElseTool, and so does an entry that is not a
    // tool. If there is no ElseTool either, Output keeps its earlier value.
    if (n > 0 && SelIndex >= 0 && SelIndex < n) chosen = ToolAt(SelIndex);
    if (!chosen) chosen = GetElseTool();
    if (!chosen) return;
    chosen->SetInput(GetInput());
    chosen->DoIt();
    SetOutput(chosen->GetOutput());
}

void TSelectTechnology::Publish(TPublisher<TSelectTechnology>& p) {
    p.Prop("SelIndex", &TSelectTechnology::SelIndex);
    p.Prop("ElseTool", &TSelectTechnology::GetElseTool, &TSelectTechnology::SetElseTool);
}

void RegisterToolClasses() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a nested call returns at once. Below, base classes come
    // before the classes derived from them; new ones should keep to that.
    done = true;
    RegisterModelClasses();
    // Normally registered among the core classes through the message seam.
    if (!FindElementClass("TQuiraMessage")) RegisterElementClass<TQuiraMessage>();
    RegisterElementClass<TProgressMessage>();
    RegisterElementClass<TToolProperties>();
    RegisterElementClass<TTool>();
    RegisterElementClass<TResultTool>();
    RegisterElementClass<TBooleanTool>();
    RegisterElementClass<TTechnology>();
    RegisterElementClass<TSeqTechnology>();
    RegisterElementClass<TSelectTechnology>();
}
