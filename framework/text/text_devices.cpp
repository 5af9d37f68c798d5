/*
 * Sends text either to a file or to a window, with opposite views on errors. The file device
 * funnels its writes through one method that encodes, flushes and raises an exception on failure;
 * opening always truncates, and the name outlives the closing so that a later output can reopen
 * it. The window device passes its calls through one guard that does nothing without a window and
 * swallows what the window throws. Device and window point at each other, so whichever goes first
 * has to cut the link.
 */
#include "framework/text/text_devices.h"

#include "framework/modelfile/model_reader.h"
#include "framework/registry/class_registry.h"
#include "platform/os/paths.h"
#include "platform/rtl/code_page.h"
#include "platform/ui/service/ui_service.h"

// TTextFileDevice --------------------------------------------------------------------------------

TTextFileDevice::~TTextFileDevice() {
    // An exception leaving a destructor would end the program, so nothing may escape from here.
    try {
        if (file_.is_open()) file_.close();
    } catch (...) {
    }
}

void TTextFileDevice::Open() {
    if (file_.is_open()) file_.close();
    // Drops the error flags left by an earlier failed open or write.
    file_.clear();
    const std::string native = os::ResolvePath(fileName_).string();
    // Binary mode keeps the CR LF of WriteLn from being translated again. An unresolved, empty
    // path is not tried at all and ends in the exception below.
    if (!native.empty()) file_.open(native, std::ios::binary | std::ios::trunc);
    if (!file_.is_open()) throw EInOutError("Chyba vstupu/výstupu: soubor " + fileName_ + " nelze vytvořit");
}

void TTextFileDevice::SetFileName(const std::string& name) {
    if (file_.is_open()) file_.close();
    // Stored before the file is opened, so the name stays known even when Open fails, and
    // BeginOutput can try it again.
    fileName_ = name;
    // A model being read names the file only: creating it would empty what it holds.
    if (ModelReadingInProgress()) return;
    Open();
}

void TTextFileDevice::Put(const std::string& text) {
    if (!file_.is_open())
        throw EInOutError("Chyba vstupu/výstupu: zařízení " + GetName() + " nemá otevřený soubor");
    // Conversion happens here alone, so callers pass their text unencoded.
    file_ << rtl::EncodeText(1250, text);
    // Without the flush a write error could stay hidden in the buffer until some later call; this
    // way the check below reports it for the text that caused it.
    file_.flush();
    if (!file_) throw EInOutError("Chyba vstupu/výstupu: zápis do souboru " + fileName_ + " selhal");
}

void TTextFileDevice::Write(const std::string& text) { Put(text); }

// The line end is joined to the text first, so both go out in one write.
void TTextFileDevice::WriteLn(const std::string& text) { Put(text + "\r\n"); }

void TTextFileDevice::BeginOutput() {
    // A reset for reading would make every later write fail: the output starts a fresh file.
    if (fileName_.empty())
        throw EInOutError("Chyba vstupu/výstupu: zařízení " + GetName() + " nemá jméno souboru");
    Open();
}

// Keeps fileName_, which BeginOutput needs to open the file again. Calling it with no open file
// does nothing.
void TTextFileDevice::EndOutput() {
    if (file_.is_open()) file_.close();
}

void TTextFileDevice::Publish(TPublisher<TTextFileDevice>& p) {
    p.Unit("TextDevices");
    p.Prop("FileName", &TTextFileDevice::GetFileName, &TTextFileDevice::SetFileName);
    // Assigning these three acts on the file at once, so they are write-only and marked as not
    // stored.
    p.Write("DoReset", &TTextFileDevice::SetDoReset).Stored(false);
    p.Write("Tx", &TTextFileDevice::SetTx).Stored(false);
    p.Write("LnTx", &TTextFileDevice::SetLnTx).Stored(false);
}

// TMemoFormDevice --------------------------------------------------------------------------------

namespace {
// A static inside a function is built on first use, so a factory can be installed even while other
// globals are still being constructed.
TTextWindowFactory& WindowFactory() {
    static TTextWindowFactory factory;
    return factory;
}
}  // namespace

// Affects devices constructed afterwards; existing ones keep their window. An empty function means
// that new devices get none.
void SetTextWindowFactory(TTextWindowFactory factory) { WindowFactory() = std::move(factory); }

