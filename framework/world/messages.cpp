/*
 * Carries framework messages either straight to one installed dispatcher or through a first-in
 * first-out queue, and keeps the log of code-8 texts. The element layer gets here through function
 * pointers that Install puts into the message seam; these build the message and pass it to Send or
 * Post. Both record a warning first, then Send runs the dispatcher at once while Post stores a
 * reference number for Drain or Clear. Dispatcher and queue live in one shared static object, so a
 * change of dispatcher also affects messages already queued.
 */
#include "framework/world/messages.h"

#include <ctime>
#include <deque>
#include <iostream>

#include "framework/core/entity.h"
#include "framework/core/message_seam.h"
#include "platform/rtl/date_time.h"

namespace {

// Number 0 stands for no element. A number whose object is gone gives null as well, so callers
// need one null test for both cases.
TElement* Resolve(std::int32_t ref) { return ref ? As<TElement>(ObjectOfReferenceNumber(ref)) : nullptr; }
std::int32_t RefOf(TElement* e) { return e ? ReferenceNumberOf(e) : 0; }

struct TTransport {
    quira_messages::TDispatcher dispatcher;
    // Reference numbers, so that a message destroyed by someone else is skipped, not freed twice.
    std::deque<std::int32_t> queue;
    // The body runs before the members are destroyed, so the queue is still usable while the
    // leftover messages are freed.
    ~TTransport() { Clear(); }
    // The number leaves the queue before its message is deleted, and the loop tests the queue
    // afresh, so a message posted by a destructor is freed in the same run.
    void Clear() {
        while (!queue.empty()) {
            std::int32_t ref = queue.front();
            queue.pop_front();
            // Only messages are queued; a number of a destroyed one resolves to nil.
            delete static_cast<TQuiraMessage*>(ObjectOfReferenceNumber(ref));
        }
    }
};

TTransport& Transport() {
    // Built on the first call, so a post made during another unit's static initialisation already
    // finds it.
    static TTransport t;
    return t;
}

// Needs both a text message and code 8: a text with code 14, or a plain message with code 8,
// leaves no entry.
void RecordWarning(TQuiraMessage* msg) {
    auto* text = As<TQuiraTextMessage>(msg);
    if (!text || text->Message != 8) return;
    TWarning w;
    w.Code = text->Message;
    w.Text = text->Text;
    // Name and class are copied as strings, so the entry stays readable after the sender is
    // destroyed.
    if (TElement* s = text->GetSender()) {
        w.SenderName = s->GetName();
        w.SenderClass = s->ClassName();
    }
    WarningLog().Add(std::move(w));
}

int SeamSend(int code, TElement* sender, TElement* receiver, TElement* data) {
    auto* msg = new TQuiraMessage(code, sender, receiver, data);
    bool consumed = false;
    int result = quira_messages::Send(msg, consumed);
    // Without a dispatcher the message is still ours and is freed here. Otherwise the pointer may
    // already be dead and must not be used.
    if (!consumed) delete msg;
    return result;
}

int SeamPost(int code, TElement* sender, TElement* receiver, TElement* data) {
    quira_messages::Post(new TQuiraMessage(code, sender, receiver, data));
    // Nothing has been delivered yet, so there is no result to give.
    return 0;
}

void SeamPostText(int code, const std::string& text, TElement* sender, TElement* receiver) {
    auto* msg = new TQuiraTextMessage(code, sender, receiver, nullptr);
    // The text must be set before Post, which logs a code-8 message at once and would otherwise
    // record an empty warning.
    msg->Text = text;
    quira_messages::Post(msg);
}

int SeamCodeOf(const TQuiraMessage* msg) { return msg ? msg->Message : 0; }

void SeamSetReceiver(TQuiraMessage* msg, TElement* receiver) {
    if (msg) msg->SetReceiver(receiver);
}

// Installed at start-up as soon as this unit is linked (anything that reads the warning log or
// creates a message links it).
const bool installed = (quira_messages::Install(), true);

}  // namespace

double NowDateTime() { return rtl::Now(); }

// TQuiraMessage ----------------------------------------------------------------------------------

TQuiraMessage::TQuiraMessage() : Time(NowDateTime()) {}

TQuiraMessage::TQuiraMessage(int code, TElement* sender, TElement* receiver, TElement* data)
    : Message(code), Time(NowDateTime()), sender_(RefOf(sender)), receiver_(RefOf(receiver)), data_(RefOf(data)) {}

// Frees the data only when KillData is set. Data already destroyed resolves to null, and deleting
// null does nothing. Exceptions stop here because one leaving a destructor would end the program.
TQuiraMessage::~TQuiraMessage() {
    if (KillData) {
        try {
            TElement* d = GetData();
            // Cleared before the delete, so code run by the data's destructor can't reach it again
            // through this message.
            data_ = 0;
            delete d;
        } catch (...) {
        }
    }
}

TElement* TQuiraMessage::GetSender() const { return Resolve(sender_); }
void TQuiraMessage::SetSender(TElement* e) { sender_ = RefOf(e); }
TElement* TQuiraMessage::GetReceiver() const { return Resolve(receiver_); }
void TQuiraMessage::SetReceiver(TElement* e) { receiver_ = RefOf(e); }
TElement* TQuiraMessage::GetData() const { return Resolve(data_); }
void TQuiraMessage::SetData(TElement* e) { data_ = RefOf(e); }

void TQuiraMessage::SetSendIt(int n) {
    if (n != 0) Message = n;
    bool consumed = false;
    // A consumed message no longer exists; nothing of it may be touched after.
    int result = quira_messages::Send(this, consumed);
    if (!consumed) sendResult_ = result;
}

