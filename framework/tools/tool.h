#pragma once
// Tools: elements that do one job when asked (DoIt), from Input to Output, with named
// parameters, progress reports, activity flags and configuration from a tool model.
// Technologies are tools made of tools.
#include <cstdint>
#include <string>

#include "framework/core/entity.h"
#include "framework/models/models.h"
#include "framework/world/messages.h"

class TParameters : public Derive<TParameters, TOwnerEntity> {
public:
    using Derive::Derive;
};

// The tool list of a technology; as an envelope it passes messages on to the technology.
class TTools : public Derive<TTools, TEnvelopeEntity> {
public:
    using Derive::Derive;
};

class TToolProperties : public Derive<TToolProperties, TOwnerElement> {
public:
    using Derive::Derive;
};

class TProgressMessage : public Derive<TProgressMessage, TQuiraMessage> {
public:
    using Derive::Derive;
    std::string ProcessName;
    int MinProgress = 0;
    int MaxProgress = 0;
    int Progress = 0;
    static void Publish(TPublisher<TProgressMessage>& p);
};

class TTool : public Derive<TTool, TOwnerEntity> {
public:
    using Derive::Derive;
    ~TTool() override;

    void HandleMessage(TQuiraMessage*& msg, bool& handled) override;

    virtual void SetInput(TElement* e);
    virtual void SetOutput(TElement* e);
    virtual TParameters* GetParameters();
    virtual void SetParameters(TParameters* parameters);
    virtual TElement* GetParameter(const std::string& name);
    virtual void SetParameter(const std::string& name, TElement* element);
    virtual void SetBreakWork(bool value);
    // Sets the run-requested flag; every tool class overrides it with its work.
    virtual void DoIt();
    virtual bool CanFinish() { return true; }
    virtual bool EnterZeroActivity();
    virtual void LeaveZeroActivity();
    virtual void ApplyModel();
    virtual void CreateToolsFromModel() {}
    virtual void ClearTools() {}
    virtual void StoreToModel();
    virtual void HandleCode0(TQuiraMessage*& msg, bool& handled) {}
    virtual void FinishWork();
    virtual void HandleCode1(TQuiraMessage*& msg, bool& handled) {}
    virtual void HandleCode3(TQuiraMessage*& msg, bool& handled) {}
    virtual std::string ParamName(int index) { return {}; }

    TElement* GetInput() const;
    TElement* GetOutput() const;
    void SetNextParameter(TElement* element);
    void AddParameter(TElement* element);
    void FreeParameter(TElement* element);
    void SetPositionalParameter(int index, const std::string& text);
    void ProgressStart(const std::string& processName, int minProgress, int maxProgress);
    void ProgressPosition(int progress);
    void ProgressText(const std::string& text);
    void ProgressEnd();

    TToolModel* GetSelfModel();
    // Frees an earlier model child and appends the new one.
    void SetSelfModel(TToolModel* model);
    void SetHighActivity(bool value);
    bool RunRequested() const { return runRequested_; }

    bool Busy = false;
    bool Idle = false;
    bool ZeroActivity = false;
    bool HighActivity = false;
    bool InProgress = false;
    bool BreakWork = false;
    bool NoProgress = false;
    bool DynamicTool = false;
    bool Client = false;
    int Error = 0;

    static void Publish(TPublisher<TTool>& p);

protected:
    bool runRequested_ = false;
    std::int32_t input_ = 0, output_ = 0;
    std::int32_t parameters_ = 0;
};

class TResultTool : public Derive<TResultTool, TTool> {
public:
    using Derive::Derive;
    std::string Result;
    static void Publish(TPublisher<TResultTool>& p);
};

class TBooleanTool : public Derive<TBooleanTool, TTool> {
public:
    using Derive::Derive;
    bool Result = false;
    static void Publish(TPublisher<TBooleanTool>& p);
};

class TTechnology : public Derive<TTechnology, TTool> {
public:
    using Derive::Derive;
    bool CanFinish() override;
    bool EnterZeroActivity() override;
    void LeaveZeroActivity() override;
    void ApplyModel() override;
    void CreateToolsFromModel() override;
    void ClearTools() override;
    void StoreToModel() override;
    void HandleCode1(TQuiraMessage*& msg, bool& handled) override;

    virtual TTool* GetActiveTool();
    virtual int GetActiveIndex() { return activeIndex_; }
    virtual void SetActiveTool(TTool* tool);
    virtual void SetActiveIndex(int index);
    virtual void SetToolToAdd(TTool* tool);
    virtual TTool* AddTool(TTool* tool);
    // Nil for no model, an unknown class or a class that is not a tool (reported as code 8).
    virtual TTool* CreateToolFromModel(TToolModel* model);
    virtual TTool* NewTool(const std::string& className, const std::string& name);
    virtual TTool* InsertTool(int index, TTool* tool);
    virtual void SetToolToRemove(TTool* tool);
    virtual void FreeTool(TTool* tool);

    TTools* GetTools();
    int ToolCount();
    TTool* ToolAt(int index);
    void SetNewToolByModel(TToolModel* model) { CreateToolFromModel(model); }
    void SetToolToFree(TTool* tool) { FreeTool(tool); }
    static void Publish(TPublisher<TTechnology>& p);

protected:
    int activeIndex_ = 0;
    std::int32_t tools_ = 0;
};

// Runs its tools in order, each on the previous one's output.
class TSeqTechnology : public Derive<TSeqTechnology, TTechnology> {
public:
    using Derive::Derive;
    void DoIt() override;
};

// Runs the tool at SelIndex, or ElseTool when there is none.
class TSelectTechnology : public Derive<TSelectTechnology, TTechnology> {
public:
    using Derive::Derive;
    int SelIndex = 0;
    TTool* GetElseTool() const;
    void SetElseTool(TTool* tool);
    void DoIt() override;
    static void Publish(TPublisher<TSelectTechnology>& p);

private:
    std::int32_t else_ = 0;
};

// Registers the tool classes, once, in their fixed order.
void RegisterToolClasses();
