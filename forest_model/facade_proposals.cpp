// The facade's proposals of interventions and of the management set.
#include "forest_model/facade_families.h"

void PublikujNavrhy(TPrezPublisher&) {}
