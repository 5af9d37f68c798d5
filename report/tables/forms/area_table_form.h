#pragma once
// TFPloRep2: the hidden form that writes TABPLOCHA.DB (report/tables/area_category_rows.h). The
// program makes it at start and installs it for the computation; it is never shown.
#include "platform/ui/form.h"
#include "report/tables/area_category_rows.h"

class TFPloRep2 : public ui::TForm, public TPloRep2 {
public:
    // Caption "PLochová tabulka"; installed as FPloRep2 while it lives.
    TFPloRep2();
    ~TFPloRep2() override;
};
