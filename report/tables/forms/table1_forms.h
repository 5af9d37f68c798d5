#pragma once
// The viewer of table 1: the grid form TFDexa1D over the rows with a stand area, and the
// preview form TFDexa1 with the page image and its print. Each form exists at most once, is
// owned by the application and frees itself when closed.
#include <memory>

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/form.h"
#include "report/tables/table1_page.h"

class TFDexa1D : public ui::TForm {
public:
    TFDexa1D();
    ~TFDexa1D() override;

    ui::TPanel* Panel1;
    ui::TDBNavigator* DBNavigator1;
    ui::TPanel* Panel2;
    ui::TDBGrid* DBGrid1;
    db::TQuery Query1;
    db::TDataSource DataSource1;

    // Opens Query1.
    void FormShow() override;
    // Posts what the grid holds, closes Query1, frees the form.
    void FormClose(ui::TCloseAction& action) override;
};

class TFDexa1 : public ui::TForm {
public:
    TFDexa1();
    ~TFDexa1() override;

    ui::TScrollBox* ScrollBox1;
    ui::TImage* Image1;
    ui::TPanel* Panel1;
    ui::TBitBtn* BTisk;
    ui::TBitBtn* BitBtn1;
    // The table, metrics and rotation the page draws with (Pracovni on TABULKA1.DB).
    TStrankaTabulky1 Stranka;
    db::TQuery Query1;  // the "Cel" row with its 21 fields
    db::TDataSource DataSource1;
    db::TTable TabEtat;

    // The page image the preview shows, 12 x 8.5 inches at the screen's resolution.
    const gfx::TBitmap* Obraz() const { return obraz_.get(); }
    // Draws the page anew on a new image (angle 0).
    void NakresliNahled();

    void FormShow() override;
    void FormClose(ui::TCloseAction& action) override;
    // The page on the printer, landscape, with the printing notice.
    void BTiskClick();

private:
    std::unique_ptr<gfx::TBitmap> obraz_;
};

extern TFDexa1* FDexa1;
extern TFDexa1D* FDexa1D;

// "Databáze" > "1. ...": the grid, captioned with the computed unit's name, when table 1 is
// computed for the loaded unit; else "Dosud nebyl proveden výpočet !!!".
void ZobrazDataTabulky1();
// "Sestava" > "1. ...": the preview with a fresh page image, under the same check.
void ZobrazSestavuTabulky1();
// Closes both forms where open.
void ZavriTabulku1();
