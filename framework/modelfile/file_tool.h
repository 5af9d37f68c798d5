#pragma once
// The small tool protocol the model-file writers and readers stand on: Input, Output, DoIt,
// positional parameter names and progress reports.
#include <string>

#include "framework/core/entity.h"

class TFileToolBase : public Derive<TFileToolBase, TOwnerEntity> {
public:
    using Derive::Derive;
    ~TFileToolBase() override;

    TElement* GetInput() const { return input_; }
    virtual void SetInput(TElement* element) { input_ = element; }
    TElement* GetOutput() const { return output_; }
    virtual void SetOutput(TElement* element) { output_ = element; }
    virtual void DoIt() {}
    virtual std::string ParamName(int index) { return {}; }

    bool NoProgress = false;
    bool InProgress = false;
    void ProgressStart(const std::string& processName, int minProgress, int maxProgress);
    void ProgressPosition(int progress);
    void ProgressText(const std::string& text);
    void ProgressEnd();

    static void Publish(TPublisher<TFileToolBase>& p);

private:
    TElement* input_ = nullptr;
    TElement* output_ = nullptr;
};

// Warnings and errors of the writers and readers: text messages with code 8, which end up in
// the warning log.
void PostFileWarning(TElement* sender, const std::string& text);
