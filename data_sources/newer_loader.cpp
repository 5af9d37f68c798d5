#include "data_sources/newer_loader.h"

#include <string>

#include "data_sources/ovr98.h"
#include "data_sources/sql_column_map.h"
#include "forest_model/areal_elements.h"
#include "forest_model/cell_properties.h"
#include "platform/db/dataset.h"
#include "shared_routines/shared_utils.h"

double CtiRealny6(db::TDataSet& tabulka, const std::string& sloupec) {
    return Zaokrouhli6(tabulka.FieldByName(sloupec).AsFloat());
}

void BarvaZeSloupce(TObecnyLesniPrvek* prvek, const std::string& policko, db::TDataSet& tabulka,
                    const std::string& sloupec, bool bezBarev) {
    if (bezBarev || !prvek) return;
    ZajistiVlastnosti(prvek);
    if (const db::TField* f = tabulka.FindField(sloupec)) NastavBarvuPolicka(prvek, policko, BarvaZKodu(f->AsInteger()));
}

namespace {

bool MaSloupec(db::TDataSet& tabulka, const char* sloupec) { return tabulka.FindField(sloupec) != nullptr; }

// Colour columns of the site block and the cells they colour.
struct TBarva {
    const char* sloupec;
    const char* policko;
};

void Barvy(TObecnyLesniPrvek* prvek, db::TDataSet& tabulka, std::initializer_list<TBarva> barvy, bool bezBarev) {
    for (const TBarva& b : barvy) BarvaZeSloupce(prvek, b.policko, tabulka, b.sloupec, bezBarev);
}

void CtiOchranuPrirody(TLesniPlosnyPrvek* prvek, db::TDataSet& tabulka, bool bezBarev) {
    if (!MaSloupec(tabulka, "EVL_KOD")) return;
    static constexpr TSloupec kKody[] = {
        {"EVL_KOD", TCteni::Text, "EVL_KOD"},    {"NPP_KOD", TCteni::Text, "NPP_KOD"},
        {"NPR_KOD", TCteni::Text, "NPR_KOD"},    {"PO_KOD", TCteni::Cele, "PO_KOD"},
        {"CHKO_KOD", TCteni::Cele, "CHKO_KOD"},  {"CHKO_Z_KOD", TCteni::Cele, "CHKO_Z_KOD"},
        {"NP_KOD", TCteni::Cele, "NP_KOD"},      {"NP_Z_KOD", TCteni::Cele, "NP_Z_KOD"},
        {"PP_KOD", TCteni::Cele, "PP_KOD"},      {"PR_KOD", TCteni::Cele, "PR_KOD"},
        {"SCHU_KOD", TCteni::Cele, "SCHU_KOD"},
    };
    Napln(prvek, tabulka, kKody);
    if (const db::TField* f = tabulka.FindField("MNG_REZIM")) prvek->MNG_REZIM = f->AsString();
    if (bezBarev || !MaSloupec(tabulka, "EVL_KOD_br")) return;
    for (const char* kod : {"EVL_KOD", "PO_KOD", "CHKO_KOD", "CHKO_Z_KOD", "NP_KOD", "NP_Z_KOD", "NPP_KOD", "NPR_KOD",
                            "PP_KOD", "PR_KOD", "SCHU_KOD", "MNG_REZIM"})
        BarvaZeSloupce(prvek, kod, tabulka, std::string(kod) + "_br", bezBarev);
}

}  // namespace

void NactiPolozkyStanoviste_db98(TLesniPlosnyPrvek* prvek, db::TDataSet& tabulka, bool bezBarev) {
    if (const db::TField* f = tabulka.FindField("LVS")) prvek->LVS = f->AsInteger();
    const bool bezlesi = As<TBezlesi>(prvek) != nullptr;
    if (bezlesi || As<TPorostniSkupina>(prvek)) {
        if (const db::TField* f = tabulka.FindField("LT")) prvek->SetLT(f->AsString());
        if (const db::TField* f = tabulka.FindField("SLT")) prvek->SLT = f->AsString();
        if (const db::TField* f = tabulka.FindField("PLT")) prvek->PLT = f->AsString();
        Barvy(prvek, tabulka, {{"LVS_br", "LVS"}, {"LT_br", "LT"}, {"PLT_br", "PLT"}}, bezBarev);
        if (bezlesi)
            Barvy(prvek, tabulka,
                  {{"LVS_br", "LVS_BZL"}, {"LT_br", "LT_BZL"}, {"PLT_br", "PLT_BZL"}, {"SLT_br", "SLT_BZL"}}, bezBarev);
    } else if (As<TJinyPozemek>(prvek)) {
        Barvy(prvek, tabulka, {{"LVS_br", "LVS_JP"}, {"LT_br", "LT_JP"}, {"PLT_br", "PLT_JP"}}, bezBarev);
    }
    CtiOchranuPrirody(prvek, tabulka, bezBarev);
}
