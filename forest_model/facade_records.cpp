// The facade's values of the current forest-records row and of the bark-beetle balance.
#include "forest_model/facade_families.h"

void PublikujEvidenci(TPrezPublisher&) {}
