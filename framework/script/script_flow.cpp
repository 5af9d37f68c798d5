// Running scripts: loading, the two run modes, comments and skipped blocks, flow-control
// keywords with their stack, and script functions with their recursion levels.
#include <exception>
#include <memory>
#include <set>
#include <vector>

#include "framework/expr/expression_creator.h"
#include "framework/registry/class_registry.h"
#include "framework/script/command_line.h"
#include "framework/script/run_state.h"
#include "framework/util/text_utils.h"
#include "framework/world/world.h"
#include "platform/ui/service/ui_service.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

using script_detail::ElementOf;
using script_detail::RefOf;

namespace {

// Running interpreters of this thread, innermost last. They are kept as reference numbers, so one
// destroyed during its own run reads as nil here instead of dangling.
thread_local std::vector<std::int32_t> g_running;
thread_local int g_nesting = 0;

// NUL counts as blank, like tab and space, so NULs around a word are skipped by FirstWord and
// NextWord.
bool IsBlank(char c) { return c == '\0' || c == '\t' || c == ' '; }

const char* const kNoLoop = "Chyba Syntaxe, chybí [FOR,WHILE,REPEAT] ";

}  // namespace

namespace script_detail {

TRunScope::TRunScope(TCommandLine* running) { g_running.push_back(RefOf(running)); }
// Removes the last entry without looking at which interpreter it is, so scopes must end in the
// reverse order of their creation, as local variables do.
TRunScope::~TRunScope() { g_running.pop_back(); }

TNestingGuard::TNestingGuard(const std::string& name) {
    // Throws before counting. A constructor that throws gets no destructor call, so counting first
    // would leave the level raised for good. With a limit of 256 the 256th live guard is accepted
    // and the 257th raises.
    if (g_nesting >= kMaxNesting) throw rtl::Exception("Příliš hluboké vnoření: " + name);
    ++g_nesting;
}
TNestingGuard::~TNestingGuard() { --g_nesting; }

// Zero stands for no element, matching what RefOf returns for nil. An object that is not a
// TElement also gives nil.
TElement* ElementOf(std::int32_t ref) { return ref ? As<TElement>(ObjectOfReferenceNumber(ref)) : nullptr; }
std::int32_t RefOf(const TPersistent* obj) { return obj ? ReferenceNumberOf(obj) : 0; }

bool IsSelfOrOwner(TElement* element, TElement* candidate) {
    // Walks upwards with an explicit list because an element can have several owners. Elements
    // already seen are passed over, which is what ends an owners cycle. The element itself is
    // compared first, and a nil element matches nothing.
    std::set<TElement*> seen;
    std::vector<TElement*> todo{element};
    while (!todo.empty()) {
        TElement* e = todo.back();
        todo.pop_back();
        if (!e || !seen.insert(e).second) continue;
        if (e == candidate) return true;
        for (int i = 0; i < e->GetOwnersCount(); ++i) todo.push_back(e->GetOwner(i));
    }
    return false;
}

bool HoldsRunningInterpreter(TElement* element) {
    if (!element) return false;
    // The search starts at each running interpreter and climbs to its owners, looking for the
    // element. An interpreter already destroyed resolves to nil and cannot match.
    for (std::int32_t ref : g_running)
        if (IsSelfOrOwner(ElementOf(ref), element)) return true;
    return false;
}

}  // namespace script_detail

TCommandLine* RunningCommandLine() {
    // Goes from the innermost run outwards and passes over interpreters that no longer exist.
    for (auto it = g_running.rbegin(); it != g_running.rend(); ++it)
        if (auto* c = As<TCommandLine>(ElementOf(*it))) return c;
    return nullptr;
}

// TFlowInfo ------------------------------------------------------------------------------------

const TEnumInfo& EnumInfo(TFlowInfoType) {
    // The names are matched by position, so their order must follow the enum declaration in the
    // header. The same holds for the status names below.
    static const TEnumInfo info("TFlowInfoType", {"fi_NULL", "fi_IF", "fi_FOR", "fi_While", "fi_Repeat", "fi_Function"});
    return info;
}

