#include "data_sources/sql_dialogs.h"

#include <cctype>

#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

namespace {

// Answering false ends the loop of ZadejKlicLHC at once, so without a window no key is entered.
struct TZrusenyKlic : IVybLHCID {
    bool ShowModal(TVybLHCIDUdaje&) override { return false; }
};
struct TZrusenyKonec : IUkonTrans {
    bool ShowModal() override { return false; }
};
struct TNabizeneOddId : IVyODDID {
    std::string ShowModal(int, const std::vector<int>&, const std::string& nabidka) override { return nabidka; }
};

TZrusenyKlic klicStandIn;
TZrusenyKonec konecStandIn;
TNabizeneOddId oddIdStandIn;
IVybLHCID* klic = &klicStandIn;
IUkonTrans* konec = &konecStandIn;
IVyODDID* oddId = &oddIdStandIn;

template <class I, class S>
I* Install(I*& slot, S& standIn, I* dialog) {
    I* previous = slot == &standIn ? nullptr : slot;
    slot = dialog ? dialog : &standIn;
    return previous;
}

}  // namespace

IVybLHCID* SetVybLHCID(IVybLHCID* dialog) { return Install<IVybLHCID>(klic, klicStandIn, dialog); }
IUkonTrans* SetUkonTrans(IUkonTrans* dialog) { return Install<IUkonTrans>(konec, konecStandIn, dialog); }
IVyODDID* SetVyODDID(IVyODDID* dialog) { return Install<IVyODDID>(oddId, oddIdStandIn, dialog); }
IVybLHCID& VybLHCID() { return *klic; }
IUkonTrans& UkonTrans() { return *konec; }
IVyODDID& VyODDID() { return *oddId; }

std::optional<int> CeleCisloZEditu(const std::string& text) {
    std::int32_t v = 0;
    const std::string t = rtl::Trim(text);
    // Only digits with an optional sign: the run time's hexadecimal forms are no unit codes.
    bool digits = !t.empty();
    for (std::size_t i = 0; i < t.size(); ++i)
        digits = digits && (std::isdigit(static_cast<unsigned char>(t[i])) || (i == 0 && t.size() > 1 && (t[i] == '-' || t[i] == '+')));
    // A lone "-" fails the digit test, and digits that do not fit 32 bits fail the conversion;
    // both give no value.
    if (!digits || !rtl::TryStrToInt(t, v)) return std::nullopt;
    return v;
}

std::optional<TKlicLHC> ZadejKlicLHC(int kod, int id, const std::function<bool(const TKlicLHC&)>& prijmout) {
    // Declared outside the loop, so after a refusal the dialog opens again with what the user
    // typed.
    TVybLHCIDUdaje udaje{std::to_string(kod), std::to_string(id)};
    while (VybLHCID().ShowModal(udaje)) {
        auto k = CeleCisloZEditu(udaje.ELHC_KOD);
        auto i = CeleCisloZEditu(udaje.ELHC_KOD_ID);
        if (!k || !i) continue;  // the dialog lets only whole numbers through
        TKlicLHC klic{*k, *i};
        if (prijmout(klic)) return klic;
    }
    return std::nullopt;
}

std::string TextKliceLHC(const TKlicLHC& k) {
    return "LHC_KOD \"" + std::to_string(k.kod) + "\", LHC_KOD_ID \"" + std::to_string(k.id) + "\"";
}
