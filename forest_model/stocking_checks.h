#pragma once
// Species stocking checks and the recomputation of a storey's volumes: how the stocking and the
// thinning of a species were entered (from its cells, else from its stored codes), the control
// values that say what a stored volume should be by that way, the genetic class, the volume of
// dead standing trees, the damage texts, and the storey recomputations of stocking, thinning
// and final-felling volumes (members of TEtaz and TDrevina, stocking_checks.cpp).
//
// A cell counts as marked when it is aqua (entered by hand) and as computed when it is yellow,
// white or the info colour; a species without cell attributes has neither. A division by a
// zero area or volume gives 0.
#include <vector>

#include "framework/core/persistent.h"

class TDrevina;
class TEtaz;

// How the stocking of a species was entered; ZPZADZAS stores the ordinal as text.
enum TZpZadZas { dleZast, dleVsHA, dleVsCel, DleKmenu, DleKrZak, dleZastVolne, dleVyb_LesMorvec, dleNevim };
inline const TEnumInfo& EnumInfo(TZpZadZas) {
    static const TEnumInfo info("TZpZadZas", {"dleZast", "dleVsHA", "dleVsCel", "DleKmenu", "DleKrZak",
                                              "dleZastVolne", "dleVyb_LesMorvec", "dleNevim"});
    return info;
}

// How the thinning of a species was entered; ZpZadTV stores the ordinal plus 1 as text.
enum TZpZadTV { TVDleProc, TVDleHA, TVDleCEL };
inline const TEnumInfo& EnumInfo(TZpZadTV) {
    static const TEnumInfo info("TZpZadTV", {"TVDleProc", "TVDleHA", "TVDleCEL"});
    return info;
}

class TObecnyLesniPrvek;

// The property's cell is marked (aqua) / computed (yellow, white or the info colour).
bool JeOznacenePolicko(TObecnyLesniPrvek* prvek, const char* properta);
bool JeSpoctenePolicko(TObecnyLesniPrvek* prvek, const char* properta);
// The storey's species in set order.
std::vector<TDrevina*> DrevinyEtaze(TEtaz& etaz);
// A quotient rounded half to even; 0 for a zero divisor, so that nothing infinite is stored.
int PodilZaokrouhleny(double citatel, double jmenovatel);

// Called by the classes' Publish.
void PublikujKontrolyZasob(TPublisher<TDrevina>& p);
