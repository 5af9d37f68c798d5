#include "report/variants/unit_head_writer.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "data_sources/forest_unit.h"
#include "data_sources/ovr98.h"
#include "forest_model/lhc.h"
#include "platform/db/table.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

void UlozLHC(TLesniCelek& celek) {
    if (celek.GetZdrojDat() == 2) UlozLHCVym98(celek);
}

void UlozLHCVym98(TLesniCelek& celek) { UlozPolozkyLHC_db98(celek.GetLHC(), *celek.Ovr98()); }

namespace {

// The columns in the order they are written and the head's value of each.
std::vector<std::pair<const char*, db::Value>> Sloupce(const TLHC& h) {
    return {
        {"LHC_KOD", h.LHC_KOD},       {"LHC_NAZ", h.LHC_NAZ},       {"LHP_OD", h.LHP_OD},
        {"LHP_DO", h.LHP_DO},         {"Puv_Dat", h.PUVOD_DAT},     {"ETAT_TO", h.ETAT_TO},
        {"ETAT_TV", h.ETAT_TV},       {"ETAT", h.ETAT},             {"ETAT_TVYB", h.ETAT_TVYB},
        {"LHP_Z_OD", h.LHP_Z_OD},     {"LHP_Z_DO", h.LHP_Z_DO},     {"LHP_Z_TAX", h.LHP_Z_TAX},
        {"LHP_TAX", h.LHP_TAX},       {"TEZ_PROC", h.TEZ_PROC},     {"NOR_PAS", h.NOR_PAS},
        {"LHC_PN_PRO", h.LHC_PN_PRO}, {"LHC_IND", h.LHC_IND},       {"LHC_MAX", h.LHC_MAX},
        {"LHP_LIC", h.LHP_LIC},       {"LHP_Z_LIC", h.LHP_Z_LIC},   {"LHP_NEZDAR", h.LHP_NEZDAR},
        {"MVYCH_DO40", h.MVYCH_DO40}, {"KU_DATUM", h.KU_DATUM},     {"LHC_IND_TO", h.LHC_IND_TO},
        {"LHC_IND_TV", h.LHC_IND_TV}, {"LHC_KOD_ID", h.LHC_KOD_ID}, {"LHO", h.LHO},
    };
}

// Texts go in as texts, so that a date column reads them as the user wrote them.
void Zapis(db::TField& pole, const db::Value& hodnota) {
    if (hodnota.IsString())
        pole.SetAsString(hodnota.Str());
    else
        pole.SetValue(hodnota);
}

// What an empty column reads as in the head: 0 or an empty text.
bool JakoPrazdne(const db::Value& hodnota) {
    return hodnota.IsNull() || (hodnota.IsNumber() && hodnota.AsDouble() == 0) ||
           (hodnota.IsString() && hodnota.Str().empty());
}

// The indicators a run of table 1 computes: written whatever they are.
bool Spocteny(std::string_view sloupec) {
    static constexpr std::string_view kSpoctene[] = {"NOR_PAS", "MVYCH_DO40", "TEZ_PROC", "LHC_IND",
                                                     "LHC_IND_TV", "LHC_IND_TO", "ETAT_TVYB"};
    return std::find(std::begin(kSpoctene), std::end(kSpoctene), sloupec) != std::end(kSpoctene);
}

// False when the column refused the value; it then keeps what it held. Any other empty column
// the head holds as 0 or "" stays empty, so that writing the head back changes only what the
// report set.
bool ZapisSloupec(db::TDataSet& tabulka, const char* sloupec, const db::Value& hodnota) {
    db::TField* pole = tabulka.FindField(sloupec);
    if (!pole) return true;
    if (pole->IsNull() && JakoPrazdne(hodnota) && !Spocteny(sloupec)) return true;
    const db::Value stara = pole->Value();
    try {
        Zapis(*pole, hodnota);
        return true;
    } catch (const rtl::Exception&) {
        try {
            pole->SetValue(stara);
        } catch (const rtl::Exception&) {
        }
        return false;
    }
}

void PridejLHO(db::TTable& tabulka) {
    const int radek = tabulka.RecNo();
    tabulka.Close();
    try {
        tabulka.AddTableField({"LHO", db::ftString, 1});
    } catch (const rtl::Exception&) {
        ui::ShowMessage("Nejde přidat LHO do tabulky LHC");
    }
    tabulka.Open();
    // The record the head was read from stays the one written.
    if (radek > 1) tabulka.SetRecNo(radek);
}

}  // namespace

void UlozPolozkyLHC_db98(TLHC* lhc, TOvr98& modul) {
    db::TTable& tabulka = modul.TB_LHC;
    if (!tabulka.FindField("LHO")) PridejLHO(tabulka);
    if (tabulka.State() != db::dsInsert) tabulka.Edit();
    ZapisSloupec(tabulka, "ID", db::Value(lhc->RId));
    for (const auto& [sloupec, hodnota] : Sloupce(*lhc))
        if (!ZapisSloupec(tabulka, sloupec, hodnota))
            ui::ShowMessage(std::string("Nejde zapsat ") + sloupec + " do tabulky LHC");
    try {
        tabulka.Post();
    } catch (...) {
        tabulka.Cancel();
        throw;
    }
    tabulka.FlushBuffers();
}
