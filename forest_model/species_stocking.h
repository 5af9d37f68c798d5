#pragma once
// Species stocking values: the volumes through the under-bark switch, writers that mark a
// species edited only when the value changes, the data-entry writers of the "_TAX" cells, the
// species' computed stocking and increment readers, the recomputation of a species' stock forms
// and of a storey's shares (members of TDrevina and TEtaz), and the storey operations that
// spread a storey total over its species or add an empty species row.
#include "framework/core/persistent.h"

class TDrevina;
class TEtaz;

// Called by the classes' Publish.
void PublikujZasobyDreviny(TPublisher<TDrevina>& p);
void PublikujZasobyDreviny(TPublisher<TEtaz>& p);

// DR_ZAS_CEL := the sum of the diameter-class volumes (the selection-felling class not added).
void ZasobaZTloustkovychTrid(TDrevina& drevina);
// Makes the empty species row current, adding it when there is none; an existing one is
// shown with a beeping message.
void PridejPrazdnouDrevinu(TEtaz& etaz);
// Spread a storey total (m³, or m³ per ha) over the species by share; the species of the
// largest share absorbs the rounding. A storey of area 0 gets the totals and keeps the
// per-hectare volumes.
void RozpocitejZasobuCelkem(TEtaz& etaz, int celkem);
void RozpocitejZasobuNaHa(TEtaz& etaz, int naHa);
