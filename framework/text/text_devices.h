#pragma once
// Devices that take text instead of drawings: a text file (code page 1250, CR LF line ends) and
// a text window. The window itself belongs to the forms library, which installs a factory; the
// device stays headless and does nothing while it has no window.
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "framework/devices/devices.h"
#include "platform/rtl/exception.h"

// The run time's input/output error.
class EInOutError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class TTextFileDevice : public Derive<TTextFileDevice, TDevice> {
public:
    using Derive::Derive;
    ~TTextFileDevice() override;

    // The name while the file is open for output, else ''.
    std::string GetFileName() const { return file_.is_open() ? fileName_ : std::string(); }
    // Closes an open file, then creates the named one anew (an existing one is emptied).
    void SetFileName(const std::string& name);
    void SetTx(const std::string& text) { Write(text); }
    void SetLnTx(const std::string& text) { WriteLn(text); }
    void SetDoReset(bool reset) {
        if (reset) BeginOutput();
    }

    // Raise EInOutError while no file is open.
    void Write(const std::string& text) override;
    void WriteLn(const std::string& text) override;
    std::intptr_t GetHandle() override { return 0; }
    void SetVisible(bool) override {}
    void Clear() override {}
    // Reopens the file for writing, emptied: every output starts a fresh file.
    void BeginOutput() override;
    void EndOutput() override;
    void ReservedOutputStep() override {}
    void UpdatePage(int) override {}
    static void Publish(TPublisher<TTextFileDevice>& p);

private:
    void Open();
    void Put(const std::string& text);
    std::string fileName_;
    std::ofstream file_;
};

class TMemoFormDevice;

// What the device needs of its text window.
class ITextWindow {
public:
    virtual ~ITextWindow() = default;
    virtual void Write(const std::string& text) = 0;
    virtual void WriteLn(const std::string& text) = 0;
    // Empties the text and the pending line.
    virtual void Clear() = 0;
    virtual gfx::TColor GetColor() = 0;
    // The colour of the output from here on.
    virtual void SetColor(gfx::TColor c) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual std::string GetCaption() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // Left, top, width, height.
    virtual int GetBound(int which) = 0;
    virtual void SetBound(int which, int value) = 0;
    virtual void SetBusy(bool busy) = 0;
    virtual bool IsClosing() = 0;
    virtual void SetDevice(TMemoFormDevice* device) = 0;
};

// Makes a window owned by the application, staying on top; nil when there is none to make.
using TTextWindowFactory = std::function<ITextWindow*()>;
void SetTextWindowFactory(TTextWindowFactory factory);

class TMemoFormDevice : public Derive<TMemoFormDevice, TDevice> {
public:
    enum TBound { bLeft, bTop, bWidth, bHeight };
    TMemoFormDevice();
    explicit TMemoFormDevice(TEnvelopeTag t) : Derive(t) {}
    // The window is not freed; a window that is not closing forgets this device.
    ~TMemoFormDevice() override;

    ITextWindow* GetWindow() const { return window_; }
    // The window tells the device when it goes away first.
    void ForgetWindow() { window_ = nullptr; }

    // -1 without a window.
    int GetBound(TBound which);
    void SetBound(TBound which, int value);
    std::string GetCaption();

    std::intptr_t GetHandle() override { throw rtl::Exception("Abstract Error"); }
    void SetVisible(bool visible) override;
    void SetCaption(const std::string& caption) override;
    gfx::TColor GetTextColor() override;
    void SetTextColor(gfx::TColor c) override;
    void Clear() override;
    void Write(const std::string& text) override;
    void WriteLn(const std::string& text) override;
    // The window is busy between the two, so that it cannot be closed meanwhile.
    void BeginOutput() override;
    void EndOutput() override;
    void ReservedOutputStep() override {}
    void UpdatePage(int) override {}
    static void Publish(TPublisher<TMemoFormDevice>& p);

private:
    // Runs a window operation; the window's own errors are ignored.
    template <class F>
    void OnWindow(F f);
    ITextWindow* window_ = nullptr;
};

// Registers TTextFileDevice and TMemoFormDevice, once.
void RegisterTextDeviceClasses();
