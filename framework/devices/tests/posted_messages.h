#pragma once
// The framework messages posted so far, taken off the queue, for tests of what a run posts.
#include <string>
#include <vector>

#include "framework/world/messages.h"

struct TPosted {
    int code = 0;
    std::string text;  // of a text message, else ''
};

inline std::vector<TPosted> DrainPosted() {
    std::vector<TPosted> out;
    quira_messages::SetDispatcher([&out](TWindowMessage& m) {
        auto* t = As<TQuiraTextMessage>(m.LParam);
        out.push_back({m.LParam->Message, t ? t->Text : std::string()});
        delete m.LParam;
    });
    quira_messages::Drain();
    quira_messages::SetDispatcher(nullptr);
    return out;
}
