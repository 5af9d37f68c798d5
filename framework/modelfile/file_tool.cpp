#include "framework/modelfile/file_tool.h"

TFileToolBase::~TFileToolBase() { ProgressEnd(); }

void TFileToolBase::Publish(TPublisher<TFileToolBase>& p) {
    p.Prop("Input", &TFileToolBase::GetInput, &TFileToolBase::SetInput).Stored(false);
    p.Prop("Output", &TFileToolBase::GetOutput, &TFileToolBase::SetOutput).Stored(false);
    p.Prop("NoProgress", &TFileToolBase::NoProgress);
}

// Progress goes out as framework messages; nobody in the programs listens, so the reports
// only keep the user interface alive.
void TFileToolBase::ProgressStart(const std::string&, int, int) {
    if (NoProgress) return;
    InProgress = true;
    ProcessMessages();
}

void TFileToolBase::ProgressPosition(int) {}

void TFileToolBase::ProgressText(const std::string&) {}

void TFileToolBase::ProgressEnd() {
    if (!InProgress) return;
    InProgress = false;
    ProcessMessages();
}

void PostFileWarning(TElement* sender, const std::string& text) { sender->PostTextMessage(8, text, nullptr); }
