/*
 * Works out what a storey takes from its management set and from the protection data above it. The
 * intervention and the target set follow from HS, and the felling percentage falls back on a
 * computed one. The kind of extraction comes from the management-set row when the run state asks
 * for it, otherwise from the stand first and then the group. The registered properties are not
 * stored.
 */
#include "forest_model/storey_management_set.h"

#include "code_tables/code_list_container.h"
#include "code_tables/growth_species.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "shared_routines/shared_utils.h"

std::string TEtaz::GetzasahDlePHS() {
    auto* kontejner = As<TCiselQuira>(GetciselQuiraOwnEnt());
    if (!kontejner) return "neni CiselQuira";
    std::string kod;
    kontejner->ZasahDleHS(HS, VEK, kod);
    return kod;
}

std::int32_t TEtaz::GetCIL_HSzHS() const { return CilovyHSzHS(HS); }

// A stored -1 means that no percentage was entered; a stored 0 is a value of its own and is
// returned.
std::int32_t TEtaz::GetM_TEZ_PROC() { return M_TEZ_PROC == -1 ? GetPROC_HS() : M_TEZ_PROC; }

namespace {

// Timber is extracted without damage ("I") in these stands and groups.
bool OdvozIDlePorostu(TPorost& porost) {
    TKategorie1MN* kategorie = porost.GetKategorie1MN();
    for (int i = 0; i < kategorie->GetCount(); ++i)
        if (auto* k = As<TKategorie1>(kategorie->GetElement(i)); k && BezMezer(k->KATEGORIE).starts_with("21"))
            return true;
    const TLHC* lhc = porost.OwnerLHC();
    const bool brodv = lhc && lhc->VerzeProBrodv;
    TZvlStMN* statusy = porost.GetZvlStMN();
    for (int i = 0; i < statusy->GetCount(); ++i) {
        auto* s = As<TZvlSt>(statusy->GetElement(i));
        if (!s) continue;
        const std::int32_t status = RetezecNaCele(s->ZVL_STATUT);
        // Status 2 counts unless the LHC has VerzeProBrodv set, so it also counts for a stand
        // without an LHC.
        if (status == 6 || status == 10 || status == 11 || (status == 2 && !brodv)) return true;
    }
    return false;
}

bool OdvozIDleSkupiny(TPorostniSkupina& skupina) {
    // One digit from 1 to 9 anywhere in the joined codes is enough; a code of 0 does not count.
    return skupina.KodySpojene(TLesniPlosnyPrvek::sadaNPR, "$").find_first_of("123456789") != std::string::npos ||
           skupina.PR_KOD > 0 || skupina.CHKO_Z_KOD == 1 || skupina.NP_Z_KOD == 1;
}

}  // namespace

std::string TEtaz::GetODVOZ_TEZ() {
    if (StavModelu().PouzitODVOZ_TEZzHS) return GetODVOZ_TEZzHS();
    TPorostniSkupina* skupina = OwnerPorostniSkupina();
    TPorost* porost = skupina ? skupina->OwnerPorost() : nullptr;
    if ((porost && OdvozIDlePorostu(*porost)) || (skupina && OdvozIDleSkupiny(*skupina))) return "I";
    return "D";
}

void PublikujHospodarskySoubor(TPublisher<TEtaz>& p) {
    using T = TEtaz;
    p.Prop("zasahDlePHS", &T::GetzasahDlePHS).Stored(false);
    p.Prop("CIL_HSzHS", &T::GetCIL_HSzHS).Stored(false);
    p.Prop("CIL_HSzHS_TVL", &T::GetCIL_HSzHS_TVL).Stored(false);
    p.Prop("ODVOZ_TEZ", &T::GetODVOZ_TEZ).Stored(false);
}
