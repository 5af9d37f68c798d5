/*
 * Installs a sink that appends to a vector and puts the previous sink back on destruction, so
 * nested recorders must end in reverse order.
 */
#pragma once
// Records the messages the formulas show while it lives.
#include <string>
#include <vector>

#include "code_tables/formula_support.h"

class MessageRecorder {
public:
    MessageRecorder()
        : previous_(code_tables::SetMessageSink([this](const std::string& m) { messages.push_back(m); })) {}
    ~MessageRecorder() { code_tables::SetMessageSink(std::move(previous_)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Declared before previous_, so it exists before the sink that fills it is installed.
    std::vector<std::string> messages;

private:
    code_tables::MessageSink previous_;
};
