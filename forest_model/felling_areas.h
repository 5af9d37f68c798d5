#pragma once
// Felling, thinning and cleaning areas of stand groups and storeys: the group sums, the group
// writers of sources that give these areas per group (a felling map, the "P0135" data), the
// storey writers of that source, the check that one species carries a felling area, and the
// storey operations that clear or recompute felling, thinning and afforestation (members of
// TPorostniSkupina and TEtaz, felling_areas.cpp).
#include <vector>

#include "framework/core/persistent.h"

class TEtaz;
class TPorostniSkupina;

// The group's storeys in set order.
std::vector<TEtaz*> EtazeSkupiny(TPorostniSkupina& skupina);

// Called by the classes' Publish.
void PublikujPlochyZasahu(TPublisher<TPorostniSkupina>& p);
void PublikujPlochyZasahu(TPublisher<TEtaz>& p);
