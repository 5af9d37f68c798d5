#include "report/tables/side_tables.h"

#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "report/shell/report_state.h"
#include "shared_routines/result_table.h"
#include "report/tables/walk.h"

TOddeleni* AktualniOddeleni() { return LesniCelek ? LesniCelek->GetLHC()->GetOddeleni() : nullptr; }

void ProjdiEtazeOddeleni(TOddeleni& oddeleni, bool VcetneNeu, const std::function<void(const TEtazSeznamu&)>& Etaz) {
    TDilecMN* dilce = oddeleni.DilecMN();
    if (!dilce) return;
    for (int d = 0; d < dilce->GetCount(); ++d) {
        TDilec& dilec = *oddeleni.DilecIndexem(d);
        for (int p = 0; p < dilec.GetPorostMN()->GetCount(); ++p) {
            if (Zrusit) return;
            TPorost& porost = *dilec.PorostIndexem(p);
            for (int s = 0; s < porost.GetPorostniSkupinaMN()->GetCount(); ++s) {
                TPorostniSkupina& skupina = *porost.PorostniSkupinaIndexem(s);
                if (!VcetneNeu && JeSkupinaNeu(skupina)) continue;
                for (int e = 0; e < skupina.GetEtazMN()->GetCount(); ++e)
                    Etaz({dilec, porost, skupina, *skupina.EtazIndexem(e)});
            }
        }
    }
}

std::string DuvodZaZnackou(const std::string& Text, const std::string& Od, const std::string& Po) {
    const int od = rtl::Pos(Od, Text);
    if (od == 0) return {};
    const int zacatek = od + rtl::Length(Od);
    const int po = rtl::Pos(Po, Text);
    const int delka = po >= zacatek ? po - zacatek : rtl::Length(Text);
    return rtl::Copy(Text, zacatek, delka);
}

std::string PlatnostVypoctu() { return SpoctenaPlatnostOd + "-" + SpoctenaPlatnostDo; }

void NastavCeleCislo(db::TField& Pole, const std::string& Text) {
    std::int32_t cislo = 0;
    if (!Text.empty() && rtl::TryStrToInt(Text, cislo))
        Pole.SetAsInteger(cislo);
    else
        Pole.Clear();
}

void ZalozSdilenouTabulku(db::TTable& Tabulka, const std::string& Jmeno, const std::vector<db::TFieldDef>& Pole) {
    ZalozVysledkovouTabulku(Tabulka, Jmeno, Pole);
    UzavriVysledkovouTabulku(Tabulka);
    Tabulka.Open();
}

void ZalozSdilenouTabulku(db::TTable& Tabulka, const dexa::TDefiniceTabulky& Definice) {
    ZalozSdilenouTabulku(Tabulka, Definice.Soubor, Definice.Pole());
}

void UzavriSKlicem(db::TTable& Tabulka, const std::string& Index, const std::string& Pole) {
    UzavriVysledkovouTabulku(Tabulka);
    Tabulka.AddIndex(Index, Pole, db::ixPrimary);
}

bool JeSpoctenaVychova40() {
    {
        const os::TIniFile ini(AdresarTabulek + "Dexa.ini");
        const std::string s = "Vypoctene LHC";
        SpoctenyKodLHC = ini.ReadString(s, "VYCH_LHC_KOD", "");
        SpoctenyNazevLHC = ini.ReadString(s, "VYCH_LHC_NAZ", "");
        SpoctenaPlatnostOd = ini.ReadString(s, "VYCH_LHC_OD", "");
        SpoctenaPlatnostDo = ini.ReadString(s, "VYCH_LHC_DO", "");
    }
    // Both sides trimmed: a unit whose name carries a blank still matches its own run.
    return !AdresarTabulek.empty() && os::FileExists(AdresarTabulek + "TABVYCHO.DB") &&
           rtl::Trim(KodLHC) == rtl::Trim(SpoctenyKodLHC) && rtl::Trim(NazevLHC) == rtl::Trim(SpoctenyNazevLHC) &&
           rtl::Trim(PlatnostOd) == rtl::Trim(SpoctenaPlatnostOd) &&
           rtl::Trim(PlatnostDo) == rtl::Trim(SpoctenaPlatnostDo);
}
