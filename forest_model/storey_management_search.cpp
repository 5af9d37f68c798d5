#include "forest_model/storey_management_search.h"

#include "forest_model/lhc.h"

std::int32_t TEtaz::GetHSdleKLEWinNasStary() { return 0; }

std::int32_t TEtaz::GetHSdleKLEWinNas() { return GetHSdleKLEWinNasStary(); }

void PublikujHledaniHS(TPublisher<TEtaz>& p) {
    using T = TEtaz;
    p.Prop("HSdleKLEWinNas", &T::GetHSdleKLEWinNas).Stored(false);
    p.Prop("HSdleKLEWinNasStary", &T::GetHSdleKLEWinNasStary).Stored(false);
}
