#include "forest_model/storey_management_search.h"

#include <memory>
#include <optional>
#include <vector>

#include "code_tables/code_list_container.h"
#include "code_tables/management_sets.h"
#include "forest_model/facade.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "framework/expr/condition_functions.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

namespace {

// Sets of 10000 or more do not fit the set numbers of the tables that take them.
constexpr std::int32_t kNejvyssiHS = 9999;

// One result of a grouping with the shares of the species that gave it, as main and as
// supporting species. A result of 0 marks a free slot as well.
struct TSlotHS {
    std::int32_t hs = 0;
    std::int32_t hlavni = 0;
    std::int32_t podpurna = 0;
};

// The first slot holding the result or free; a new one when there is none.
TSlotHS& SlotVysledku(std::vector<TSlotHS>& sloty, std::int32_t hs) {
    for (TSlotHS& slot : sloty)
        if (slot.hs == hs || slot.hs == 0) {
            slot.hs = hs;
            return slot;
        }
    sloty.push_back({hs, 0, 0});
    return sloty.back();
}

// The slot with the largest main share (the first of equal ones); below 50 the sum of main and
// supporting share decides, then the main share, then the order.
const TSlotHS* VybranySlot(const std::vector<TSlotHS>& sloty) {
    if (sloty.empty()) return nullptr;
    const TSlotHS* vybrany = &sloty.front();
    for (const TSlotHS& slot : sloty)
        if (slot.hlavni > vybrany->hlavni) vybrany = &slot;
    if (vybrany->hlavni >= 50) return vybrany;
    vybrany = &sloty.front();
    for (const TSlotHS& slot : sloty) {
        const std::int32_t soucet = slot.hlavni + slot.podpurna, nejvetsi = vybrany->hlavni + vybrany->podpurna;
        if (soucet > nejvetsi || (soucet == nejvetsi && slot.hlavni > vybrany->hlavni)) vybrany = &slot;
    }
    return vybrany;
}

struct TDrevinaPodil {
    std::string zkratka;
    std::int32_t podil = 0;
};

// One search of one storey; the forest-type column is looked up once.
class THledaniHS {
public:
    THledaniHS(TEtaz& etaz, TCiselQuira& kontejner) : etaz_(etaz), kontejner_(kontejner) {}

    // The category texts in their order, each grouped, until one gives a set; 0 when none does.
    // Chyba gets the failures collected for the first text.
    std::int32_t Hledej(std::string& chyba) {
        TPorostniSkupina* skupina = etaz_.OwnerPorostniSkupina();
        TPorost* porost = skupina ? skupina->OwnerPorost() : nullptr;
        if (!porost) throw rtl::Exception("etáž bez porostu");
        lesniTyp_ = skupina->LT;
        NactiDreviny();

        TKategorie1MN* kategorie = porost->GetKategorie1MN();
        TZvlStMN* statusyMN = porost->GetZvlStMN();
        std::vector<std::string> statusy;
        for (TZvlSt* s : statusyMN->Prvky<TZvlSt>()) statusy.push_back(s->ZVL_STATUT);
        const std::string vsechnyKtg = kategorie->GetKategorieVcetnePrekryvu();
        const std::string vsechnyZvlSt = statusyMN->GetZvlStVcetnePrekryvu();

        std::string dalsiChyba;
        std::int32_t hs =
            Seskup(BezMezer(vsechnyZvlSt).empty() ? vsechnyKtg : vsechnyKtg + ":" + vsechnyZvlSt, chyba);
        for (std::size_t i = 0; hs <= 0 && i < statusy.size(); ++i) hs = Seskup(vsechnyKtg + ":" + statusy[i], dalsiChyba);
        if (hs <= 0) hs = Seskup(vsechnyKtg, dalsiChyba);
        const std::vector<TKategorie1*> ktg = kategorie->Prvky<TKategorie1>();
        if (hs > 0 || ktg.empty()) return hs;

        const std::string prvni = ktg.front()->KATEGORIE;
        for (std::size_t i = 0; hs <= 0 && i < statusy.size(); ++i) hs = Seskup(prvni + ":" + statusy[i], dalsiChyba);
        if (hs <= 0) hs = Seskup(prvni, dalsiChyba);
        for (std::size_t k = 0; hs <= 0 && k < ktg.size(); ++k)
            for (std::size_t i = 0; hs <= 0 && i < statusy.size(); ++i)
                hs = Seskup(ktg[k]->KATEGORIE + ":" + statusy[i], dalsiChyba);
        for (std::size_t k = 0; hs <= 0 && k < ktg.size(); ++k) hs = Seskup(ktg[k]->KATEGORIE, dalsiChyba);
        return hs;
    }

private:
    // The species with their shares; without species the afforestation rows.
    void NactiDreviny() {
        TDrevinaMN* dreviny = etaz_.GetDrevinaMN();
        for (TDrevina* d : dreviny->Prvky<TDrevina>()) dreviny_.push_back({BezMezer(d->GetDR_ZKR()), d->ZAST});
        if (!dreviny_.empty()) return;
        if (TZalesneniMN* zalesneni = etaz_.ZalesneniMNKdyzJe())
            for (TZalesneni* z : zalesneni->Prvky<TZalesneni>()) dreviny_.push_back({BezMezer(z->ZAL_DR), z->ZAL_DR_P});
    }

