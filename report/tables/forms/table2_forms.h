#pragma once
// The viewer of table 2: the grid form TFDexa2D and the preview form TFDexa2, each with one tab
// per forest category (commercial, protective, special-purpose, all). Each form exists at most
// once, is owned by the application, enters the register of open windows and frees itself when
// closed.
#include <array>
#include <memory>

#include "platform/db/query.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/form.h"
#include "report/tables/table2_page.h"

class TFDexa2D : public ui::TForm {
public:
    TFDexa2D();
    ~TFDexa2D() override;

    ui::TPanel* Panel1;
    ui::TDBNavigator* DBNavigator1;
    ui::TPageControl* TabbedNotebook1;
    ui::TDBGrid *DBGrid1, *DBGrid2, *DBGrid3, *DBGridC;
    // Live, each over the rows of its category's Kateg ("1", "2", "3", "C").
    db::TQuery Query1, Query2, Query3, QueryC;
    db::TDataSource DataSource1, DataSource2, DataSource3, DataSourceC;

    // The tab's grid, query and source, in tab order.
    ui::TDBGrid* Mrizka(int Zalozka) const { return mrizky_[Zalozka]; }
    db::TQuery& Dotaz(int Zalozka) { return *dotazy_[Zalozka]; }
    db::TDataSource& Zdroj(int Zalozka) { return *zdroje_[Zalozka]; }

    // Opens the four queries (once) with the table's formats and binds the grids.
    void FormShow() override;
    // Posts what the grids hold, closes the queries; the form frees itself.
    void FormClose(ui::TCloseAction& action) override;
    // The navigator moves to the new tab's data source.
    void TabbedNotebook1Change(int Zalozka);

private:
    std::array<ui::TDBGrid*, 4> mrizky_{};
    std::array<db::TQuery*, 4> dotazy_{&Query1, &Query2, &Query3, &QueryC};
    std::array<db::TDataSource*, 4> zdroje_{&DataSource1, &DataSource2, &DataSource3, &DataSourceC};
};

class TFDexa2 : public ui::TForm {
public:
    TFDexa2();
    ~TFDexa2() override;

    ui::TPageControl* TabbedNotebook1;
    ui::TImage *Image1, *Image2, *Image3, *ImageC;
    ui::TPanel* Panel1;
    ui::TBitBtn* BitBtn1;  // "Tisk"
    ui::TBitBtn* BitBtn2;  // "Návrat"
    // Pracovni on TABULKA2.DB and the page metrics.
    TStrankaTabulky2 Stranka;

    // The page image of a tab (nullptr before the first drawing).
    const gfx::TBitmap* Obraz(int Zalozka) const { return obrazy_[Zalozka].get(); }
    // The four pages drawn anew on new images of 8.25 x 12 inches.
    void NakresliNahledy();
    void FormShow() override;
    void FormClose(ui::TCloseAction& action) override;
    // Prints the current tab's page on a portrait sheet.
    void Button4Click();

private:
    std::array<ui::TScrollBox*, 4> svitky_{};
    std::array<ui::TImage*, 4> obrazky_{};
    std::array<std::unique_ptr<gfx::TBitmap>, 4> obrazy_;
};

// "Databáze" > "2. ...": the grids, captioned with the computed unit's name, when table 2 is
// computed for the loaded unit; else "Dosud nebyl proveden výpočet !!!".
void ZobrazDataTabulky2();
// "Sestava" > "2. ...": the preview with the four pages drawn anew, under the same check.
void ZobrazSestavuTabulky2();
// Closes both forms where open.
void ZavriTabulku2();
