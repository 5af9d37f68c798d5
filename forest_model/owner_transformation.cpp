#include "forest_model/forest_classes.h"

// No program turns the owner transformations on, so the hook leaves everything as loaded.
void TOddeleni::TransformujDleMajitele(TOddeleni* /*oddeleni*/, TTransforDleMajiteleMN* /*transformace*/) {}