    // The species grouping of one category text; Chyba collects the failed main look-ups.
    std::int32_t Seskup(const std::string& kategorie, std::string& chyba) {
        chyba.clear();
        std::vector<TSlotHS> sloty;
        for (const TDrevinaPodil& d : dreviny_) {
            std::int32_t hs = 0;
            std::string text;
            if (!Vyhledej(kategorie, d.zkratka, false, hs, text)) {
                chyba += text + " ";
                hs = -1;
            }
            SlotVysledku(sloty, hs).hlavni += d.podil;
            if (Vyhledej(kategorie, d.zkratka, true, hs, text)) SlotVysledku(sloty, hs).podpurna += d.podil;
        }
        const TSlotHS* vybrany = VybranySlot(sloty);
        if (!vybrany || vybrany->hs == -1) return 0;
        return vybrany->hs;
    }

    // The set of one species in the category; false with Chyba when it cannot be found. A
    // missing table is shown and gives 0.
    bool Vyhledej(const std::string& kategorie, const std::string& drevina, bool podpurna, std::int32_t& hs,
                  std::string& chyba) {
        hs = 0;
        chyba.clear();
        TLesTypPhsMN* lesniTypy = kontejner_.GetLesTypPhsMN();
        if (!lesniTypy) {
            ui::ShowMessage("Chybí údaje v KLEWIN(LesTypPhsMN).");
            return true;
        }
        if (!sloupec_) sloupec_ = lesniTypy->SloupecLesnihoTypu(lesniTyp_);
        if (*sloupec_ < 0) {
            chyba = "Lesni typ \"" + lesniTyp_ + "\" neni v KLEWin.";
            return false;
        }
        TDrKtgPhsMN* radky = kontejner_.GetDrKtgPhsMN();
        if (!radky) {
            ui::ShowMessage("Chybí údaje v KLEWIN(DrKtgPhsMN).");
            return true;
        }
        std::optional<std::int32_t> cisloRadku;
        for (TDrKtgPhs* radek : radky->Prvky<TDrKtgPhs>())
            if (radek->ObsahujeDrevinu(drevina, podpurna) && radek->ObsahujeKtgZvlSt(kategorie) && Plati(*radek))
                cisloRadku = radek->CisRadku;
        if (!cisloRadku) {
            chyba = "Pro drevinu \"" + drevina + "\" a kategorii \"" + kategorie +
                    "\" jsem v KleWin nenašel odpovídající řádek.";
            return false;
        }
        THospSoubPhsMN* soubory = kontejner_.GetHospSoubPhsMN();
        if (!soubory) {
            ui::ShowMessage("Chybí údaje v KLEWIN(HospSoubPhsMN).");
            return true;
        }
        const int index = soubory->IndexRadku(*cisloRadku);
        if (index < 0) {
            chyba = "V KleWin neexistuje řádek číslo " + rtl::IntToStr(*cisloRadku);
            return false;
        }
        std::string bunka;
        As<THospSoubPhs>(soubory->GetElement(index))->HodnotaSloupce(*sloupec_, bunka);
        hs = RetezecNaCele(bunka);
        if (hs >= 10000) {
            chyba = "  Hosp.soub=" + rtl::IntToStr(hs) + ". Příliš vysoké číslo.";
            hs = kNejvyssiHS;
        }
        return true;
    }

    // The row's condition on a facade of the storey's unit; a row without one holds.
    bool Plati(TDrKtgPhs& radek) {
        if (BezMezer(radek.SpecPodminka).empty()) return true;
        std::unique_ptr<TCondition> podminka(VytvorPodminku(radek.SpecPodminka));
        return PlatiPodminka(PrezentaceJednotkyEtaze(&etaz_).get(), podminka.get());
    }

    TEtaz& etaz_;
    TCiselQuira& kontejner_;
    std::string lesniTyp_;
    std::optional<int> sloupec_;
    std::vector<TDrevinaPodil> dreviny_;
};

}  // namespace

std::int32_t TEtaz::GetHSdleKLEWinNasStary() {
    std::int32_t hs = 0;
    std::string chyba;
    try {
        if (auto* kontejner = As<TCiselQuira>(GetciselQuiraOwnEnt())) hs = THledaniHS(*this, *kontejner).Hledej(chyba);
    } catch (...) {
        hs = 0;
    }
    if (hs > 0) return hs;
    // A caller collecting the failures asks for them this way and reads them afterwards.
    if (ChybaHSDlePhs == "ZAPIS CHYBU")
        ChybaHSDlePhs = chyba;
    else
        ui::ShowMessage(GetCeleOznaceni() + " : " + chyba);
    return hs;
}

std::int32_t TEtaz::GetHSdleKLEWinNas() {
    TPorostniSkupina* skupina = OwnerPorostniSkupina();
    if (StavModelu().triditKategoriePredHSdleKLEWIN && skupina && skupina->OwnerPorost())
        skupina->OwnerPorost()->GetKategorie1MN()->SeradPodleProperty("KATEGORIE", true);
    // The newer computation is the older one; the switch changes nothing.
    return GetHSdleKLEWinNasStary();
}

void PublikujHledaniHS(TPublisher<TEtaz>& p) {
    using T = TEtaz;
    p.Prop("HSdleKLEWinNas", &T::GetHSdleKLEWinNas).Stored(false);
    p.Prop("HSdleKLEWinNasStary", &T::GetHSdleKLEWinNasStary).Stored(false);
}
