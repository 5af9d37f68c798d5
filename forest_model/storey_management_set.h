#pragma once
// What a storey takes from its management set: the set's intervention at the storey's age, the
// target set, the felling percentage and the kind of timber extraction. The members are
// TEtaz's (storey_elements.h).
#include "framework/core/persistent.h"

class TEtaz;

// The values as read-only properties; TEtaz's Publish calls it.
void PublikujHospodarskySoubor(TPublisher<TEtaz>& p);