const TEnumInfo& EnumInfo(TFlowInfoStatus) {
    static const TEnumInfo info("TFlowInfoStatus", {"fi_IF_RUN", "fi_IF_SKIP", "fi_ELSE_RUN", "fi_ELSE_SKIP",
                                                     "fi_FOR_Break", "fi_FOR_Continue", "fi_FOR_RUN", "fi_Shadow"});
    return info;
}

// The getters resolve the reference at each call, so a result can turn nil between two passes of a
// loop when the script frees the element. Callers have to test it each time.
TEntity* TFlowInfo::GetSource() const { return As<TEntity>(ElementOf(source_)); }
void TFlowInfo::SetSource(TEntity* e) { source_ = RefOf(e); }
TTypeElement* TFlowInfo::GetVariable() const { return As<TTypeElement>(ElementOf(variable_)); }
void TFlowInfo::SetVariable(TTypeElement* v) { variable_ = RefOf(v); }
TElement* TFlowInfo::GetTarget() const { return ElementOf(target_); }
void TFlowInfo::SetTarget(TElement* e) { target_ = RefOf(e); }
TCommandLine* TFlowInfo::GetOwnerFunction() const { return As<TCommandLine>(ElementOf(ownerFunction_)); }
void TFlowInfo::SetOwnerFunction(TCommandLine* f) { ownerFunction_ = RefOf(f); }

bool TFlowInfo::IsSkipping() const {
    if (Status == fi_Shadow) return true;
    switch (FlowType) {
        case fi_FOR:
        case fi_While:
        // After CONTINUE the rest of the body is skipped only up to END or UNTIL, which sets
        // fi_FOR_RUN again. BREAK uses fi_Shadow instead and is caught by the test above.
        case fi_Repeat: return Status == fi_FOR_Continue;
        case fi_IF: return Status == fi_IF_SKIP || Status == fi_ELSE_SKIP;
        default: return false;
    }
}

void TFlowInfo::Publish(TPublisher<TFlowInfo>& p) {
    p.Unit("CommandLine");
    p.Prop("FlowType", &TFlowInfo::FlowType);
    p.Prop("Status", &TFlowInfo::Status);
}

// Runs ------------------------------------------------------------------------------------------

void TCommandLine::DoIt() {
    script_detail::TRunScope running(this);
    LineIndex = 0;
    // Remembered before the run because RunLines overwrites Line, and the handler below must still
    // know which kind of run failed.
    const bool single = !Line.empty();
    try {
        if (single)
            ExecuteStatement();
        else
            RunScript();
    } catch (const std::exception& e) {
        // Must come before the clearing below, since the report is built from Line and LineIndex.
        // A failed single statement stays in Line.
        ReportException(e.what());
        // The failing line is kept for its report only, so that the next run starts afresh.
        if (!single) {
            FailedLine = Line;
            FailedLineIndex = LineIndex;
            Line.clear();
            LineIndex = 0;
        }
    }
}

void TCommandLine::RunScript() {
    // Lines already present win over the file. Lines loaded from the file stay here, so a later
    // run uses them without reading the file again until they are cleared.
    if (!Lines.empty()) {
        RunLines();
        return;
    }
    if (fileName_.empty()) return;
    const std::string file = actualDirectory_ + fileName_;
    std::vector<std::string> lines;
    if (!LoadTextLines(file, lines)) {
        ReportError("Skriptový soubor " + file + " nenalezen !", 1);
        return;
    }
    Lines = std::move(lines);
    RunLines();
}

void TCommandLine::ReportException(const std::string& message) {
    ReportError("Soubor " + fileName_ + ", řádek.č." + rtl::IntToStr(LineIndex + 1) + ":\r\n\"" + Line + "\"\r\r\nChyba: " + message, 2);
}

