#pragma once
// What the computation shows on its progress window (TFHlaska1): the progress text, the gauge,
// the bark notice LSKurou and the cancel button "Zruš". The program installs its window; until
// then a headless one keeps the same state, which tests read.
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
