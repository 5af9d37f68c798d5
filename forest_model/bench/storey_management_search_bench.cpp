// A storey's management set searched in tables of the size a forest office keeps: 300
// species-and-category rows, 30 of them with a condition, for a storey of 4 species. Data entry
// runs the search on one storey at a time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "code_tables/code_list_container.h"
#include "code_tables/management_sets.h"
#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"

namespace {

const std::vector<std::string> kDreviny = {"SM", "JD", "BO", "MD", "DG", "BK", "DB", "JV", "JS", "BR",
                                           "LP", "HB", "OL", "TP", "OS", "VR", "JR", "KL", "JL", "AK"};
const std::vector<std::string> kKategorie = {"10a", "10b", "10e", "32a", "32c", "32e", "21b", "31b"};

struct THledaniVTabulkach {
    ui::ScriptedServices ui;
    TLesniCelek celek;
    TEtaz* etaz = nullptr;

    // Kategorie: the stand's categories, Statusy its special statuses; the rows know only the
    // single categories, so several stand codes leave the joined texts without a row.
    THledaniVTabulkach(const std::vector<std::string>& kategorie, const std::vector<std::string>& statusy) {
        RegisterForestClasses();
        TLHC* lhc = celek.GetLHC();
        testsupport::PostavJednotku(*lhc, testsupport::JednaSkupina({}));
        etaz = lhc->AktualniEtazVzdy();
        etaz->VEK = 90;
        etaz->OwnerPorostniSkupina()->LT = "3K1";
        TPorost* porost = etaz->OwnerPorostniSkupina()->OwnerPorost();
        for (const std::string& k : kategorie) {
            porost->GetKategorie1MN()->SetNovyPrvekVzdy(k);
            porost->GetKategorie1MN()->Aktualni<TKategorie1>()->KATEGORIE = k;
        }
        for (const std::string& s : statusy) {
            porost->GetZvlStMN()->SetNovyPrvekVzdy(s);
            porost->GetZvlStMN()->Aktualni<TZvlSt>()->ZVL_STATUT = s;
        }
        const std::pair<const char*, int> dreviny[] = {{"SM", 40}, {"BK", 30}, {"JD", 20}, {"DB", 10}};
        for (const auto& [zkr, zast] : dreviny) {
            etaz->GetDrevinaMN()->SetNovyPrvekVzdy(zkr);
            etaz->GetDrevina()->SetDR_ZKR(zkr);
            etaz->GetDrevina()->ZAST = zast;
        }

        TCiselQuira* c = celek.CiselQuira();
        c->GetLesTypPhsMN()->SetNovyPrvekVzdy("1");
        auto* typy = c->GetLesTypPhsMN()->Aktualni<TLesTypPhs>();
        for (int s = 0; s < PocetSloupcuPhs; ++s) typy->SlLesTyp[s] = std::to_string(s % 9) + "ABCDKMNPS"[s / 4];
        typy->SlLesTyp[17] = "3K";
        for (int i = 0; i < 300; ++i) {
            TDrKtgPhsMN* radky = c->GetDrKtgPhsMN();
            radky->SetNovyPrvekVzdy(std::to_string(i));
            auto* r = radky->Aktualni<TDrKtgPhs>();
            r->CisRadku = i + 1;
            r->Ktg_ZvlSt = kKategorie[i % kKategorie.size()] + ", " + kKategorie[(i + 3) % kKategorie.size()];
            r->ZkrDrev = kDreviny[i % kDreviny.size()] + ", " + kDreviny[(i + 7) % kDreviny.size()];
            r->DrevPodpur = kDreviny[(i + 11) % kDreviny.size()];
            if (i % 10 == 0) r->SpecPodminka = "VEK > " + std::to_string(60 + i / 10);
            THospSoubPhsMN* soubory = c->GetHospSoubPhsMN();
            soubory->SetNovyPrvekVzdy(std::to_string(i + 1));
            auto* s = soubory->Aktualni<THospSoubPhs>();
            s->CisRad1 = i + 1;
            s->SlHospSoub[i % 5] = std::to_string(200 + i % 40);
        }
    }
};

void BM_SetOfAStoreyFoundByItsCategory(benchmark::State& state) {
    THledaniVTabulkach t({"10a"}, {});
    for (auto _ : state) benchmark::DoNotOptimize(t.etaz->GetHSdleKLEWinNas());
    state.counters["HS"] = t.etaz->GetHSdleKLEWinNas();
}
BENCHMARK(BM_SetOfAStoreyFoundByItsCategory)->Unit(benchmark::kMicrosecond);

// Two categories and two statuses: every joined text is tried before the single categories.
void BM_SetOfAStoreyFoundAfterEveryJoinedText(benchmark::State& state) {
    THledaniVTabulkach t({"10a", "32c"}, {"6", "11"});
    for (auto _ : state) benchmark::DoNotOptimize(t.etaz->GetHSdleKLEWinNas());
    state.counters["HS"] = t.etaz->GetHSdleKLEWinNas();
}
BENCHMARK(BM_SetOfAStoreyFoundAfterEveryJoinedText)->Unit(benchmark::kMicrosecond);

}  // namespace
