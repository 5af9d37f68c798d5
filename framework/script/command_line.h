#pragma once
// The command interpreter: a tool that runs a line-oriented command language against the object
// model. A statement reads or writes published properties along element paths, keeps typed
// variables, calls built-in operations, registered tools and functions defined in the script,
// and lists values into a result list. Scripts add comments, skipped blocks, flow-control
// keywords and functions (script_flow.cpp).
//
// Every element the interpreter remembers between two steps (the active element, variables,
// operands, loop sources) is kept as a reference number, so that a script freeing an element
// leaves no dangling pointer behind: the reference then reads nil.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/entity.h"
#include "framework/tools/tool.h"
#include "framework/values/type_elements.h"

// An entity whose children stay in ascending order of Name (AnsiCompareText); duplicates are
// allowed. Each element inserted gets NextID as its ID.
class TSortedEntity : public Derive<TSortedEntity, TOwnerEntity> {
public:
    using Derive::Derive;
    int NextID = 0;
    // Inserts by name; nil is ignored. An equal name goes right after one equal child.
    void SetNextElement(TElement* element) override;
    // Binary search; nil when there is none.
    TElement* FindElementByName(const std::string& name) override;
    // Index of an equal child or -1; InsertPos is where a new child belongs (-1: append).
    int SearchName(const std::string& name, int& insertPos);
};

// An element variable: its value is an element, VarClass the declared class.
class TElementVar : public Derive<TElementVar, TPointerElement> {
public:
    using Derive::Derive;
    TClass VarClass = nullptr;
    TTypeElement* Clone() override;
};

// One side of a statement, as parsed.
struct TPropertyInfo {
    bool IsList = false;
    bool IsLiteral = false;
    bool IsVariable = false;
    std::string Text;

    TElement* Element() const;
    void SetElement(TElement* e);
    TTypeElement* Variable() const;
    void SetVariable(TTypeElement* v);
    void Clear();
    // No text, no literal, no variable: the operand stands for its element.
    bool IsBarePath() const { return Text.empty() && !IsLiteral && !IsVariable; }

private:
    std::int32_t element_ = 0, variable_ = 0;
};

enum TFlowInfoType { fi_NULL, fi_IF, fi_FOR, fi_While, fi_Repeat, fi_Function };
const TEnumInfo& EnumInfo(TFlowInfoType);
enum TFlowInfoStatus { fi_IF_RUN, fi_IF_SKIP, fi_ELSE_RUN, fi_ELSE_SKIP, fi_FOR_Break, fi_FOR_Continue, fi_FOR_RUN, fi_Shadow };
const TEnumInfo& EnumInfo(TFlowInfoStatus);

class TCommandLine;

// One entry of the flow stack of a running script.
class TFlowInfo : public Derive<TFlowInfo, TOwnerElement> {
public:
    using Derive::Derive;
    TFlowInfoStatus Status = fi_IF_RUN;
    TFlowInfoType FlowType = fi_NULL;
    int Position = 0;
    int ReturnLine = 0;
    std::string Condition;
    bool InMode = false;

    TEntity* GetSource() const;
    void SetSource(TEntity* e);
    TTypeElement* GetVariable() const;
    void SetVariable(TTypeElement* v);
    TElement* GetTarget() const;
    void SetTarget(TElement* e);
    TCommandLine* GetOwnerFunction() const;
    void SetOwnerFunction(TCommandLine* f);
    bool IsSkipping() const;
    static void Publish(TPublisher<TFlowInfo>& p);

private:
    std::int32_t source_ = 0, variable_ = 0, target_ = 0, ownerFunction_ = 0;
};

class TCommandLine : public Derive<TCommandLine, TTool> {
public:
    TCommandLine();
    explicit TCommandLine(TEnvelopeTag t) : Derive(t) {}
    ~TCommandLine() override;

    void HandleMessage(TQuiraMessage*& msg, bool& handled) override;
    void SetInput(TElement* e) override;
    // Runs Line alone, or the script lines, or the script file. Errors are reported, never raised.
    void DoIt() override;
    std::string ParamName(int index) override;
    // One line in SmartMode.
    virtual void Step();