void TCommandLine::RunLines() {
    // In SmartMode nothing runs yet: the call posts a message and returns, and each Step runs one
    // line and posts the next message. Busy stays true until Step reaches the end. Step hands its
    // lines straight to ExecuteStatement, without ProcessFlow.
    if (SmartMode) {
        Busy = true;
        LineIndex = 0;
        PostToSelf();
        return;
    }
    // A run that ended inside a block, by EXIT or an exception, leaves its entries behind. A
    // leftover skipping entry would make this run skip its lines.
    GetFlowInfos()->FreeAll();
    int i = 0;
    // The lines may change while they run (NextLine, FileName), so they are read afresh.
    while (i < static_cast<int>(Lines.size())) {
        // LineIndex stays on the current line for error reports, while ProcessFlow moves i on to
        // the line to run next.
        LineIndex = i;
        Line = Lines[static_cast<std::size_t>(i)];
        if (Line.empty()) {
            ++i;
            continue;
        }
        // ProcessFlow has already advanced i, so only the empty-line branch above does it by hand.
        // It returns true just for lines that are plain statements.
        if (ProcessFlow(i)) ExecuteStatement();
        if (BreakWork) {
            // Reset here so that the stop request ends this run only and does not cut short the
            // next one.
            BreakWork = false;
            break;
        }
        ui::ProcessMessages();
    }
    LineIndex = 0;
    // A line left here would make the next DoIt run it as a single statement instead of the
    // script.
    Line.clear();
}

void TCommandLine::Step() {
    script_detail::TRunScope running(this);
    const int count = static_cast<int>(Lines.size());
    while (LineIndex >= 0 && LineIndex < count && Lines[static_cast<std::size_t>(LineIndex)].empty()) ++LineIndex;
    // The end of a SmartMode run, also reached after an error. State is reset so that the script
    // can start again, and message 3 is posted to the main tool.
    if (LineIndex < 0 || LineIndex >= count) {
        LineIndex = 0;
        Line.clear();
        Busy = false;
        PostMessageTo(3, World() ? World()->GetMainTool() : nullptr, nullptr);
        return;
    }
    Line = Lines[static_cast<std::size_t>(LineIndex)];
    try {
        ExecuteStatement();
    } catch (const std::exception& e) {
        ReportException(e.what());
        // Moves past the end so that the next Step finishes the run in the usual way and clears
        // Busy. With five lines and an error at index 2, LineIndex becomes 5, then 6, and the next
        // Step stops.
        LineIndex = count;
    }
    ++LineIndex;
    // Posting instead of looping lets other messages be handled between two lines. LineIndex
    // carries the position over to the next Step.
    PostToSelf();
}

void TCommandLine::PostToSelf() { PostMessageTo(23, this, nullptr); }

void TCommandLine::HandleMessage(TQuiraMessage*& msg, bool& handled) {
    TTool::HandleMessage(msg, handled);
    // The base class sees the message first. It receives the pointer by reference, so the pointer
    // is tested again before use.
    if (!handled && msg && msg->Message == 23) Step();
}

bool TCommandLine::EvalCondition(const std::string& text) {
    TCondCreator creator;
    creator.Command = text;
    creator.SetLocalVars(GetLocalVars());
    creator.SetVars(GetVars());
    try {
        creator.DoIt();
    } catch (...) {
        // The output built before the failure is deleted here and detached from the creator, then
        // the exception goes on to the caller.
        delete As<TCondition>(creator.GetOutput());
        creator.SetOutput(nullptr);
        throw;
    }
    std::unique_ptr<TCondition> condition(As<TCondition>(creator.GetOutput()));
    creator.SetOutput(nullptr);
    // Text that yields no condition counts as false: IF skips to ELSE, WHILE does not enter its
    // body, and UNTIL repeats the loop.
    if (!condition) return false;
    condition->SetContextItem(0, GetActiveElement());
    return condition->IsTrue();
}

