// The facade's checks, warnings and colour codes.
#include "forest_model/facade_families.h"

void PublikujKontroly(TPrezPublisher&) {}