void TQuiraMessage::SetPostIt(int n) {
    // The code is set before Post because Post reads it to decide whether to log a warning.
    if (n != 0) Message = n;
    quira_messages::Post(this);
}

void TQuiraMessage::Publish(TPublisher<TQuiraMessage>& p) {
    p.Unit("QuiraMessages");
    p.Prop("Message", &TQuiraMessage::Message);
    p.Prop("Sender", &TQuiraMessage::GetSender, &TQuiraMessage::SetSender);
    p.Prop("Receiver", &TQuiraMessage::GetReceiver, &TQuiraMessage::SetReceiver);
    p.Prop("Data", &TQuiraMessage::GetData, &TQuiraMessage::SetData);
    p.Prop("KillData", &TQuiraMessage::KillData).Default(false);
    p.Prop("Time", &TQuiraMessage::Time);
    // Write-only properties that act when assigned: writing 0 to SendIt sends with the present
    // code, writing 5 changes the code to 5 first.
    p.Write("PostIt", &TQuiraMessage::SetPostIt);
    p.Write("SendIt", &TQuiraMessage::SetSendIt);
}

void TQuiraTextMessage::Publish(TPublisher<TQuiraTextMessage>& p) { p.Prop("Text", &TQuiraTextMessage::Text); }

// Transport --------------------------------------------------------------------------------------

namespace quira_messages {

void Install() {
    TMessageSeam& seam = MessageSeam();
    seam.Send = &SeamSend;
    seam.Post = &SeamPost;
    seam.PostText = &SeamPostText;
    seam.CodeOf = &SeamCodeOf;
    seam.SetReceiver = &SeamSetReceiver;
    seam.MessageClass = ClassOf<TQuiraMessage>();
    (void)installed;
}

// Passing nullptr leaves the function empty, which is how a dispatcher is removed.
void SetDispatcher(TDispatcher dispatcher) { Transport().dispatcher = std::move(dispatcher); }

bool HasDispatcher() { return static_cast<bool>(Transport().dispatcher); }

int Send(TQuiraMessage* msg, bool& consumed) {
    consumed = false;
    if (!msg) return 0;
    // Logged before the dispatcher test, so a warning is kept even when nobody receives it, and
    // before the dispatcher can destroy the message.
    RecordWarning(msg);
    auto& t = Transport();
    if (!t.dispatcher) return 0;
    TWindowMessage wm{kQuiraWindowMessage, kQuiraMessageParam, msg, 0};
    // From here the message belongs to the dispatcher. Set before the call, so it holds even if
    // the dispatcher throws.
    consumed = true;
    t.dispatcher(wm);
    return wm.Result;
}

void Post(TQuiraMessage* msg) {
    if (!msg) return;
    RecordWarning(msg);
    const std::int32_t ref = ReferenceNumberOf(msg);
    Transport().queue.push_back(ref);
}

// Counts stored numbers, not living messages: one message posted twice counts as 2, even after it
// is destroyed.
std::size_t PendingCount() { return Transport().queue.size(); }

void Drain() {
    auto& t = Transport();
    while (!t.queue.empty()) {
        std::int32_t ref = t.queue.front();
        // Popped before delivery, so a message posted by a handler joins the end and is delivered
        // in this same run. A handler that posts anew each time would keep the loop going.
        t.queue.pop_front();
        auto* msg = static_cast<TQuiraMessage*>(ObjectOfReferenceNumber(ref));
        if (!msg) continue;
        if (t.dispatcher) {
            TWindowMessage wm{kQuiraWindowMessage, kQuiraMessageParam, msg, 0};
            t.dispatcher(wm);
        } else {
            delete msg;
        }
    }
}

void Clear() { Transport().Clear(); }

}  // namespace quira_messages

// Warning log ------------------------------------------------------------------------------------

void TWarningLog::Add(TWarning w) {
    // Echoed before the move below, which may leave the text of w empty.
    if (EchoToStandardError) std::cerr << "Warning: " << w.Text << '\n';
    entries_.push_back(std::move(w));
    // The reference points into the vector, so it holds only until the log grows or is cleared; a
    // callback that keeps the warning must copy it.
    if (OnWarning) OnWarning(entries_.back());
}

std::vector<std::string> TWarningLog::Texts() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& w : entries_) out.push_back(w.Text);
    return out;
}

// Compares whole texts; a part of a warning does not match.
bool TWarningLog::Contains(const std::string& text) const {
    for (const auto& w : entries_)
        if (w.Text == text) return true;
    return false;
}

TWarningLog& WarningLog() {
    static TWarningLog log;
    return log;
}

TWarningCapture::TWarningCapture() {
    auto& log = WarningLog();
    echo_ = log.EchoToStandardError;
    log.EchoToStandardError = false;
    // Index of the first warning to report. With 5 entries already logged, start_ is 5 and two
    // later warnings are entries 5 and 6.
    start_ = log.Count();
}

TWarningCapture::~TWarningCapture() { WarningLog().EchoToStandardError = echo_; }

std::vector<std::string> TWarningCapture::Texts() const {
    auto all = WarningLog().Texts();
    // If the log was cleared meanwhile and holds 3 entries against a start_ of 5, the start is cut
    // to 3 and the result is empty, not a range past the end.
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(start_, all.size())), all.end());
}

bool TWarningCapture::Contains(const std::string& text) const {
    for (const auto& t : Texts())
        if (t == text) return true;
    return false;
}