// Words of keyword lines -----------------------------------------------------------------------

std::string TCommandLine::FirstWord(int& p) const {
    std::size_t i = 0;
    while (i < Line.size() && IsBlank(Line[i])) ++i;
    const std::size_t start = i;
    while (i < Line.size() && !IsBlank(Line[i]) && Line[i] != '.') ++i;
    // The position is 1-based and names the character that ended the word. For "IF a" it is 3, the
    // blank, so Line.substr(p - 1) gives the rest of the line.
    p = static_cast<int>(i) + 1;
    return Line.substr(start, i - start);
}

std::string TCommandLine::NextWord(int& p, char& stop) const {
    std::size_t i = p > 0 ? static_cast<std::size_t>(p - 1) : 0;
    while (i < Line.size() && IsBlank(Line[i])) ++i;
    const std::size_t start = i;
    while (i < Line.size() && !IsBlank(Line[i]) && Line[i] != '(' && Line[i] != '.' && Line[i] != '=') ++i;
    stop = i < Line.size() ? Line[i] : '\0';
    // The stopping character is not consumed, so the next call starts on it. In "FOR x IN list"
    // FirstWord leaves p at 4, reading "x" moves it to 6 and reading "IN" to 9, so the rest is "
    // list".
    p = static_cast<int>(i) + 1;
    return start < Line.size() ? Line.substr(start, i - start) : std::string();
}

// The flow stack ---------------------------------------------------------------------------------

TFlowInfo* TCommandLine::GetLastFlowInfo() {
    TOwnerEntity* flows = GetFlowInfos();
    return flows->GetCount() > 0 ? As<TFlowInfo>(flows->GetElement(flows->GetLastIndex())) : nullptr;
}

bool TCommandLine::TopSkips() {
    TFlowInfo* top = GetLastFlowInfo();
    // Looking at the top alone is enough: a block opened under a skipping entry is pushed as a
    // shadow, and HandleBreak marks the entries above the loop.
    return top && top->IsSkipping();
}

void TCommandLine::PopTop() {
    TOwnerEntity* flows = GetFlowInfos();
    // The entry is freed, so a pointer obtained from GetLastFlowInfo must not be used after this
    // call.
    if (flows->GetCount() > 0) flows->FreeElementAt(flows->GetLastIndex());
}

void TCommandLine::AddLineTo(TCommandLine* function) {
    // Skipped lines outside a function body have no owner function and are simply dropped. Line no
    // longer contains its comment at this point.
    if (function) function->Lines.push_back(Line);
}

void TCommandLine::AddLineToTop() {
    if (TFlowInfo* top = GetLastFlowInfo()) AddLineTo(top->GetOwnerFunction());
}

// A new entry of the type; nil when it is a shadow entry because the previous top skips.
TFlowInfo* TCommandLine::Push(TFlowInfoType type) {
    // Has to be read before the new entry is added, because the new entry then becomes the last
    // one.
    TFlowInfo* previous = GetLastFlowInfo();
    const bool shadow = previous && previous->IsSkipping();
    auto* info = new TFlowInfo();
    info->FlowType = type;
    GetFlowInfos()->SetNextElement(info);
    if (!shadow) return info;
    info->Status = fi_Shadow;
    // The shadow inherits the function being defined, so lines in nested blocks still reach its
    // body. The opening line is stored here, and the matching END or UNTIL stores itself when it
    // pops the entry.
    info->SetOwnerFunction(previous->GetOwnerFunction());
    AddLineTo(previous->GetOwnerFunction());
    return nullptr;
}

void TCommandLine::FlowError(const std::string& message) {
    ReportError(message + PositionText(), 0);
    // Nothing is thrown: RunLines stops after the current line, so callers must return by
    // themselves.
    BreakWork = true;
}

