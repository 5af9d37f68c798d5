// Species stocking values of TDrevina (storey_elements.h).
#include "forest_model/lhc.h"
#include "platform/rtl/strings.h"

std::string TDrevina::GetDR_ZKR() {
    if (PROC_SOUS == 100) return GetJehlicnaty() ? "SOJ" : "SOL";
    return rtl::Trim(DR_ZKR);
}
