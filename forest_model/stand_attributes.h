#pragma once
// The computed attributes of stands, stand groups and compartments that are neither code names
// nor volumes: the organisational levels in their list and single forms, the main category and
// special status, the stand's text lines, the group's owner from its stand, the compartment's
// unit, its identifier from the levels, and children by position. The members are those of the
// classes in stand_elements.h, areal_elements.h and unit_element.h.
#include "framework/core/persistent.h"

class TLesniPrvek;
class TPorost;
class TPorostniSkupina;

// The attributes as published properties; each class's Publish calls its own.
void PublikujAtributy(TPublisher<TLesniPrvek>& p);
void PublikujAtributy(TPublisher<TPorost>& p);
void PublikujAtributy(TPublisher<TPorostniSkupina>& p);