bool TCommandLine::ProcessFlow(int& i) {
    // Advanced before the keywords are handled so that END and UNTIL can overwrite it with a jump.
    // ReturnLine is taken from this value too: a WHILE at index 4 stores 5, the first line of its
    // body.
    ++i;
    if (const auto c = Line.find("//"); c != std::string::npos) {
        if (c == 0) return false;
        // Only the working copy is cut. Lines keeps the full text, so each pass of a loop strips
        // the comment again.
        Line.erase(c);
    }
    int p = 1;
    const std::string word = FirstWord(p);
    if (word.empty() || word[0] == ';') return false;
    if (word[0] == '*') SkipBlock = !SkipBlock;
    // Tested before the keywords, so FUNCTION, IF or END inside a skipped block leave the flow
    // stack alone and are not stored in a function.
    if (SkipBlock) return false;
    const std::string key = rtl::UpperCase(word);
    if (key == "FUNCTION") {
        DefineFunction(p);
    } else if (key == "IF") {
        BeginIf(p);
    } else if (key == "ELSE") {
        HandleElse();
    } else if (key == "FOR") {
        // Under a skipping block Push returns nil and the loop head is not evaluated. It may refer
        // to variables that the skipped lines would have created.
        if (TFlowInfo* info = Push(fi_FOR)) BeginFor(info, p, i);
    } else if (key == "WHILE") {
        if (TFlowInfo* info = Push(fi_While)) {
            // Kept as text because HandleEnd evaluates it afresh before each further pass.
            info->Condition = Line.substr(static_cast<std::size_t>(p - 1));
            if (EvalCondition(info->Condition)) {
                info->Status = fi_FOR_RUN;
                info->ReturnLine = i;
            } else {
                // The entry stays on the stack as a shadow, so the body is skipped and the
                // matching END has something to pop.
                info->Status = fi_Shadow;
            }
        }
    } else if (key == "REPEAT") {
        // The condition stands at UNTIL, so the body is entered without any test.
        if (TFlowInfo* info = Push(fi_Repeat)) {
            info->Status = fi_FOR_RUN;
            info->ReturnLine = i;
        }
    } else if (key == "END") {
        HandleEnd(i);
    } else if (key == "UNTIL") {
        HandleUntil(i, p);
    } else if (key == "EXIT") {
        if (TopSkips())
            AddLineToTop();
        else
            BreakWork = true;
    } else if (key == "BREAK" || key == "CONTINUE") {
        HandleBreak(key == "CONTINUE");
    } else {
        // A statement under a skipping entry is not run. It is stored when a function is being
        // defined and dropped otherwise.
        if (!TopSkips()) return true;
        AddLineToTop();
    }
    return false;
}

// Keywords ---------------------------------------------------------------------------------------

void TCommandLine::DefineFunction(int p) {
    char stop = '\0';
    const std::string name = NextWord(p, stop);
    // On success this also changes the actual function to the one found.
    if (FindFunction(name)) {
        FlowError("Duplikované jméno funkce ");
        return;
    }
    NewFunction(name);
    TCommandLine* function = GetActualFunction();
    const auto open = Line.find('('), close = Line.find(')');
    // The parentheses are required even without parameters. Testing their order keeps the length
    // below from going negative: "FUNCTION f(a;b)" has them at 10 and 14, which gives three
    // characters from 11, "a;b".
    if (open == std::string::npos || close == std::string::npos || close < open) {
        FlowError("Function Závorky - Chybí nebo špatné pořadí ");
        return;
    }
    if (!DeclareParameters(function, Line.substr(open + 1, close - open - 1))) return;
    // Created directly instead of through Push, since the entry must point to the new function.
    // Being a shadow from the start, it makes the following lines go into the function's Lines
    // instead of running, up to its own END.
    auto* info = new TFlowInfo();
    info->FlowType = fi_Function;
    info->Status = fi_Shadow;
    info->SetOwnerFunction(function);
    GetFlowInfos()->SetNextElement(info);
}

