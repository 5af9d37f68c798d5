// Office, cadastre, owner and site codes of areal elements and stands, and the outline flag of
// the unit.
#include "forest_model/office_codes.h"

#include <vector>

#include "code_tables/code_tables.h"
#include "forest_model/element_data.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

namespace {

constexpr std::int32_t kZnackaORP = 200000;

// Areas summed per value in slots: a value takes the first slot that holds it or holds nothing
// yet, so the slots keep the order in which values first appear. The value of the largest sum
// wins, the first of equal sums.
template <class V>
class TSloty {
public:
    void Pridej(const V& hodnota, double plocha) {
        for (TSlot& slot : sloty_) {
            if (slot.hodnota == hodnota || slot.hodnota == V{}) {
                slot.hodnota = hodnota;
                slot.plocha += plocha;
                return;
            }
        }
        sloty_.push_back({hodnota, plocha});
    }
    V Nejvetsi() const {
        const TSlot* nejvetsi = nullptr;
        for (const TSlot& slot : sloty_)
            if (!nejvetsi || slot.plocha > nejvetsi->plocha) nejvetsi = &slot;
        return nejvetsi ? nejvetsi->hodnota : V{};
    }

private:
    struct TSlot {
        V hodnota;
        double plocha;
    };
    std::vector<TSlot> sloty_;
};

// The stand groups of a stand, or of every stand of a compartment, in set order.
std::vector<TPorostniSkupina*> Skupiny(TPorost& porost) {
    std::vector<TPorostniSkupina*> skupiny;
    TPorostniSkupinaMN* mnozina = porost.GetPorostniSkupinaMN();
    for (int i = 0; i < mnozina->GetCount(); ++i)
        if (auto* skupina = As<TPorostniSkupina>(mnozina->GetElement(i))) skupiny.push_back(skupina);
    return skupiny;
}

std::vector<TPorostniSkupina*> Skupiny(TOddeleni& oddeleni) {
    std::vector<TPorostniSkupina*> skupiny;
    TDilecMN* dilce = oddeleni.DilecMN();
    for (int d = 0; dilce && d < dilce->GetCount(); ++d) {
        auto* dilec = As<TDilec>(dilce->GetElement(d));
        if (!dilec) continue;
        TPorostMN* porosty = dilec->GetPorostMN();
        for (int p = 0; p < porosty->GetCount(); ++p)
            if (auto* porost = As<TPorost>(porosty->GetElement(p)))
                for (TPorostniSkupina* skupina : Skupiny(*porost)) skupiny.push_back(skupina);
    }
    return skupiny;
}

std::string PrevazujiciSLTSkupin(const std::vector<TPorostniSkupina*>& skupiny) {
    TSloty<std::string> sloty;
    for (TPorostniSkupina* skupina : skupiny) sloty.Pridej(skupina->GetSLT(), skupina->GetPlocha());
    return sloty.Nejvetsi();
}

std::int32_t PrevazujiciLVSSkupin(const std::vector<TPorostniSkupina*>& skupiny) {
    TSloty<std::int32_t> sloty;
    for (TPorostniSkupina* skupina : skupiny) {
        const std::string slt = skupina->GetSLT();
        if (slt.empty()) continue;
        const std::int32_t zona = RetezecNaCele(rtl::Copy(slt, 1, 1));
        if (zona != 0) sloty.Pridej(zona, skupina->GetPlocha());
    }
    return sloty.Nejvetsi();
}

// The owning stand's owner, for the elements without stand data of their own.
std::string MajKodPorostu(TLesniPlosnyNeporostniPrvek& e) {
    TPorost* porost = e.OwnerPorost();
    return porost ? porost->MAJ_KOD : std::string();
}

std::int32_t MajDruhPorostu(TLesniPlosnyNeporostniPrvek& e) {
    TPorost* porost = e.OwnerPorost();
    return porost ? porost->MAJ_DRUH : 0;
}

// The office forms that the unstocked land, other land and other areas publish under their
// own suffix.
template <class T>
void PublikujUrad(TPublisher<T>& p, const std::string& pripona) {
    p.Prop("LES_URAD_" + pripona, &T::GetLES_URAD, &T::SetLES_URAD).Stored(false);
    p.Prop("KU_KOD_" + pripona, &T::KU_KOD).Stored(false);
}

template <class T>
void PublikujVlastnika(TPublisher<T>& p, const std::string& pripona) {
    p.Prop("MAJ_KOD_" + pripona, &MajKodPorostu).Stored(false);
    p.Prop("MAJ_DRUH_" + pripona, &MajDruhPorostu).Stored(false);
}

}  // namespace

std::int32_t UlozeneCisloUradu(std::int32_t ulozene, std::int32_t hodnota) {
    if (hodnota >= kZnackaORP) return hodnota;
    std::string& rezim = StavModelu().Katastr6mist9Mist;
    rezim = rtl::UpperCase(BezMezer(rezim));
    if (rezim == "KU6MIST") return hodnota + kZnackaORP;
    if (rezim == "KU9MIST") return hodnota;
    // "DLEDAT" and every other mode keep the kind of the stored number.
    return ulozene >= kZnackaORP ? hodnota + kZnackaORP : hodnota;
}

