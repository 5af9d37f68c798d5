// TABVYCHO.DB, the minimum extent of tending up to 40 years: per storey up to 40 years, a row
// for an urgent or repeated thinning and one for such a cleaning. The designations of the
// compartment, sub-compartment, stand and group stand on the first row of their block only, as
// in the printed list.
#include "forest_model/exchange_forms.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "platform/rtl/convert.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/result_table.h"
#include "report/tables/row_fields.h"
#include "report/tables/side_table_data.h"
#include "report/tables/side_tables.h"

namespace {
constexpr auto A = db::ftString, N = db::ftFloat, S = db::ftSmallint;
constexpr auto Txt = dexa::TDruhSloupce::Text, Plo = dexa::TDruhSloupce::Plocha;
}  // namespace

const dexa::TDefiniceTabulky kTabulkaVychovy{"TABVYCHO.DB",
                                             {
                                                 {"LHC", A, 6, Txt},
                                                 {"LHC_NAZ", A, 80, Txt},
                                                 {"Platnost", A, 12, Txt},
                                                 {"POddel", A, 3, Txt},
                                                 {"Oddel", A, 3, Txt},
                                                 {"Dilec", A, 1, Txt},
                                                 {"Porost", A, 1, Txt},
                                                 {"PorSk", A, 15, Txt},
                                                 {"Etaz", A, 3, Txt},
                                                 {"PloPor", N, 0, Plo},
                                                 {"Prorez", N, 0, Plo},
                                                 {"Probir", N, 0, Plo},
                                                 {"Naleh", S, 0, Txt},
                                                 {"PocZas", S, 0, Txt},
                                                 {"StareOzn", A, 30, Txt},
                                             }};

namespace {

// The two kinds of a storey in their order: the field of the area, the urgency as stored and as
// a number, the area and the number of interventions.
struct TDruhVychovy {
    const char* Pole;
    std::string TEtaz::*Nalehavost;
    std::int32_t (TEtaz::*NalehavostCislo)();
    double TEtaz::*Plocha;
    std::int32_t TEtaz::*Pocet;
};
const TDruhVychovy kDruhyVychovy[] = {
    {"Probir", &TEtaz::TV_NAL, &TEtaz::GetTV_NALi, &TEtaz::TV_P, &TEtaz::TV_POC},
    {"Prorez", &TEtaz::PRO_NAL, &TEtaz::GetPRO_NALi, &TEtaz::PRO_P, &TEtaz::PRO_POC},
};

// Urgent (in the data standard's form) or repeated, with an area.
bool PocitaSe(TEtaz& etaz, const TDruhVychovy& druh) {
    return (NalehavostXML(etaz.*druh.Nalehavost) == "1" || etaz.*druh.Pocet > 1) && etaz.*druh.Plocha > 0;
}

}  // namespace

void TFVypoc::ZalozVychovu40() { ZalozVysledkovouTabulku(TabVych, kTabulkaVychovy); }

void TFVypoc::ZapisVychovu40() {
    TOddeleni* oddeleni = AktualniOddeleni();
    if (!oddeleni) return;
    const std::string odd = rtl::IntToStr(oddeleni->ODD);
    TPoleRadku pole(TabVych);
    // The levels of the row written last: a level's designation goes on the first row within it.
    bool prvni = true;
    const TDilec* dilec = nullptr;
    const TPorost* porost = nullptr;
    const TPorostniSkupina* skupina = nullptr;
    ProjdiEtazeOddeleni(*oddeleni, false, [&](const TEtazSeznamu& e) {
        if (e.etaz.VEK > 40) return;
        for (const TDruhVychovy& druh : kDruhyVychovy) {
            if (!PocitaSe(e.etaz, druh)) continue;
            PridejPrazdnyRadek(TabVych);
            pole("LHC").SetAsString(SpoctenyKodLHC);
            pole("LHC_NAZ").SetAsString(SpoctenyNazevLHC);
            pole("Platnost").SetAsString(PlatnostVypoctu());
            pole("POddel").SetAsString(odd);
            if (prvni) pole("Oddel").SetAsString(odd);
            if (&e.dilec != dilec) pole("Dilec").SetAsString(e.dilec.DIL);
            if (&e.porost != porost) pole("Porost").SetAsString(e.porost.POR);
            if (&e.skupina != skupina) {
                pole("PorSk").SetAsString(e.skupina.PSK);
                if (const double plocha = e.skupina.GetPlocha(); plocha > 0)
                    pole("PloPor").SetAsFloat(plocha);
            }
            pole("Etaz").SetAsString(e.etaz.ETAZ);
            pole(druh.Pole).SetAsFloat(e.etaz.*druh.Plocha);
            pole("Naleh").SetAsInteger((e.etaz.*druh.NalehavostCislo)());
            pole("PocZas").SetAsInteger(e.etaz.*druh.Pocet);
            pole("StareOzn").SetAsString(e.skupina.StareOzn);
            TabVych.Post();
            prvni = false;
            dilec = &e.dilec;
            porost = &e.porost;
            skupina = &e.skupina;
        }
    });
}

void TFVypoc::DokonciVychovu40() { UzavriVysledkovouTabulku(TabVych); }