// False when an error ended the line.
bool TCommandLine::DeclareParameters(TCommandLine* function, const std::string& parameters) {
    int pos = 1;
    char delimiter = '\0';
    for (;;) {
        const std::string parameter = NextTokenTrim(parameters, TCharSet(",;"), pos, delimiter);
        // An empty list declares nothing, and an empty item ends the list early.
        if (parameter.empty()) return true;
        std::string name, type;
        if (SplitAtChar(parameter, ':', name, type)) {
            TClass cls = nullptr;
            const TType code = TypeCodeOf(type, cls);
            if (code == _Other) {
                FlowError("Proměnná - neznámý typ: " + type + " ");
                return false;
            }
            if (function->FindVariable(name)) {
                // Relies on FindVariable having made the variable it found the actual one. A
                // repeated name with the same type is accepted and reuses that variable.
                if (function->GetActualVar()->GetTyp() != code) {
                    ReportError("Proměnná - redeklarace jiného typu: " + parameter, 0);
                    BreakWork = true;
                    return false;
                }
            } else {
                function->VytvorPromennou(name, code, cls);
            }
        }
        if (delimiter == '\0') return true;
    }
}

void TCommandLine::BeginIf(int p) {
    // The position is found in an upper-case copy but applied to Line, so both must have the same
    // length. "IF a=1 THEN" has from = 2 and then = 7, which gives " a=1 ".
    const auto then = rtl::UpperCase(Line).find("THEN");
    if (then == std::string::npos) {
        FlowError("Chyba Syntaxe, chybí THEN");
        return;
    }
    TFlowInfo* info = Push(fi_IF);
    if (!info) return;
    const std::size_t from = static_cast<std::size_t>(p - 1);
    // Without the comparison, a THEN found before the end of the keyword would make the unsigned
    // length wrap around.
    const std::string condition = then > from ? Line.substr(from, then - from) : std::string();
    info->Status = EvalCondition(condition) ? fi_IF_RUN : fi_IF_SKIP;
}

void TCommandLine::HandleElse() {
    TFlowInfo* top = GetLastFlowInfo();
    if (!top || top->FlowType != fi_IF) {
        FlowError("Chyba Syntaxe, chybí IF");
        return;
    }
    if (top->Status == fi_IF_RUN) {
        top->Status = fi_ELSE_SKIP;
    } else if (top->Status == fi_IF_SKIP) {
        top->Status = fi_ELSE_RUN;
    } else {
        // Reached for an IF that is itself skipped, or by a second ELSE. Everything up to END is
        // then skipped, and inside a function definition the ELSE is stored with the body.
        top->Status = fi_Shadow;
        AddLineTo(top->GetOwnerFunction());
    }
}