TMemoFormDevice::TMemoFormDevice() {
    if (!WindowFactory()) return;
    try {
        window_ = WindowFactory()();
        // Gives the window the way back to this device, which it needs to call ForgetWindow when
        // it is destroyed first.
        if (window_) window_->SetDevice(this);
    } catch (...) {
        // Also reached when SetDevice throws: the device then goes on without a window.
        window_ = nullptr;
    }
}

TMemoFormDevice::~TMemoFormDevice() {
    try {
        // Comes before the messages are processed below, so that a window which stays open has
        // been told to let go of this device before other code runs.
        if (window_ && !window_->IsClosing()) window_->SetDevice(nullptr);
    } catch (...) {
    }
    PostMessageTo(3, nullptr, nullptr);
    ui::ProcessMessages();
}

// The guard for calls to the window. A caller that wants a result sets a default first; the
// default survives both a missing window and an exception.
template <class F>
void TMemoFormDevice::OnWindow(F f) {
    if (!window_) return;
    try {
        f(*window_);
    } catch (...) {
    }
}

int TMemoFormDevice::GetBound(TBound which) {
    int v = -1;
    OnWindow([&](ITextWindow& w) { v = w.GetBound(which); });
    return v;
}

void TMemoFormDevice::SetBound(TBound which, int value) {
    OnWindow([&](ITextWindow& w) { w.SetBound(which, value); });
}

std::string TMemoFormDevice::GetCaption() {
    std::string c;
    OnWindow([&](ITextWindow& w) { c = w.GetCaption(); });
    return c;
}

void TMemoFormDevice::SetVisible(bool visible) {
    OnWindow([&](ITextWindow& w) { w.SetVisible(visible); });
}

void TMemoFormDevice::SetCaption(const std::string& caption) {
    OnWindow([&](ITextWindow& w) { w.SetCaption(caption); });
}

gfx::TColor TMemoFormDevice::GetTextColor() {
    // A result of 0 may be the real colour, or mean that there is no window or that it failed.
    gfx::TColor c = 0;
    OnWindow([&](ITextWindow& w) { c = w.GetColor(); });
    return c;
}

void TMemoFormDevice::SetTextColor(gfx::TColor c) {
    OnWindow([&](ITextWindow& w) {
        // Setting the same colour again is skipped. If reading the colour throws, the setting is
        // skipped as well.
        if (w.GetColor() != c) w.SetColor(c);
    });
}

void TMemoFormDevice::Clear() {
    OnWindow([](ITextWindow& w) { w.Clear(); });
}

void TMemoFormDevice::Write(const std::string& text) {
    OnWindow([&](ITextWindow& w) { w.Write(text); });
}

void TMemoFormDevice::WriteLn(const std::string& text) {
    OnWindow([&](ITextWindow& w) { w.WriteLn(text); });
}

void TMemoFormDevice::BeginOutput() {
    // Without a window there is no busy state to show, so messages are not processed either. The
    // window may go away during that processing, which is why later calls test the pointer again.
    if (!window_) return;
    OnWindow([](ITextWindow& w) { w.SetBusy(true); });
    ui::ProcessMessages();
}

void TMemoFormDevice::EndOutput() {
    OnWindow([](ITextWindow& w) { w.SetBusy(false); });
}

void TMemoFormDevice::Publish(TPublisher<TMemoFormDevice>& p) {
    p.Unit("TextDevices");
    auto bound = [&p](const char* name, TBound which) {
        // The bound is captured by value because the parameter is gone once this helper returns.
        p.Prop(name, [which](TMemoFormDevice& d) { return static_cast<std::int32_t>(d.GetBound(which)); },
               [which](TMemoFormDevice& d, std::int32_t v) { d.SetBound(which, v); });
    };
    bound("Left", bLeft);
    bound("Top", bTop);
    bound("Width", bWidth);
    bound("Height", bHeight);
    p.Prop("Caption", &TMemoFormDevice::GetCaption, &TMemoFormDevice::SetCaption);
}

void RegisterTextDeviceClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterElementClass<TTextFileDevice>();
    RegisterElementClass<TMemoFormDevice>();
}