    // Published properties.
    std::string Line;
    bool LocVar = false;
    bool ByDDE = false;
    bool SmartMode = false;
    int Iteration = -1;
    void SetNextLine(const std::string& line) { Lines.push_back(line); }
    const std::string& GetActualDirectory() const { return actualDirectory_; }
    // Adds a trailing "\" to a Windows path and "/" to any other non-empty one.
    void SetActualDirectory(const std::string& dir);
    const std::string& GetFileName() const { return fileName_; }
    // Also clears Line and the script lines.
    void SetFileName(const std::string& name);
    TOwnerEntity* GetVars();
    // Refused (nothing changes) for an entity that is this interpreter or holds it.
    void SetVars(TOwnerEntity* vars);
    TOwnerEntity* GetLocalVars();
    TOwnerEntity* GetFunctions();
    void SetFunctions(TOwnerEntity* functions);
    TOwnerEntity* GetFlowInfos();
    TOwnerEntity* GetIterationCopies();
    TTypeElement* GetActualVar() const;
    void SetActualVar(TTypeElement* v);
    TCommandLine* GetActualFunction() const;
    void SetActualFunction(TCommandLine* f);
    TFlowInfo* GetLastFlowInfo();
    TCommandLine* GetLastIterationCopy();

    // Fields.
    std::vector<std::string> Lines;
    std::vector<std::string> Results;
    bool OwnsResults = true;
    int LineIndex = 0;
    std::vector<std::string> Arguments;
    bool SkipBlock = false;
    bool AssignActive = false;
    TPropertyInfo Left, Right;
    // The line and its index that ended the last run with an exception (for its report).
    std::string FailedLine;
    int FailedLineIndex = 0;

    TElement* GetActiveElement() const;
    void SetActiveElement(TElement* e);

    // Variables.
    void VytvorPromennou(const std::string& name, TType type, TClass declaredClass);
    bool FindVariable(const std::string& name);
    static TType TypeCodeOf(const std::string& typeName, TClass& declaredClass);

    // Statements and operands.
    void ExecuteStatement();
    void ParseOperand(const std::string& text, TPropertyInfo& info);
    std::string OperandText(TPropertyInfo& info);
    void ListOperandValues(TPropertyInfo& info);
    void ReportError(const std::string& text, int code);
    std::string PositionText() const;
    std::string GetResultText() const;
    // Nil, after a message box, when the registry does not know the class.
    TElement* CreateToolByClassName(const std::string& className, const std::string& name);

    // Scripts.
    void RunLines();
    bool ProcessFlow(int& i);
    bool EvalCondition(const std::string& text);
    bool FindFunction(const std::string& name);
    void NewFunction(const std::string& name);
    void EnterIteration();
    void LeaveIteration();
    std::string FirstWord(int& p) const;
    std::string NextWord(int& p, char& stop) const;

    static void Publish(TPublisher<TCommandLine>& p);

private:
    // Operands.
    void LastSegment(const std::string& token, bool first, TPropertyInfo& info);
    void PathStep(const std::string& segment, bool first, TPropertyInfo& info);
    void Declaration(const std::string& name, const std::string& text, int pos, TPropertyInfo& info);
    void ExpressionOperand(const std::string& text, TPropertyInfo& info);
    // Returns the position to go on from; Done when parsing has finished.
    int Call(const std::string& name, const std::string& text, int parenPos, TPropertyInfo& info, bool& done);
    void RunOperation(const std::string& name, int parenPos, TPropertyInfo& info);
    void CallFunctionOrTool(const std::string& name, TPropertyInfo& info);
    void PassArguments(TTool* callee, const std::vector<std::string>& args, bool isFunction);
    void RunScriptFile(const std::string& fileName, bool share);
    // The caller's variables and functions for a callee; a function is held by those functions.
    void ShareWith(TCommandLine* callee);
    void FreeOperand(TElement* e);
    void AssignActiveElement();
    void AssignValue();
    void AssignTo(TElement* target, TElement* listCopy, bool isElement, const std::string& value);

    // Scripts.
    void RunScript();
    void ReportException(const std::string& message);
    void FlowError(const std::string& message);
    void AddLineTo(TCommandLine* function);
    void AddLineToTop();
    TFlowInfo* Push(TFlowInfoType type);
    void PopTop();
    bool TopSkips();
    void DefineFunction(int p);
    bool DeclareParameters(TCommandLine* function, const std::string& parameters);
    void BeginIf(int p);
    void HandleElse();
    void BeginFor(TFlowInfo* info, int p, int i);
    bool NextForElement(TFlowInfo* info);
    void HandleEnd(int& i);
    void HandleUntil(int& i, int p);
    void HandleBreak(bool isContinue);
    void PostToSelf();

    std::string actualDirectory_, fileName_;
    std::int32_t active_ = 0, vars_ = 0, localVars_ = 0, functions_ = 0, flowInfos_ = 0,
                 iterationCopies_ = 0, actualVar_ = 0, actualFunction_ = 0;
    // Elements made by CREATE that nobody took; freed with the interpreter when still ownerless.
    std::vector<std::int32_t> created_;
};

// Registers TSortedEntity, TElementVar, TFlowInfo and TCommandLine, once.
void RegisterCommandLineClasses();

// The innermost interpreter running now; nil when none runs.
TCommandLine* RunningCommandLine();
