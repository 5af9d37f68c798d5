#pragma once
// Elements create framework messages (TQuiraMessage, TQuiraTextMessage) and send or post
// them; the message classes and their transport live with the world. They plug in here, so
// the element layer needs none of them. With nothing installed a send answers 0 and a post
// does nothing, which is also what the programs see, since no program delivers them.
#include <string>

#include "framework/core/persistent.h"

class TElement;
class TQuiraMessage;

struct TMessageSeam {
    // A new TQuiraMessage(Code, Sender, Receiver, Data), sent (SendIt) or posted (PostIt).
    int (*Send)(int code, TElement* sender, TElement* receiver, TElement* data) = nullptr;
    int (*Post)(int code, TElement* sender, TElement* receiver, TElement* data) = nullptr;
    // A new TQuiraTextMessage with no Data, posted.
    void (*PostText)(int code, const std::string& text, TElement* sender, TElement* receiver) = nullptr;
    // The message code of a message, for error reports.
    int (*CodeOf)(const TQuiraMessage* msg) = nullptr;
    // Sets a message's Receiver (an envelope hands messages on to its owner).
    void (*SetReceiver)(TQuiraMessage* msg, TElement* receiver) = nullptr;
    // The message class, registered by RegisterCoreClasses in its place among the core
    // classes when it is set before that call.
    TClass MessageClass = nullptr;
};

// The seam in use (program-wide).
TMessageSeam& MessageSeam();
