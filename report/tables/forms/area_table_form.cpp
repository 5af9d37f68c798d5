/*
 * Installs the form as FPloRep2 and withdraws it only while still installed.
 */
#include "report/tables/forms/area_table_form.h"

TFPloRep2::TFPloRep2() {
    SetCaption("PLochová tabulka");
    SetFPloRep2(this);
}

TFPloRep2::~TFPloRep2() {
    if (&FPloRep2() == this) SetFPloRep2(nullptr);
}
