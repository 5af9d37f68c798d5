#pragma once
// Framework messages and their transport. Sending is synchronous through the installed
// dispatcher (the world's AppMessage when a program connects it); posting puts the message in a
// queue of our own that the user-interface layer may drain. Nothing connects a dispatcher in
// the programs, so posted messages stay undelivered: the queue owns them and frees them when it
// is drained without a dispatcher or at the end of the run. Code-8 texts (warnings and errors of
// tools, savers and loaders) also go to the warning log, so that a lossy load is never silent.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/element.h"

// The window message that carries framework messages, and its first parameter.
constexpr int kQuiraWindowMessage = 32868;
constexpr int kQuiraMessageParam = 123;

class TQuiraMessage : public Derive<TQuiraMessage, TElement> {
public:
    using Derive::Derive;
    TQuiraMessage();
    TQuiraMessage(int code, TElement* sender, TElement* receiver, TElement* data);
    ~TQuiraMessage() override;

    int Message = 0;
    bool KillData = false;
    // Days since 30 December 1899, the fraction the time of day (local time).
    double Time = 0;

    // References are not owned; they read nil once the element is destroyed.
    TElement* GetSender() const;
    void SetSender(TElement* e);
    TElement* GetReceiver() const;
    void SetReceiver(TElement* e);
    TElement* GetData() const;
    void SetData(TElement* e);

    // N != 0 sets the code first. SendIt delivers synchronously and answers the dispatcher's
    // result (0 without one); PostIt queues the message, which the queue then owns.
    void SetSendIt(int n);
    void SetPostIt(int n);
    int SendResult() const { return sendResult_; }

    static void Publish(TPublisher<TQuiraMessage>& p);

private:
    std::int32_t sender_ = 0, receiver_ = 0, data_ = 0;
    int sendResult_ = 0;
};

class TQuiraTextMessage : public Derive<TQuiraTextMessage, TQuiraMessage> {
public:
    using Derive::Derive;
    std::string Text;
    static void Publish(TPublisher<TQuiraTextMessage>& p);
};

// The current local date and time as a day number.
double NowDateTime();

// A window message as the world's AppMessage sees it.
struct TWindowMessage {
    int Msg = 0;
    int WParam = 0;
    TQuiraMessage* LParam = nullptr;
    int Result = 0;
};

namespace quira_messages {

// Installs the message classes into the element layer (idempotent; also done at start-up).
void Install();

// Synchronous delivery: the dispatcher handles the message and, as AppMessage does, destroys
// it. Without a dispatcher the message stays with its creator and the answer is 0.
using TDispatcher = std::function<void(TWindowMessage&)>;
void SetDispatcher(TDispatcher dispatcher);
bool HasDispatcher();
// Returns the window-message result; Consumed tells whether the dispatcher took the message.
int Send(TQuiraMessage* msg, bool& consumed);

// The queue of posted messages. Post takes ownership of the message.
void Post(TQuiraMessage* msg);
std::size_t PendingCount();
// Hands every queued message, first in first out, to the dispatcher (which destroys it), or
// frees it undelivered when there is none. Messages destroyed meanwhile are skipped.
void Drain();
// Frees every queued message undelivered.
void Clear();

}  // namespace quira_messages

// One warning: a code-8 text message.
struct TWarning {
    int Code = 8;
    std::string Text;
    std::string SenderName;   // the sender's GetName, '' without one
    std::string SenderClass;  // the sender's class name, '' without one
};

// Every code-8 text posted during the run, in order. Each one is also written to standard error
// as "Warning: <text>" unless echo is turned off (tests do).
class TWarningLog {
public:
    void Add(TWarning w);
    const std::vector<TWarning>& Entries() const { return entries_; }
    std::vector<std::string> Texts() const;
    std::size_t Count() const { return entries_.size(); }
    bool Contains(const std::string& text) const;
    void Clear() { entries_.clear(); }
    bool EchoToStandardError = true;
    // Called with each new warning (after it is recorded); empty for none.
    std::function<void(const TWarning&)> OnWarning;

private:
    std::vector<TWarning> entries_;
};

TWarningLog& WarningLog();

// Silences the echo for its lifetime and gives the warnings recorded meanwhile.
class TWarningCapture {
public:
    TWarningCapture();
    ~TWarningCapture();
    TWarningCapture(const TWarningCapture&) = delete;
    TWarningCapture& operator=(const TWarningCapture&) = delete;
    std::vector<std::string> Texts() const;
    bool Contains(const std::string& text) const;

private:
    bool echo_ = true;
    std::size_t start_ = 0;
};
