/*
 * Gives the side lists their common steps: fetching the current compartment, walking its storeys,
 * preparing values for a row, and making and closing the tables. The walk hands each storey with
 * its parents to a callback by reference, and the global flag Zrusit can end it early. A keyed
 * list passes through ZalozSdilenouTabulku first, then takes its rows, and ends in UzavriSKlicem.
 * Values of the computed unit are read from shared globals, so these must be set before the rows
 * are written.
 */
#include "report/tables/side_tables.h"

#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "report/shell/computed_record.h"
#include "report/shell/report_state.h"
#include "report/tables/result_table.h"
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
    // A missing Po gives 0, which is below zacatek, so the rest of the text is taken. With
    // "NMD:abc DTO:x" zacatek is 5 and po is 9, so four characters, "abc " with its blank, come
    // back.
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

void OtevriSdilenyVysledek(db::TTable& Tabulka) {
    // Each run makes the table anew and posts its rows one by one: one write at the close in
    // place of a durable write per row.
    Tabulka.WriteAtFlush = true;
    Tabulka.Open();
}

void ZalozSdilenouTabulku(db::TTable& Tabulka, const dexa::TDefiniceTabulky& Definice) {
    ZalozVysledkovouTabulku(Tabulka, Definice);
    // Closed so that the next call opens it afresh with WriteAtFlush already set.
    UzavriVysledkovouTabulku(Tabulka);
    OtevriSdilenyVysledek(Tabulka);
}

void UzavriSKlicem(db::TTable& Tabulka, const std::string& Index, const std::string& Pole) {
    UzavriVysledkovouTabulku(Tabulka);
    Tabulka.AddIndex(Index, Pole, db::ixPrimary);
}

bool JeSpoctenaVychova40() {
    TSpoctenyCelek zaznam;
    // The record is taken over even when the answer is false, so merely asking replaces the
    // computed unit's values.
    const bool spoctena = JeSpoctena("VYCH", "TABVYCHO.DB", &zaznam);
    PrevezmiSpoctenyCelek(zaznam);
    return spoctena;
}
