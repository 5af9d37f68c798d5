#pragma once
// The viewer of table 3: the grids TFDexa3D (TABULKA3.DB, the species groups) and TFDexa3DDet
// (TABDETA3.DB, the detailed species), which can be open side by side, and the preview form
// TFDexa3 with a tab per page and its print. Each form exists at most once, is owned by the
// application, closes through the register of open windows and frees itself when closed.
#include <array>
#include <memory>

#include "platform/gfx/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "report/shell/forms/table_grid.h"
#include "report/tables/table3_page.h"

class TFDexa3D : public dexa::TMrizkaTabulky {
public:
    TFDexa3D();
    void FormShow() override;

protected:
    TFDexa3D(const std::string& Trida, const dexa::TDefiniceTabulky& Definice);
};

// Its own class, so that both grids can be open.
class TFDexa3DDet : public TFDexa3D {
public:
    TFDexa3DDet();
};

class TFDexa3 : public ui::TForm {
public:
    static constexpr const char* kVyberTab = "Výběrný les";

    TFDexa3();
    ~TFDexa3() override;

    ui::TPageControl* PageControl1;
    std::array<QWidget*, 4> TabSheet{};  // the fourth is added when a selection forest is shown
    std::array<ui::TScrollBox*, 4> ScrollBox{};
    std::array<ui::TImage*, 4> Image{};
    ui::TPanel* Panel1;
    ui::TBitBtn* BTisk;
    ui::TBitBtn* BitBtn1;
    // The table, variant, row counts and metrics the pages draw with.
    TStrankaTabulky3 Stranka;

    // The images of the variant drawn anew: 3a, 3b, 3c, and 3d with a selection forest (its tab
    // added once). Errors of the table reach the caller.
    void Zobraz(bool Podrobne);
    // The page of the current tab on the printer, portrait, breaking into sheets.
    void TiskClick();
    // Page i's last image (0 = 3a ... 3 = 3d); nullptr before it is drawn.
    const gfx::TBitmap* Obraz(int i) const { return obrazy_[i].get(); }

    void FormShow() override;
    void FormClose(ui::TCloseAction& action) override;

private:
    void PridejVyberTab();
    void Nakresli(int i, int radku);
    void KresliStranu(gfx::TCanvas& Canvas, int i, bool ProTisk);
    std::array<std::unique_ptr<gfx::TBitmap>, 4> obrazy_;
};

// "Databáze" > "3. ..." > "SLHP" / "Podrobné": the grid of the variant, a fresh one when it is
// open, captioned with the computed unit's name; else "Dosud nebyl proveden výpočet !!!".
void ZobrazDataTabulky3(bool Podrobne);
// "Sestava" > "3. ...": the preview of the variant, the open one redrawn, under the same check.
void ZobrazSestavuTabulky3(bool Podrobne);
// Closes the three forms where open.
void ZavriTabulku3();
