#pragma once
// The search for a storey's management set in the container's tables: the forest-type columns,
// the species-and-category rows and the management-set table. The members are TEtaz's
// (storey_elements.h).
#include "framework/core/persistent.h"

class TEtaz;

// HSdleKLEWinNas and HSdleKLEWinNasStary as read-only properties; TEtaz's Publish calls it.
void PublikujHledaniHS(TPublisher<TEtaz>& p);
