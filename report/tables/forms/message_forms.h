#pragma once
// Two small windows of the report program: the version window TFTabVer, made at start-up and
// kept hidden, and the wait window TFInfo of the Word output with its stop button "Přeruš".
// The Word output reaches TFInfo through the wait-window seam (report/tables/progress.h): the
// program installs TInfoOknem, which makes a new TFInfo for every Show.
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "report/tables/progress.h"

class TFTabVer : public ui::TForm {
public:
    TFTabVer();
    ui::TPanel* Panel1;
    ui::TLabel* Label2;
    ui::TBitBtn* BitBtn1;

    // Label2 := the program's version text.
    void FormShow() override;
    // Closing only hides the window.
    void BitBtn1Click();
};

class TFInfo : public ui::TForm {
public:
    TFInfo();
    ~TFInfo() override;
    ui::TPanel* Panel1;
    ui::TLabel* Label3;
    ui::TLabel* Label1;
    ui::TLabel* Label2;
    ui::TLabel* Label4;
    ui::TBitBtn* BitBtn1;  // "Přeruš", the cancel button (Esc)

    // ZapisPrerusen := false, Label4 emptied.
    void FormCreate();
    // ZapisPrerusen := true, the stop line shown; the window stays.
    void BitBtn1Click();
    // Frees the window.
    void FormClose(ui::TCloseAction& action) override;
};

extern TFInfo* FInfoOkno;

// The seam over TFInfo windows: Show makes one (owned by the application) and shows it not
// modal, the lines go to it, Close closes it, which frees it.
class TInfoOknem : public TInfo {
public:
    void Show() override;
    void SetLabel1(const std::string& text) override;
    void SetLabel2(const std::string& text) override;
    void Close() override;
};