void TCommandLine::BeginFor(TFlowInfo* info, int p, int i) {
    char stop = '\0';
    const std::string name = NextWord(p, stop);
    if (name.empty()) return FlowError("Cyklus FOR, chybí proměnná");
    const std::string mode = rtl::UpperCase(NextWord(p, stop));
    // The length alone sets the direction, and the next test then rejects any word other than IN
    // and OUT.
    info->InMode = mode.size() == 2;
    if (!((mode.size() == 2 && mode == "IN") || (mode.size() == 3 && mode == "OUT")))
        return FlowError("Cyklus FOR, chybí IN|OUT");
    const std::string sourceText =
        rtl::TrimSpacesAndNuls(p - 1 < static_cast<int>(Line.size()) ? Line.substr(static_cast<std::size_t>(p - 1)) : std::string());
    TPropertyInfo source;
    ParseOperand(sourceText, source);
    TElement* element = source.Element();
    // An operand with text is read as a reference number: a value of "57" selects the element with
    // reference 57. Without text the operand's own element is used.
    if (!source.Text.empty()) element = As<TElement>(ObjectOfReferenceNumber(StrToIntVal(OperandText(source))));
    // IN walks children and so needs an entity, while OUT walks owners and accepts any element.
    if (info->InMode ? !As<TEntity>(element) : !element) {
        ReportError("Cyklus FOR,\"" + sourceText + "\"" + (info->InMode ? " není entita " : " not Assigned ") + PositionText(), 0);
        // Unlike FlowError this does not end the script: the loop is skipped and the run continues
        // after its END.
        info->Status = fi_Shadow;
        return;
    }
    if (FindVariable(name)) {
        if (GetActualVar()->GetTyp() != _Pointer) {
            ReportError("Cyklus FOR, redeklarace proměnné \"" + name + "\" jiného typu [" + GetActualVar()->GetTypeAsString() +
                            "] " + PositionText(),
                        0);
            info->Status = fi_Shadow;
            return;
        }
    } else {
        // A missing loop variable is created as a pointer to any TElement. An existing one is
        // reused if it is a pointer, and it keeps its last value after the loop.
        VytvorPromennou(name, _Pointer, ClassOf<TElement>());
    }
    TTypeElement* variable = GetActualVar();
    info->SetVariable(variable);
    info->Position = 0;
    if (info->InMode) {
        auto* entity = As<TEntity>(element);
        info->SetSource(entity);
        if (entity->GetCount() == 0) {
            info->Status = fi_Shadow;
            return;
        }
        // The first element is set here, and END sets the later ones through NextForElement.
        variable->SetAsPointer(entity->GetElement(0));
    } else {
        info->SetTarget(element);
        if (element->GetOwnersCount() == 0) {
            info->Status = fi_Shadow;
            return;
        }
        variable->SetAsPointer(element->GetOwner(0));
    }
    info->Status = fi_FOR_RUN;
    info->ReturnLine = i;
}

// True when the loop goes on with the next element (looked up afresh).
bool TCommandLine::NextForElement(TFlowInfo* info) {
    // Ends the skipping that CONTINUE started, before the next pass begins.
    info->Status = fi_FOR_RUN;
    ++info->Position;
    TTypeElement* variable = info->GetVariable();
    TElement* next = nullptr;
    if (info->InMode) {
        TEntity* source = info->GetSource();
        // A source freed by the body reads nil and ends the loop. The last index is read anew each
        // time: with three children, positions 1 and 2 go on and 3 ends it.
        if (!source || info->Position > source->GetLastIndex()) return false;
        next = source->GetElement(info->Position);
    } else {
        TElement* target = info->GetTarget();
        if (!target || info->Position >= target->GetOwnersCount()) return false;
        next = target->GetOwner(info->Position);
    }
    // The script may have freed the variable; the loop then goes on without setting it.
    if (variable) variable->SetAsPointer(next);
    return true;
}

void TCommandLine::HandleEnd(int& i) {
    TFlowInfo* top = GetLastFlowInfo();
    if (!top) return FlowError("Chyba Syntaxe, chybí [IF,FOR,WHILE,Function] ");
    if (top->Status == fi_Shadow) {
        // The END of a nested block belongs to the function body and is stored. The function's own
        // END only closes the definition.
        if (top->FlowType != fi_Function) AddLineTo(top->GetOwnerFunction());
        PopTop();
        return;
    }
    switch (top->FlowType) {
        case fi_IF: PopTop(); break;
        case fi_FOR:
            if (NextForElement(top))
                i = top->ReturnLine;
            else
                PopTop();
            break;
        case fi_While: {
            top->Status = fi_FOR_RUN;
            // Evaluating the condition could free this entry, so the jump target is copied first
            // and the entry is looked up again by reference. Popping without that check could
            // remove a different entry.
            const std::int32_t ref = RefOf(top);
            const int returnLine = top->ReturnLine;
            if (EvalCondition(top->Condition))
                i = returnLine;
            else if (ElementOf(ref))
                PopTop();
            break;
        }
        default: break;
    }
}

