#pragma once
// The storey rules: clearings, the duty to fill in MZD or a DTO entry, the urgency and
// intervention texts of the care plan, urgencies in the management-set form, the kind of
// afforestation the storey shares with its afforestation rows, and what the storey's
// management-set row says of it. The members are TEtaz's (storey_elements.h).
#include "framework/core/persistent.h"

class TEtaz;
class TCisHs;

// The container's management-set row of the storey's HS, made its set's current row; nil when
// there is none.
TCisHs* RadekHS(TEtaz& etaz);

// The rules as read-only properties (and the ZAL_DRUH writer); TEtaz's Publish calls it.
void PublikujPravidlaEtaze(TPublisher<TEtaz>& p);