std::string PrevazujiciSLT(TPorost& porost) { return PrevazujiciSLTSkupin(Skupiny(porost)); }
std::string PrevazujiciSLT(TOddeleni& oddeleni) { return PrevazujiciSLTSkupin(Skupiny(oddeleni)); }
std::int32_t PrevazujiciLVS(TPorost& porost) { return PrevazujiciLVSSkupin(Skupiny(porost)); }
std::int32_t PrevazujiciLVS(TOddeleni& oddeleni) { return PrevazujiciLVSSkupin(Skupiny(oddeleni)); }

// Areal elements ------------------------------------------------------------------------------------

std::int32_t TLesniPlosnyPrvek::GetLES_URAD() { return LLES_URAD >= kZnackaORP ? LLES_URAD - kZnackaORP : LLES_URAD; }

void TLesniPlosnyPrvek::SetLES_URAD(std::int32_t hodnota) { LLES_URAD = UlozeneCisloUradu(LLES_URAD, hodnota); }

void TLesniPlosnyPrvek::SetORP(std::int32_t hodnota) { LLES_URAD = hodnota < kZnackaORP ? hodnota + kZnackaORP : hodnota; }

void TLesniPlosnyPrvek::SetLT(const std::string& hodnota) { LT = rtl::AnsiUpperCase(hodnota); }

std::string TLesniPlosnyPrvek::GetSLT() {
    if (!BezMezer(SLT).empty()) return SLT;
    return rtl::Length(LT) > 1 ? rtl::Copy(LT, 1, 2) : LT;
}

void PublikujKody(TPublisher<TLesniPlosnyPrvek>& p) {
    using T = TLesniPlosnyPrvek;
    p.Prop("LES_URAD", &T::GetLES_URAD, &T::SetLES_URAD).Stored(false);
    p.Prop("ORP", &T::GetLES_URAD, &T::SetORP).Stored(false);
    // The office part of a nine-digit cadastre code.
    p.Write("LES_URAD_Z_KU_KOD", [](T& e, std::int32_t kod) { e.LLES_URAD = kod / 100000; }).Stored(false);
    p.Write("NactiORPzKU", [](T& e, std::int32_t) {
         std::int32_t orp = 0;
         if (e.GetCiselnik()) {
             const std::string text = TextZCiselnikuPrvku(e, "tb_Katastry", "Kod", rtl::IntToStr(e.KU_KOD), "ORP");
             // A mark of a missing table, code or failed search is no number.
             if (rtl::Pos("*", text) == 0) orp = RetezecNaCele(text);
         }
         e.SetLES_URAD(orp);
     }).Stored(false);
    p.Write("NactiORPzKU6", [](T& e, std::int32_t) {
         if (tciselnik* ciselnik = e.GetCiselnik()) e.SetLES_URAD(ciselnik->ORPzKU(e.KU_KOD));
     }).Stored(false);
}

void TPorostniSkupina::SetDAN(const std::string& hodnota) { DAN = rtl::AnsiUpperCase(hodnota); }

void PublikujKody(TPublisher<TLesniPlosnyNeporostniPrvek>& p) {
    p.Prop("MAJ_KOD", &MajKodPorostu).Stored(false);
    p.Prop("MAJ_DRUH", &MajDruhPorostu).Stored(false);
}

void PublikujKody(TPublisher<TBezlesi>& p) { PublikujUrad(p, "BZL"); }

void PublikujKody(TPublisher<TJinyPozemek>& p) {
    PublikujUrad(p, "JP");
    PublikujVlastnika(p, "JP");
}

void PublikujKody(TPublisher<TOstatni>& p) {
    PublikujUrad(p, "OST");
    PublikujVlastnika(p, "OST");
}

// Stand ---------------------------------------------------------------------------------------------

std::string TPorost::GetPAS_OHR() { return BezMezer(rtl::AnsiUpperCase(PAS_OHR)); }

void PublikujKody(TPublisher<TPorost>& p) {
    using T = TPorost;
    // The kind of ownership and the owner code padded to five digits.
    p.Prop("VLASTNIK", [](T& e) { return rtl::IntToStr(e.MAJ_DRUH) + DoplnZleva(e.MAJ_KOD, 5, '0'); },
           [](T& e, const std::string& text) {
               if (rtl::Length(text) != 6) {
                   ui::ShowMessage("U porostu " + e.GetCeleOznaceni() + " není vlastník \"" + text + "\" šestimístný.");
                   return;
               }
               e.MAJ_DRUH = RetezecNaCele(rtl::Copy(text, 1, 1));
               e.MAJ_KOD = rtl::Copy(text, 2, 5);
           })
        .Stored(false);
    p.Write("KU_KODpor", [](T& e, const std::string& text) {
         for (TLesniPlosnyPrvek* prvek : e.PlosnePrvky()) prvek->SetKU_KOD_xml(text);
     }).Stored(false);
}

// Management unit -----------------------------------------------------------------------------------

void TLHC::SetLHO(const std::string& text) { LHO = rtl::UpperCase(BezMezer(text)) == "A" ? "A" : "N"; }