void TCommandLine::HandleUntil(int& i, int p) {
    TFlowInfo* top = GetLastFlowInfo();
    if (!top || top->FlowType != fi_Repeat) return FlowError("Chyba Syntaxe, chybí REPEAT ");
    if (top->Status == fi_Shadow) {
        AddLineTo(top->GetOwnerFunction());
        PopTop();
        return;
    }
    top->Status = fi_FOR_RUN;
    const int returnLine = top->ReturnLine;
    // The opposite of WHILE: a true condition ends the loop, a false one jumps to the line after
    // REPEAT.
    if (EvalCondition(Line.substr(static_cast<std::size_t>(p - 1))))
        PopTop();
    else
        i = returnLine;
}

void TCommandLine::HandleBreak(bool isContinue) {
    TOwnerEntity* flows = GetFlowInfos();
    if (flows->GetCount() == 0) return FlowError(kNoLoop);
    if (TopSkips()) return AddLineToTop();
    for (int k = flows->GetLastIndex(); k >= 0; --k) {
        auto* info = As<TFlowInfo>(flows->GetElement(k));
        if (!info) continue;
        const bool loop = info->FlowType == fi_FOR || info->FlowType == fi_While || info->FlowType == fi_Repeat;
        // Entries between the top and the nearest loop become shadows, so their remaining lines
        // are skipped and their END pops them. With FOR and IF on the stack, CONTINUE shadows the
        // IF and lets the END of FOR take the next element; BREAK shadows both, so that END pops
        // the loop.
        info->Status = loop && isContinue ? fi_FOR_Continue : fi_Shadow;
        if (loop) return;
    }
    FlowError(kNoLoop);
}

// Functions --------------------------------------------------------------------------------------

bool TCommandLine::FindFunction(const std::string& name) {
    auto* function = As<TCommandLine>(GetFunctions()->FindElementByName(name));
    if (!function) return false;
    // A failed search leaves the actual function unchanged.
    SetActualFunction(function);
    return true;
}

void TCommandLine::NewFunction(const std::string& name) {
    auto* function = new TCommandLine();
    // Named before insertion, because an owner that sorts by name, as TSortedEntity does, needs
    // the name to place it.
    function->SetName(name);
    function->LocVar = true;
    GetFunctions()->SetNextElement(function);
    SetActualFunction(function);
}

void TCommandLine::EnterIteration() {
    ++Iteration;
    // Iteration starts at -1, so the first call brings it to 0 and runs on the function itself.
    // Only recursive calls get a copy, giving each level its own local variables.
    if (Iteration <= 0) return;
    auto* copy = new TCommandLine();
    copy->SetName(GetName());
    copy->Lines = Lines;
    copy->LocVar = LocVar;
    TOwnerEntity* locals = GetLocalVars();
    for (int k = 0; k < locals->GetCount(); ++k) {
        auto* local = As<TTypeElement>(locals->GetElement(k));
        TElement* clone = local ? local->Clone() : nullptr;
        // CloneElement is the fallback for variables whose own Clone returns nil.
        if (!clone && local) clone = CloneElement(local);
        if (clone) copy->GetLocalVars()->SetNextElement(clone);
    }
    GetIterationCopies()->SetNextElement(copy);
}

TCommandLine* TCommandLine::GetLastIterationCopy() {
    if (Iteration <= 0) return this;
    TOwnerEntity* copies = GetIterationCopies();
    // Level 1 uses copy 0 and level 2 uses copy 1. If the copy is missing, the function itself
    // serves.
    auto* copy = Iteration - 1 < copies->GetCount() ? As<TCommandLine>(copies->GetElement(Iteration - 1)) : nullptr;
    return copy ? copy : this;
}

void TCommandLine::LeaveIteration() {
    --Iteration;
    TOwnerEntity* copies = GetIterationCopies();
    // Must be paired with EnterIteration. Leaving level 2 frees copy 1, so pointers to that copy
    // end here; leaving level 0 finds no copy to free.
    if (copies->GetCount() > 0) copies->FreeElementAt(copies->GetLastIndex());
}
