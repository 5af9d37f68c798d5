#pragma once
// Areas that change: the area source of the areal elements, the stand group's area writers and
// the chain that carries a new group area into its storeys (areas, shares, felling, thinning,
// cleaning, afforestation and TBH areas, stocking, reduced areas), the storey writers of the
// felling and afforestation areas with their volume consequences, the text forms of areas and
// the national-park guideline mark of a stand group (members of the classes, area_changes.cpp).
//
// Values entered by hand are known by their aqua cell and kept. Two roundings meet here: the
// rescaling rounds to 0.01 with an exact half to even, the area source with halves away from
// zero (ZaokrouhliNa).
#include "framework/core/persistent.h"

class TBezlesi;
class TEtaz;
class TJinyPozemek;
class TOstatni;
class TPorostniSkupina;
class TZalesneni;

// Called by the classes' Publish.
void PublikujZmenyPloch(TPublisher<TPorostniSkupina>& p);
void PublikujZmenyPloch(TPublisher<TBezlesi>& p);
void PublikujZmenyPloch(TPublisher<TJinyPozemek>& p);
void PublikujZmenyPloch(TPublisher<TOstatni>& p);
void PublikujZmenyPloch(TPublisher<TEtaz>& p);
void PublikujZmenyPloch(TPublisher<TZalesneni>& p);
