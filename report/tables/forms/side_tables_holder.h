#pragma once
// TFMelDrev, the data holder of the side-table grids: never shown, it carries the tables,
// queries and data sources of the extraordinary-fellings grids and of the afforestation and
// phenotype grids, with their persistent fields, labels and formats. It opens nothing itself:
// each grid form binds its grid to a data source here and sets up and opens the dataset it
// shows. Made on first use by the openers (FMelDrevVzdy), owned by the application and kept to
// the program's end.
#include <initializer_list>

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/form.h"

// One persistent field as a form declares it: name, type, size (texts), label, display format,
// display width in characters, shown in a grid.
struct TDeklarovanePole {
    const char* Jmeno;
    db::TFieldType Typ;
    int Velikost = 0;
    const char* Popis = nullptr;
    const char* Format = nullptr;
    int Sirka = 0;
    bool Viditelne = true;
    bool FormatEditace = false;  // the display format is also the edit format
};

// Declares the fields on the closed dataset in this order.
void DeklarujPole(db::TDataSet& Data, std::initializer_list<TDeklarovanePole> Pole);

class TFMelDrev : public ui::TForm {
public:
    TFMelDrev();
    ~TFMelDrev() override;

    db::TTable TB_DuvTO;
    db::TDataSource DTZ_DuvTO;
    db::TTable TBDuvTO_N;
    db::TDataSource DTZ_DuvTO_N;
    db::TTable Tb_Holina;
    db::TDataSource DTZ_Holina;
    db::TQuery Q_holina;
    db::TDataSource DTZ_Q_Holina;
    db::TQuery Q_Vylep;
    db::TDataSource DTZ_Q_Vylep;
    db::TQuery Q_ZTezb;
    db::TDataSource DTZ_Q_ZTEZB;
    db::TTable TB_ZalDrev;
    db::TDataSource DTZ_ZalDrev;
    db::TTable Tb_GenKL;  // without persistent fields: the columns of its file
    db::TDataSource DTZ_GenKl;

    void FormCreate() {}
    void FormClose(ui::TCloseAction& action) override { action = ui::TCloseAction::caFree; }
};

extern TFMelDrev* FMelDrev;

// The data holder, made (owned by the application) when it is not there yet.
TFMelDrev& FMelDrevVzdy();
