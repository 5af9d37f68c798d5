#pragma once
// The grids of the side tables: the soil-improving species list (TFMelDrevD), the two
// extraordinary-fellings lists (TFDuvTez, TFDuvTez_N, over the data holder TFMelDrev), the
// tending list (TFTVychod), and the afforestation and phenotype class lists (TFHolina,
// TFGenKlas, over the data holder). Each exists at most once, is owned by the application, frees itself
// when closed, and posts what its grid holds as it closes.
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/form.h"
#include "report/tables/forms/side_tables_holder.h"

class TFMelDrevD : public ui::TForm {
public:
    TFMelDrevD();
    ~TFMelDrevD() override;

    ui::TPageControl* TabbedNotebook1;
    ui::TDBGrid* DBVseMelDr;
    db::TTable TBVseMelDr;
    db::TDataSource DTZVseMelDr;

    // TBMelDr1.DB in the result-table folder, opened for shared use; raises when it cannot be.
    void FormCreate();
    void FormClose(ui::TCloseAction& action) override;
};

// The two fellings grids differ only in their table and data source of TFMelDrev.
class TFDuvTezZaklad : public ui::TForm {
public:
    ~TFDuvTezZaklad() override;

    ui::TPageControl* TabbedNotebook1;
    ui::TDBGrid* Mrizka;  // DB_DuvTezb or DB_DuvTezb_N

    // The grid on the holder's data source; the table in the result-table folder, opened
    // exclusively; raises when it cannot be.
    void FormCreate();
    void FormClose(ui::TCloseAction& action) override;

protected:
    // Makes the data holder when it is not there yet.
    TFDuvTezZaklad(const char* jmeno, const char* trida, const char* mrizka, db::TTable TFMelDrev::*tabulka,
                   db::TDataSource TFMelDrev::*zdroj, const char* soubor);

private:
    const void* drzitel_;  // the data holder the table belongs to
    db::TTable& tabulka_;
    db::TDataSource& zdroj_;
    const char* soubor_;
};

class TFDuvTez : public TFDuvTezZaklad {
public:
    TFDuvTez();
    ~TFDuvTez() override;
    ui::TDBGrid* DB_DuvTezb;
};

class TFDuvTez_N : public TFDuvTezZaklad {
public:
    TFDuvTez_N();
    ~TFDuvTez_N() override;
    ui::TDBGrid* DB_DuvTezb_N;
};

class TFTVychod : public ui::TForm {
public:
    TFTVychod();
    ~TFTVychod() override;

    ui::TPanel* Panel1;
    ui::TDBNavigator* DBNavigator1;
    ui::TDBGrid* DBGrid1;
    db::TTable Table1;
    db::TDataSource DataSource1;

    void FormShow() override;
    void FormClose(ui::TCloseAction& action) override;
};

// The afforestation lists on five pages: clear-cut areas (kinds 1, 4), replanting (2), after
// felling (3, 5), all rows ("Vše", in front) and the totals by species. Kind 6 and other kinds
// show on "Vše" only.
class TFHolina : public ui::TForm {
public:
    TFHolina();
    ~TFHolina() override;

    ui::TPageControl* TabbedNotebook1;
    ui::TDBGrid* DB_Holina;
    ui::TDBGrid* DB_Vylep;
    ui::TDBGrid* DB_ZTezb;
    ui::TDBGrid* DB_Vse;
    ui::TDBGrid* DB_DrevZal;

    // The grids on the holder's data sources; TBHolina.DB opened exclusively, its three queries
    // and TBZalDre.DB opened over the result-table folder; raises when one cannot be.
    void FormCreate();
    void FormClose(ui::TCloseAction& action) override;

private:
    // Its datasets of the holder closed, unless the holder has gone.
    void ZavriData();
    const void* drzitel_;
};

// The phenotype class list in key order on one page.
class TFGenKlas : public ui::TForm {
public:
    TFGenKlas();
    ~TFGenKlas() override;

    ui::TPageControl* TabbedNotebook1;
    ui::TDBGrid* DB_genKlas;

    // The grid on the holder's DTZ_GenKl; TBGenKl.DB opened exclusively; raises when it cannot be.
    void FormCreate();
    void FormClose(ui::TCloseAction& action) override;

private:
    const void* drzitel_;
};

extern TFMelDrevD* FMelDrevD;
extern TFDuvTez* FDuvTez;
extern TFDuvTez_N* FDuvTez_N;
extern TFTVychod* FTVychod;
extern TFHolina* FHolina;
extern TFGenKlas* FGenKlas;

// "Databáze" > "Meliorační dřeviny", "Odchylky těžby obnovní" > "Jen umístěná těžba" and
// "Včetně neumístěné těžby": the grid of the list's file, whichever unit it was computed for,
// captioned with its title and the report unit's name; "Dosud nebyl proveden výpočet !!!" when
// the file is missing. A table that cannot be opened is shown as the error and opens nothing.
void ZobrazMelioracniDreviny();
void ZobrazOdchylkyTezby();
void ZobrazOdchylkyTezbyVcetneNeumistene();
// "Databáze" > "Zalesnění" and "Fenotypové třídy", the same way over TBHolina.DB and TBGenKl.DB.
void ZobrazZalesneni();
void ZobrazFenotypoveTridy();
// "Minimální rozsah výchovy do 40 let - výpis": the tending grid, captioned with the computed
// unit's name, when the list is computed for the loaded unit (JeSpoctenaVychova40).
void ZobrazDataVychovy40();
// Closes the tending grid when it is open.
void ZavriVychovu40();
// Closes the soil-improving and fellings grids where open, their edits posted, so that a
// computation can make their tables anew.
void ZavriMelioracniDrevinyATezby();
