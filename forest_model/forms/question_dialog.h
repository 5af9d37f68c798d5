#pragma once
// The forest model's question answered with the system's question dialog.
#include "forest_model/question.h"

TOdpovedDotazu OdpovedDialogem(const TDotaz& dotaz);
// Makes the forest model ask with the dialog; the programs call it at start.
void PouzijDialogDotazu();
