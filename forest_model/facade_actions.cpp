// The facade's navigation, switches and actions.
#include "forest_model/facade_families.h"

void PublikujAkce(TPrezPublisher&) {}
