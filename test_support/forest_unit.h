#pragma once
// A small management unit built in code the way a loader builds one: each level is created in
// its set (the new element becomes current), reached through the unit's creating walks and
// given its designation.
//
//   testsupport::TJednotka j;                        // unit 101, compartment 12
//   testsupport::PostavJednotku(*j.lhc, testsupport::TRozmery{});
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forest_model/lhc.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

namespace testsupport {

struct TRozmery {
    int oddeleni = 12;
    std::vector<std::string> dilce{"a", "b"};
    int porostuVDilci = 2;
    int skupinVPorostu = 2;
    std::vector<std::string> etaze{"1", "2"};
    std::vector<std::string> dreviny{"SM", "BK"};
    double plochaSkupiny = 1.5;
};

// One sub-compartment "a" with one stand, one stand group and one storey "1" of these species.
inline TRozmery JednaSkupina(std::vector<std::string> dreviny) {
    TRozmery r;
    r.dilce = {"a"};
    r.porostuVDilci = 1;
    r.skupinVPorostu = 1;
    r.etaze = {"1"};
    r.dreviny = std::move(dreviny);
    return r;
}

// Stand groups are named 1, 2 ...; the stands 1, 2 ...; a group's cadastre is 600000 + its
// number.
inline void PostavJednotku(TLHC& lhc, const TRozmery& r) {
    lhc.AktualniOddeleniVzdy()->SetODD(r.oddeleni);
    TOddeleni* oddeleni = lhc.GetOddeleni();
    for (const std::string& dil : r.dilce) {
        oddeleni->DilecMN()->SetNovyPrvek(dil);
        TDilec* dilec = lhc.AktualniDilecVzdy();
        dilec->SetDIL(dil);
        for (int p = 1; p <= r.porostuVDilci; ++p) {
            const std::string por = rtl::IntToStr(p);
            dilec->GetPorostMN()->SetNovyPrvek(por);
            TPorost* porost = lhc.AktualniPorostVzdy();
            porost->SetPOR(por);
            for (int s = 1; s <= r.skupinVPorostu; ++s) {
                const std::string psk = rtl::IntToStr(s);
                porost->GetPorostniSkupinaMN()->SetNovyPrvek(psk);
                TPorostniSkupina* skupina = lhc.AktualniPorostniSkupinaVzdy();
                skupina->SetPSK(psk);
                skupina->Plocha = r.plochaSkupiny;
                skupina->KU_KOD = 600000 + s;
                for (const std::string& et : r.etaze) {
                    skupina->GetEtazMN()->SetNovyPrvek(et);
                    lhc.AktualniEtazVzdy()->SetETAZ(et);
                    TEtaz* etaz = lhc.AktualniEtazVzdy();
                    for (const std::string& dr : r.dreviny) {
                        etaz->GetDrevinaMN()->SetNovyPrvek(dr);
                        lhc.AktualniDrevinaVzdy()->SetDR_ZKR(dr);
                    }
                }
            }
        }
    }
}

// Names of the children of a set, in order.
inline std::vector<std::string> Jmena(TEntity* e) {
    std::vector<std::string> names;
    for (int i = 0; i < e->GetCount(); ++i) names.push_back(e->GetElement(i)->GetName());
    return names;
}

// Stands of a sub-compartment, each a list of groups "PSK:storey,storey..." (stands named
// 1, 2 ...), for tests that move groups and storeys about.
using TSkupinyPorostu = std::vector<std::vector<std::string>>;

inline void PostavPorosty(TDilec& dilec, const TSkupinyPorostu& porosty) {
    for (std::size_t p = 0; p < porosty.size(); ++p) {
        const std::string por = rtl::IntToStr(static_cast<int>(p + 1));
        dilec.GetPorostMN()->SetNovyPrvek(por);
        TPorost* porost = dilec.GetPorostMN()->GetPorost();
        porost->SetPOR(por);
        for (const std::string& popis : porosty[p]) {
            const auto dvojtecka = popis.find(':');
            porost->GetPorostniSkupinaMN()->SetNovyPrvek(popis.substr(0, dvojtecka));
            TPorostniSkupina* skupina = porost->GetPorostniSkupinaMN()->GetPorostniSkupina();
            skupina->SetPSK(popis.substr(0, dvojtecka));
            std::string etaze = popis.substr(dvojtecka + 1);
            for (std::size_t od = 0; od <= etaze.size();) {
                const auto carka = std::min(etaze.find(',', od), etaze.size());
                skupina->GetEtazMN()->SetNovyPrvek(etaze.substr(od, carka - od));
                skupina->GetEtazMN()->GetEtaz()->SetETAZ(etaze.substr(od, carka - od));
                od = carka + 1;
            }
        }
    }
}

// The same form read back: per stand, "<group name>:<storey designations>" with the storeys
// trimmed.
inline TSkupinyPorostu PopisPorostu(TDilec& dilec) {
    TSkupinyPorostu out;
    for (int p = 0; p < dilec.GetPorostMN()->GetCount(); ++p) {
        out.emplace_back();
        TPorostniSkupinaMN* skupiny = dilec.PorostIndexem(p)->GetPorostniSkupinaMN();
        for (int s = 0; s < skupiny->GetCount(); ++s) {
            auto* skupina = As<TPorostniSkupina>(skupiny->GetElement(s));
            std::string popis = skupina->GetName() + ":";
            for (int e = 0; e < skupina->GetEtazMN()->GetCount(); ++e)
                popis += (e ? "," : "") + rtl::Trim(skupina->EtazIndexem(e)->ETAZ);
            out.back().push_back(popis);
        }
    }
    return out;
}

// A unit with its own lifetime; everything below it goes with it.
struct TJednotka {
    std::unique_ptr<TLHC> vlastni = std::make_unique<TLHCMoje>();
    TLHC* lhc = vlastni.get();
    TJednotka() { lhc->LHC_KOD = 101; }
    explicit TJednotka(const TRozmery& r) : TJednotka() { PostavJednotku(*lhc, r); }
};

}  // namespace testsupport
