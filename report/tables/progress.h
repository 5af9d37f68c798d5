#pragma once
// What the computation shows on its progress window (TFHlaska1): the progress text, the gauge,
// the bark notice LSKurou and the cancel button "Zruš". The program installs its window; until
// then a headless one keeps the same state, which tests read.
//
// The same for the wait window of the Word output (TFInfo): its two status lines and the stop
// button "Přeruš", which sets ZapisPrerusen.
#include <string>
#include <vector>

class THlaska1 {
public:
    virtual ~THlaska1() = default;
    // Shown not modal; showing clears Zrusit.
    virtual void Show() = 0;
    // Closing empties the progress text.
    virtual void Close() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetMaxValue(int value) = 0;
    virtual void SetProgress(int value) = 0;
    virtual void SetLSKurouVisible(bool visible) = 0;
    virtual void Repaint() = 0;
};

// The headless progress window: its state, and every text it was given in order.
class THlaska1BezOkna : public THlaska1 {
public:
    void Show() override;
    void Close() override;
    void SetText(const std::string& text) override;
    void SetMaxValue(int value) override { MaxValue = value; }
    void SetProgress(int value) override { Progress = value; }
    void SetLSKurouVisible(bool visible) override { LSKurouVisible = visible; }
    void Repaint() override { ++Repaints; }
    // "Zruš".
    void BitBtn1Click();

    bool Visible = false;
    std::string Text;
    std::vector<std::string> Texty;
    int MaxValue = 0, Progress = 0, Repaints = 0;
    bool LSKurouVisible = false;
};

// The program's progress window; the headless one until SetFHlaska1 installs another.
THlaska1& FHlaska1();
// Installs the window (not owned) and returns the previous one; nullptr restores the headless one.
THlaska1* SetFHlaska1(THlaska1* okno);
// The headless window itself.
THlaska1BezOkna& FHlaska1BezOkna();

// True when the user asked the Word output to stop ("Přeruš"); false while no wait window has
// been shown. Each new wait window clears it.
extern bool ZapisPrerusen;

// The wait window of the Word output. Show makes a new window and shows it without waiting
// (ZapisPrerusen false, the stop line empty); Close closes and frees it. The two lines are
// those of the window shown last.
class TInfo {
public:
    virtual ~TInfo() = default;
    virtual void Show() = 0;
    virtual void SetLabel1(const std::string& text) = 0;
    virtual void SetLabel2(const std::string& text) = 0;
    virtual void Close() = 0;
};

// The headless wait window: its state, and every line it was given in order.
class TInfoBezOkna : public TInfo {
public:
    void Show() override;
    void SetLabel1(const std::string& text) override;
    void SetLabel2(const std::string& text) override;
    void Close() override;
    // "Přeruš".
    void BitBtn1Click();

    bool Visible = false;
    std::string Label1, Label2, Label4;
    std::vector<std::string> Texty;
    int Pocet = 0;  // windows shown
};

// The program's wait window; the headless one until SetFInfo installs another.
TInfo& FInfo();
// Installs the window (not owned) and returns the previous one; nullptr restores the headless one.
TInfo* SetFInfo(TInfo* okno);
TInfoBezOkna& FInfoBezOkna();
// The stop line of the wait window once "Přeruš" is pressed.
inline constexpr const char* kZapisBudeUkoncen = "Zápis do Wordu bude ukončen !";
