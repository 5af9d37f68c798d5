/*
 * Reads a forest unit from the tables of TOvr98 into the model: the unit's head, and compartments
 * as whole trees down to species and their damage. Constant maps of column to property drive most
 * of the copying, through a remembered column look-up. On the way down, an element is first
 * created in its owner's set under the row's designation and then filled from the table's current
 * row. The detail tables are not filtered here, so the walk relies on the module to keep them on
 * the rows of their master; cursor positions are the state all readers share. PripojZavadecVym98
 * hands the entry points to the dispatch.
 */
#include "data_sources/newer_loader.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "code_tables/code_tables.h"
#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/ovr98.h"
#include "data_sources/lookup_memo.h"
#include "data_sources/sql_column_map.h"
#include "forest_model/cell_properties.h"
#include "forest_model/forest_classes.h"
#include "forest_model/lhc.h"
#include "framework/core/persistent.h"
#include "framework/world/messages.h"
#include "platform/db/dataset.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

double CtiRealny6(db::TDataSet& tabulka, const std::string& sloupec) {
    return Zaokrouhli6(tabulka.FieldByName(sloupec).AsFloat());
}

// Nil when the table has no such column, and that answer is remembered too. The key holds the
// address of the name, not its text, so pass string literals: a temporary buffer reused for
// another name under the same generation would be answered with the earlier column.
db::TField* SloupecTabulky(db::TDataSet& tabulka, const char* sloupec) {
    // Room for the columns of every table at once; the generation and the address are mixed so
    // that neighbouring literals spread over the table.
    using TKlic = std::pair<std::uint64_t, const char*>;
    // One memo per thread, so it needs no lock. It has 2^12 = 4096 pairs of places, and an entry
    // pushed out costs only another FindField.
    thread_local TPametHledani<TKlic, db::TField*, 12> naposled;
    // The key has no table pointer, so the generation alone must tell apart two tables, and one
    // table before and after its fields are rebuilt; otherwise a stale field pointer would be
    // returned.
    const std::uint64_t generace = tabulka.FieldsGeneration();
    const std::uint64_t h = generace * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<std::uintptr_t>(sloupec) * 0xC2B2AE3D27D4EB4Full;
    return naposled.Najdi(TKlic{generace, sloupec}, h, [&] { return tabulka.FindField(sloupec); });
}

// The form for required columns. The second look-up by name runs only after the first found
// nothing, so that the table itself raises its error for the missing column.
db::TField& PoleTabulky(db::TDataSet& tabulka, const char* sloupec) {
    if (db::TField* f = SloupecTabulky(tabulka, sloupec)) return *f;
    return tabulka.FieldByName(sloupec);  // raises
}

// Texts are returned as stored and null as the empty text. A whole number such as 12.0 becomes
// "12", while 12.5, dates and anything else go through the field's own conversion.
std::string TextPole(const db::TField& pole) {
    db::Value v = pole.Value();
    if (v.IsString()) return std::move(std::get<std::string>(v.v));
    if (v.IsNull()) return {};
    // FloatToStr writes a whole number below 1e15 as its digits; printing it is dear.
    if (v.IsFloat() && !db::IsDateType(pole.DataType)) {
        // Dates are kept out of this branch because a date held as a whole number would be written
        // as bare digits. NaN fails the first comparison and also falls through to AsString; below
        // 1e15 the cast to 64 bits cannot overflow.
        const double d = std::get<double>(v.v);
        if (std::fabs(d) < 1e15 && d == std::trunc(d)) return std::to_string(static_cast<std::int64_t>(d));
    }
    return pole.AsString();
}

namespace {

// A missing property counts as one that cannot be written, so callers need a single test.
bool LzeZapsat(const TPropInfo* p) { return p && p->HasWriter(); }

}  // namespace

// Raises for a property that is unknown or has no writer instead of dropping the value, so a
// misspelt map entry shows at the first row read with it.
void ZapisSloupec98(TPersistent* prvek, const char* vlastnost, const db::TField& f, TCteni jak) {
    const TPropInfo* p = VlastnostTridy(prvek->ClassType(), vlastnost);
    if (!LzeZapsat(p)) throw rtl::Exception(std::string("The model has no writable property ") + vlastnost);
    ZapisDoVlastnosti(prvek, p, f, jak, TextPole);
}

// Every column of the map is required. Properties are written in map order, so when a column in
// the middle is missing, those before it are already set when the exception leaves.
void Napln98(TPersistent* prvek, db::TDataSet& tabulka, std::span<const TSloupec> mapa) {
    for (const auto& s : mapa) ZapisSloupec98(prvek, s.vlastnost, PoleTabulky(tabulka, s.sloupec), s.jak);
}

// Does the work of Napln98 for many rows: fields and properties are resolved once and then reused
// while the map, the element's class and the table's field generation stay the same. An instance
// alternating between maps or classes would resolve again at every change, which is why callers
// keep one instance per map.
void TCteniSloupcu::Napln(TPersistent* prvek, db::TDataSet& tabulka, std::span<const TSloupec> mapa) {
    const TClass trida = prvek->ClassType();
    if (mapa.data() != mapa_ || mapa.size() != cile_.size() || trida != trida_ || tabulka.FieldsGeneration() != generace_) {
        // Invalidated before the rebuilding starts: if a look-up raises halfway, the next call
        // finds no matching map and resolves again instead of using a partial list.
        mapa_ = nullptr;
        cile_.clear();
        for (const auto& s : mapa) {
            const db::TField* f = SloupecTabulky(tabulka, s.sloupec);
            const TPropInfo* p = VlastnostTridy(trida, s.vlastnost);
            // A missing column or property raises where Napln98 raises, after the columns before it.
            if (!f || !LzeZapsat(p)) {
                cile_.clear();
                return Napln98(prvek, tabulka, mapa);
            }
            cile_.emplace_back(f, p);
        }
        mapa_ = mapa.data();
        trida_ = trida;
        generace_ = tabulka.FieldsGeneration();
    }
    // The targets were resolved in map order, one per entry, so index i names the same column in
    // both lists.
    for (std::size_t i = 0; i < cile_.size(); ++i) ZapisDoVlastnosti(prvek, cile_[i].second, *cile_[i].first, mapa[i].jak, TextPole);
}

// The lenient counterpart of Napln98: an absent column leaves the property as it was. A property
// the model lacks still raises, provided the column is there.
void NaplnCoJe98(TPersistent* prvek, db::TDataSet& tabulka, std::span<const TSloupec> mapa) {
    for (const auto& s : mapa)
        if (const db::TField* f = SloupecTabulky(tabulka, s.sloupec)) ZapisSloupec98(prvek, s.vlastnost, *f, s.jak);
}

// Does nothing without an element or when colours are not wanted. A missing colour column leaves
// the cell's colour untouched, though the element's cell properties have been ensured by then.
void BarvaZeSloupce(TObecnyLesniPrvek* prvek, const std::string& policko, db::TDataSet& tabulka, const char* sloupec,
                    bool bezBarev) {
    if (bezBarev || !prvek) return;
    ZajistiVlastnosti(prvek);
    if (const db::TField* f = SloupecTabulky(tabulka, sloupec)) NastavBarvuPolicka(prvek, policko, BarvaZKodu(f->AsInteger()));
}

void BarvyZeSloupcu(TObecnyLesniPrvek* prvek, db::TDataSet& tabulka, std::span<const TBarvaSloupce> barvy, bool bezBarev) {
    if (bezBarev || !prvek) return;  // before the cells' names are made
    for (const TBarvaSloupce& b : barvy) BarvaZeSloupce(prvek, b.policko, tabulka, b.sloupec, bezBarev);
}

namespace {

using enum TCteni;

bool MaSloupec(db::TDataSet& tabulka, const char* sloupec) { return SloupecTabulky(tabulka, sloupec) != nullptr; }

// An entry reads column, way of reading, model property. This group is read as a whole once
// EVL_KOD is found, so a table with that column must have the others too.
constexpr TSloupec kOchranaPrirody[] = {
    {"EVL_KOD", Text, "EVL_KOD"},   {"NPP_KOD", Text, "NPP_KOD"},       {"NPR_KOD", Text, "NPR_KOD"},
    {"PO_KOD", Cele, "PO_KOD"},     {"CHKO_KOD", Cele, "CHKO_KOD"},     {"CHKO_Z_KOD", Cele, "CHKO_Z_KOD"},
    {"NP_KOD", Cele, "NP_KOD"},     {"NP_Z_KOD", Cele, "NP_Z_KOD"},     {"PP_KOD", Cele, "PP_KOD"},
    {"PR_KOD", Cele, "PR_KOD"},     {"SCHU_KOD", Cele, "SCHU_KOD"},
};
// Kept apart from the group above because it is read only where the column exists.
constexpr TSloupec kRezim[] = {{"MNG_REZIM", Text, "MNG_REZIM"}};
// An entry reads colour column, then the cell it colours: EVL_KOD_br holds the colour code for the
// cell EVL_KOD.
constexpr TBarvaSloupce kBarvyOchrany[] = {
    {"EVL_KOD_br", "EVL_KOD"}, {"PO_KOD_br", "PO_KOD"},   {"CHKO_KOD_br", "CHKO_KOD"}, {"CHKO_Z_KOD_br", "CHKO_Z_KOD"},
    {"NP_KOD_br", "NP_KOD"},   {"NP_Z_KOD_br", "NP_Z_KOD"}, {"NPP_KOD_br", "NPP_KOD"}, {"NPR_KOD_br", "NPR_KOD"},
    {"PP_KOD_br", "PP_KOD"},   {"PR_KOD_br", "PR_KOD"},   {"SCHU_KOD_br", "SCHU_KOD"}, {"MNG_REZIM_br", "MNG_REZIM"},
};

// Older layouts have no nature-protection columns at all.
void CtiOchranuPrirody(TLesniPlosnyPrvek* prvek, db::TDataSet& tabulka, bool bezBarev) {
    // One column stands for the whole group. Without this test the strict read below would raise
    // on the first missing column and end the reading of the element.
    if (!MaSloupec(tabulka, "EVL_KOD")) return;
    thread_local TCteniSloupcu cteniOchranaPrirody;
    cteniOchranaPrirody.Napln(prvek, tabulka, kOchranaPrirody);
    NaplnCoJe98(prvek, tabulka, kRezim);
    if (MaSloupec(tabulka, "EVL_KOD_br")) BarvyZeSloupcu(prvek, tabulka, kBarvyOchrany, bezBarev);
}

constexpr TSloupec kStanoviste[] = {{"LT", Text, "LT"}, {"SLT", Text, "SLT"}, {"PLT", Text, "PLT"}};
constexpr TSloupec kLvs[] = {{"LVS", Cele, "LVS"}};
constexpr TBarvaSloupce kBarvyStanoviste[] = {{"LVS_br", "LVS"}, {"LT_br", "LT"}, {"PLT_br", "PLT"}};
// The same colour columns as above, applied to a second set of cells: for unstocked land LVS_br
// colours both LVS and LVS_BZL. SLT_br is used only here.
constexpr TBarvaSloupce kBarvyStanovisteBezlesi[] = {
    {"LVS_br", "LVS_BZL"}, {"LT_br", "LT_BZL"}, {"PLT_br", "PLT_BZL"}, {"SLT_br", "SLT_BZL"}};
constexpr TBarvaSloupce kBarvyStanovisteJinych[] = {{"LVS_br", "LVS_JP"}, {"LT_br", "LT_JP"}, {"PLT_br", "PLT_JP"}};

}  // namespace

// Only stand groups and unstocked land take site types; other land has only their colours.
void NactiPolozkyStanoviste_db98(TLesniPlosnyPrvek* prvek, db::TDataSet& tabulka, bool bezBarev) {
    // LVS is read for any kind of element; the class decides only about the site types and about
    // which cells get the colours.
    NaplnCoJe98(prvek, tabulka, kLvs);
    const bool bezlesi = As<TBezlesi>(prvek) != nullptr;
    if (bezlesi || As<TPorostniSkupina>(prvek)) {
        NaplnCoJe98(prvek, tabulka, kStanoviste);
        BarvyZeSloupcu(prvek, tabulka, kBarvyStanoviste, bezBarev);
        if (bezlesi) BarvyZeSloupcu(prvek, tabulka, kBarvyStanovisteBezlesi, bezBarev);
    } else if (As<TJinyPozemek>(prvek)) {
        BarvyZeSloupcu(prvek, tabulka, kBarvyStanovisteJinych, bezBarev);
    }
    CtiOchranuPrirody(prvek, tabulka, bezBarev);
}

// ---- unit head ---------------------------------------------------------------------------------

namespace {

// Here column and property names may differ: the row's ID goes to RId. All of these columns are
// required.
constexpr TSloupec kHlava[] = {
    {"ID", Cele, "RId"},
    {"LHC_KOD", Cele, "LHC_KOD"},
    {"LHC_NAZ", Text, "LHC_NAZ"},
    {"LHP_OD", Text, "LHP_OD"},
    {"LHP_DO", Text, "LHP_DO"},
};
// Older unit tables lack some of these: the first one missing ends the group.
constexpr TSloupec kHlavaSkupinaA[] = {
    {"ETAT_TO", Cele, "ETAT_TO"},       {"ETAT_TV", Cele, "ETAT_TV"},
    {"ETAT", Cele, "ETAT"},             {"ETAT_TVYB", Cele, "ETAT_TVYB"},
    {"LHP_Z_OD", Text, "LHP_Z_OD"},     {"LHP_Z_DO", Text, "LHP_Z_DO"},
    {"LHP_Z_TAX", Text, "LHP_Z_TAX"},   {"LHP_TAX", Text, "LHP_TAX"},
    {"TEZ_PROC", Cele, "TEZ_PROC"},     {"NOR_PAS", Cele, "NOR_PAS"},
    {"LHC_PN_PRO", Cele, "LHC_PN_PRO"}, {"LHC_IND", Cele, "LHC_IND"},
    {"LHC_MAX", Cele, "LHC_MAX"},
};
constexpr TSloupec kHlavaVolitelne[] = {
    {"LHO", Text, "LHO"},
    {"LHP_LIC", Text, "LHP_LIC"},
    {"LHP_Z_LIC", Text, "LHP_Z_LIC"},
    {"MVYCH_DO40", Realne6, "MVYCH_DO40"},
    // Not used by the report, but written back with the head: read so that they keep their values.
    {"LHP_NEZDAR", Cele, "LHP_NEZDAR"},
    {"LHC_KOD_ID", Cele, "LHC_KOD_ID"},
};
// Read strictly and last, so a unit table lacking one of these raises after the rest of the head
// has been filled.
constexpr TSloupec kHlavaKonec[] = {
    {"LHC_IND_TV", Cele, "LHC_IND_TV"},
    {"LHC_IND_TO", Cele, "LHC_IND_TO"},
    {"KU_DATUM", Text, "KU_DATUM"},
};

}  // namespace

// Fills the unit's existing head from the current row of TB_LHC, mixing strict, tolerated and
// optional groups. The groups in the middle cope with older tables; the first, the last and
// Puv_Dat do not.
void NactiPolozkyLHC_db98(TLesniCelek& celek, TOvr98& modul) {
    TLHC* lhc = celek.GetLHC();
    db::TDataSet& t = modul.TB_LHC;
    Napln98(lhc, t, kHlava);
    // The exception is the normal end for an older table: if LHP_TAX is missing, the entries from
    // ETAT to LHP_Z_TAX keep the values just read and those after it keep their former ones.
    try {
        Napln98(lhc, t, kHlavaSkupinaA);
    } catch (const std::exception&) {
    }
    // The default has to come before the optional columns, so that an existing LHO column
    // overrides it.
    lhc->SetLHO("N");
    NaplnCoJe98(lhc, t, kHlavaVolitelne);
    const std::string puvod = TextPole(PoleTabulky(t, "Puv_Dat"));
    // An empty origin or "0" is replaced by "VYM 98"; any other text is taken over as it stands.
    lhc->PUVOD_DAT = puvod.empty() || puvod == "0" ? "VYM 98" : puvod;
    Napln98(lhc, t, kHlavaKonec);
}

// ---- upper row readers -------------------------------------------------------------------------

void NactiPolozkyOddeleni_db98(TOddeleni* oddeleni, TOvr98& modul, bool bezBarev) {
    // The text of ODD serves as the name and as the original designation, while its integer value
    // becomes the number used to identify the compartment.
    db::TDataSet& t = modul.TB_ODD;
    oddeleni->RId = PoleTabulky(t, "ID").AsInteger();
    oddeleni->Vazba = PoleTabulky(t, "VAZBA").AsInteger();
    const db::TField& odd = PoleTabulky(t, "ODD");
    oddeleni->SetName(TextPole(odd));
    oddeleni->SetODD(odd.AsInteger());
    oddeleni->Puvodni_oznaceni = TextPole(odd);
    BarvaZeSloupce(oddeleni, "ODD", t, "ODD_br", bezBarev);
}

void NactiPolozkyDilce_db98(TDilec* dilec, TOvr98& modul, bool bezBarev) {
    db::TDataSet& t = modul.TB_DL;
    dilec->RId = PoleTabulky(t, "Id").AsInteger();
    dilec->Vazba = PoleTabulky(t, "Vazba").AsInteger();
    dilec->SetDIL(TextPole(PoleTabulky(t, "DIL")));
    // Copied from the property after SetDIL, so it holds the designation as the model keeps it,
    // not necessarily the raw text of the column.
    dilec->Puvodni_oznaceni = dilec->DIL;
    BarvaZeSloupce(dilec, "DIL", t, "DIL_br", bezBarev);
}

namespace {

// POR is listed twice to fill both the designation and its original. The column ZVL_STATUS feeds
// the property ZVL_STATUT, whose writing creates a status element in the stand's set.
constexpr TSloupec kPorost[] = {
    {"Id", Cele, "RId"},
    {"Vazba", Cele, "Vazba"},
    {"MAJ_KOD", Text, "MAJ_KOD"},
    {"MAJ_DRUH", Cele, "MAJ_DRUH"},
    {"POR", Text, "POR"},
    {"POR", Text, "Puvodni_oznaceni"},
    {"PAS_OHR", Text, "PAS_OHR"},
    {"LES_OBL", Text, "LES_OBL"},
    {"LES_PODOBL", Text, "LES_PODOBL"},
    {"KAT_SPEC", Cele, "KAT_SPEC"},
    {"ZVL_STATUS", Text, "ZVL_STATUT"},
};
constexpr TSloupec kPorostMorvec[] = {
    {"Vyb_Les", Text, "Vyb_Les"},
    {"BezPrir", Cele, "BezPrir"},
};
// Needed in every layout, unlike the maps beside it that depend on a version flag. OLH is stored
// under the property OLH_98.
constexpr TSloupec kPorostDruh[] = {
    {"SDR_POR", Text, "SDR_POR"},
    {"DRUH_POZ", Text, "DRUH_POZ"},
    {"OLH", Text, "OLH_98"},
};
constexpr TSloupec kPorostPark[] = {
    {"ZONACE", Text, "ZONACE"},
    {"CISLO_ZONY", Cele, "CISLO_ZONY"},
};
constexpr TBarvaSloupce kBarvyPorostu[] = {
    {"POR_br", "POR"},
    {"KATEGORIE_br", "KATEGORIE"},
    {"PAS_OHR_br", "PAS_OHR"},
    {"LES_OBL_br", "LES_OBL"},
    {"LES_PODOBL_br", "LES_PODOBL"},
    {"KAT_SPEC_br", "KAT_SPEC"},
    {"ZVL_STATUT_br", "ZVL_STATUT"},
    {"MAJ_KOD_br", "MAJ_KOD"},
    {"OLH_br", "OLH"},
    {"MAJ_DRUH_br", "MAJ_DRUH"},
    {"KTG_STR_br", "KTG_STR"},
    {"ORG_UROVEN1_br", "ORG_UROVEN1"},
    {"ORG_UROVEN2_br", "ORG_UROVEN2"},
    {"ORG_UROVEN3_br", "ORG_UROVEN3"},
    {"SDR_POR_br", "SDR_POR"},
    {"DRUH_POZ_br", "DRUH_POZ"},
};

// The pointers are borrowed from the stand's set, in its order; they are valid only until an
// element of it is freed.
std::vector<TZvlSt*> StatutyPorostu(TPorost* porost) {
    std::vector<TZvlSt*> statuty;
    TZvlStMN* mn = porost->GetZvlStMN();
    for (int i = 0; i < mn->GetCount(); ++i)
        if (auto* s = As<TZvlSt>(mn->GetElement(i))) statuty.push_back(s);
    return statuty;
}

// Levels 1 to 3; level 1 is made (with code 0) whenever level 2 is given. A code that an
// earlier level of the stand has already is no level of its own: it is left out, with a line in
// the warning log.
void NactiUrovne(TPorost* porost, db::TDataSet& t) {
    // Codes 0, 7, 7 trace the rules: level 1 is made because level 2 has a code, level 2 is made
    // with 7, and level 3 finds 7 already taken, so it is logged and skipped.
    const char* sloupce[] = {"ORG_UROVEN1", "ORG_UROVEN2", "ORG_UROVEN3"};
    for (int k = 0; k < 3; ++k) {
        const db::TField& pole = PoleTabulky(t, sloupce[k]);
        const bool dana = pole.AsInteger() > 0 || (k == 0 && PoleTabulky(t, "ORG_UROVEN2").AsInteger() > 0);
        if (!dana) continue;
        TOrg_UrovenMN* mn = porost->GetOrg_UrovenMN();
        // Selecting by name first tells whether an earlier level holds this code; only when
        // nothing is found is a new element requested.
        mn->SetJmenoAktualnihoPrvku(TextPole(pole));
        const bool opakovana = mn->GetAktualniPrvek() != nullptr;
        if (!opakovana) mn->SetNovyPrvek(TextPole(pole));
        auto* uroven = opakovana ? nullptr : mn->Aktualni<TOrg_Uroven>();
        // Also covers a new element that the set refused to make, which then gets the same log
        // line.
        if (!uroven) {
            WarningLog().Add(TWarning{8, "Porost " + porost->GetCeleOznaceni() + ": organizační úroveň " + std::to_string(k + 1) +
                                             " (" + TextPole(pole) + ") se opakuje, vynechána.", "", ""});
            continue;
        }
        uroven->ORG_UROVEN = pole.AsInteger();
        uroven->Puvodni_oznaceni = TextPole(pole);
    }
}

}  // namespace

void NactiPolozkyPorostu_db98(TPorost* porost, TOvr98& modul, bool bezBarev) {
    db::TDataSet& t = modul.TB_Porost;
    thread_local TCteniSloupcu cteniPorost;
    cteniPorost.Napln(porost, t, kPorost);
    // Has to follow the reading of the main columns, since ZVL_STATUS is what creates the stand's
    // own status. With exactly one status it is marked as coming from the stand; with more, the
    // user is told and reading goes on.
    const std::vector<TZvlSt*> statuty = StatutyPorostu(porost);
    if (statuty.size() == 1)
        statuty.front()->Z_Porostu = true;
    else if (statuty.size() > 1)
        ui::ShowMessage(" V porostu " + porost->GetCeleOznaceni() + " už jsou zvláštní statuty.");
    NactiUrovne(porost, t);
    // A set version flag makes its columns required for stands: if they are missing, the read
    // raises. The group reader treats its version columns as optional instead.
    if (modul.VerzeProSLPMorvec) Napln98(porost, t, kPorostMorvec);
    thread_local TCteniSloupcu cteniPorostDruh;
    cteniPorostDruh.Napln(porost, t, kPorostDruh);
    if (modul.VerzeProNarodniPark) Napln98(porost, t, kPorostPark);
    BarvyZeSloupcu(porost, t, kBarvyPorostu, bezBarev);
}

namespace {

// PSK fills the designation and its original alike. LES_URAD goes to the property LLES_URAD, not
// to one of its own name.
constexpr TSloupec kSkupina[] = {
    {"Id", Cele, "RId"},
    {"Vazba", Cele, "Vazba"},
    {"PSK", Text, "PSK"},
    {"PSK", Text, "Puvodni_oznaceni"},
    {"LES_URAD", Cele, "LLES_URAD"},
    {"KU_KOD", Cele, "KU_KOD"},
    {"PRIB_VZD", Cele, "PRIB_VZD"},
};
// A map of one entry, so that a table without CIL_HS can be read while the columns around it stay
// required.
constexpr TSloupec kSkupinaCilHs[] = {{"CIL_HS", Cele, "CIL_HS"}};
constexpr TSloupec kSkupinaDale[] = {
    {"HOSP_TVAR", Text, "HOSP_TVAR"}, {"TER_TYP", Text, "TER_TYP"},
    {"Terenni_skupina", Text, "Terenni_skupina"}, {"Uzivatel", Cele, "Uzivatel"},
    {"HOSP_ZP", Cele, "HOSP_ZP"},     {"PSK_P", Realne6, "PSK_P"},
    {"PSK_P0", Realne6, "PSK_P0"},    {"PSK_V", Realne6, "PSK_V"},
    {"KVAL_P", Cele, "KVAL_P"},       {"POT_VLAST", Cele, "POT_VLAST"},
    {"SKUPPARC", Text, "SKUPPARC"},   {"DAN", Text, "DAN"},
    {"TXTNEPIS", Text, "TxtNepis"},   {"PocCasti", Cele, "PocetCasti"},
};
constexpr TSloupec kSkupinaVolitelne[] = {
    {"StareOzn", Text, "StareOzn"},
    {"CISLO_TEL", Text, "CISLO_TEL_XML"},
};
constexpr TSloupec kSkupinaDunva[] = {
    {"Face", Text, "Face"},         {"BotanLok", Text, "BotanLok"}, {"ZoolLok", Text, "ZoolLok"},
    {"StupPrir", Text, "StupPrir"}, {"TypManag", Text, "TypManag"},
};
constexpr TSloupec kSkupinaBrodenvald[] = {{"TypManag", Text, "TypManag"}};
constexpr TSloupec kSkupinaPark[] = {
    {"PrirStan", Text, "KodPrirStan"}, {"Biotop", Text, "Biotop"},
    {"RSO", Text, "RSO"},              {"Revize", Text, "Revize"},
    {"Prioritni", Text, "Prioritni"},  {"Rok_Sum", Cele, "Rok_Sum"},
    {"StupPriroz", Text, "StupPriroz"}, {"KodLokDruh", Text, "KodLokDruh"},
};
// PSK_P_br appears twice because one colour code serves two cells, PSK_P and PSK_P_TAX.
constexpr TBarvaSloupce kBarvySkupiny[] = {
    {"PSK_br", "PSK"},
    {"LES_URAD_br", "LES_URAD"},
    {"KU_KOD_br", "KU_KOD"},
    {"LT_br", "LT"},
    {"SLT_br", "SLT"},
    {"PRIB_VZD_br", "PRIB_VZD"},
    {"CIL_HS_br", "CIL_HS"},
    {"HOSP_TVAR_br", "HOSP_TVAR"},
    {"TER_TYP_br", "TER_TYP"},
    {"Terenni_skupina_br", "Terenni_skupina"},
    {"Uzivatel_br", "Uzivatel"},
    {"HOSP_ZP_br", "HOSP_ZP"},
    {"PSK_P_br", "PSK_P"},
    {"PSK_P_br", "PSK_P_TAX"},
    {"PSK_P0_br", "PSK_P0"},
    {"PSK_V_br", "PSK_V"},
    {"KVAL_P_br", "KVAL_P"},
    {"POT_VLAST_br", "POT_VLAST"},
    {"SKUPPARC_br", "SKUPPARC"},
    {"DAN_br", "DAN"},
};

// The note lines joined without a separator.
void NactiPoznamkuSkupiny(TPorostniSkupina* skupina, db::TDataSet& poznamky) {
    // Cleared first because the lines are appended: reading the same group again would otherwise
    // double its note.
    skupina->PSK_TEXT.clear();
    for (poznamky.First(); !poznamky.Eof(); poznamky.Next()) skupina->PSK_TEXT += TextPole(PoleTabulky(poznamky, "POZNAMKA"));
}

}  // namespace

// Reads the group's columns, then its notes, site and colours. It needs TB_SK on the group's row
// and TB_PS_POZN narrowed to the notes of that group, and it leaves the notes cursor moved.
void NactiPolozkyPorostniSkupiny_db98(TPorostniSkupina* skupina, TOvr98& modul, bool bezBarev) {
    db::TDataSet& t = modul.TB_SK;
    thread_local TCteniSloupcu cteniSkupina;
    cteniSkupina.Napln(skupina, t, kSkupina);
    NaplnCoJe98(skupina, t, kSkupinaCilHs);
    thread_local TCteniSloupcu cteniSkupinaDale;
    cteniSkupinaDale.Napln(skupina, t, kSkupinaDale);
    // A terrain type of "0", with or without blanks, counts as not given. This must come after the
    // map that fills TER_TYP.
    if (BezMezer(skupina->TER_TYP) == "0") skupina->TER_TYP.clear();
    skupina->MAJ_KODtransf = skupina->GetMAJ_KOD();
    skupina->MAJ_DRUHtransf = skupina->GetMAJ_DRUH();
    NactiPoznamkuSkupiny(skupina, modul.TB_PS_POZN);
    NaplnCoJe98(skupina, t, kSkupinaVolitelne);
    if (modul.VerzeProDUNVA) NaplnCoJe98(skupina, t, kSkupinaDunva);
    if (modul.VerzeProBrodenvald) NaplnCoJe98(skupina, t, kSkupinaBrodenvald);
    if (modul.VerzeProNarodniPark) NaplnCoJe98(skupina, t, kSkupinaPark);
    // Placed after all column maps, so that it works on the row's values and no later map
    // overwrites its result.
    UpravUradPodleKatastru(skupina);

    if (!bezBarev) ZajistiVlastnosti(skupina);
    NactiPolozkyStanoviste_db98(skupina, t, bezBarev);
    // The site reader above has already honoured the flag; from here on there are only colours, so
    // without them the notes table is not moved again.
    if (bezBarev) return;
    BarvaZeSloupce(skupina, "StareOzn", t, "StareOzn_br", bezBarev);
    BarvyZeSloupcu(skupina, t, kBarvySkupiny, bezBarev);
    // The note's colour is that of its last line, code 0 without notes.
    db::TDataSet& poznamky = modul.TB_PS_POZN;
    int kodPoznamky = 0;
    if (!poznamky.IsEmpty()) {
        poznamky.Last();
        // A notes table without the colour column leaves the code at 0, the same as a group
        // without notes.
        if (const db::TField* f = SloupecTabulky(poznamky, "POZNAMKA_br")) kodPoznamky = f->AsInteger();
    }
    NastavBarvuPolicka(skupina, "PSK_TEXT", BarvaZKodu(kodPoznamky));
    BarvaZeSloupce(skupina, "TxtNepis", t, "TXTNEPIS_br", bezBarev);
}

// ---- compartment walk --------------------------------------------------------------------------

namespace {

// The message for a row whose designation its set refuses.
struct TDuplicita {
    // The column whose text is offered to the set as the new element's name and, when refused,
    // shown in the message.
    const char* sloupec;
    const char* text;
    // The label before the VAZBA value. With kDupDrevina a refused row may end as "SM vyskytuje se
    // duplicitní drevina. vazba=7  id=9", preceded by the storey's designation.
    const char* vazba;
};
constexpr TDuplicita kDupPorost{"POR", " vyskytuje se duplicitní označení porostu.", "vazba="};
constexpr TDuplicita kDupPrekryv{"KTG_Str", " vyskytuje se duplicitní označení kategorie v překryvu.", "vazba="};
constexpr TDuplicita kDupSkupina{"PSK", " vyskytuje se duplicitní označení porostní skupiny.", "vazba="};
constexpr TDuplicita kDupEtaz{"Etaz", " vyskytuje se duplicitní označení etáže.", "vazba="};
constexpr TDuplicita kDupZalesneni{"N_Zkratka_Dreviny", " vyskytuje se duplicitní drevina k zalesnění.", " vazba="};
constexpr TDuplicita kDupDrevina{"DR_ZKR", " vyskytuje se duplicitní drevina.", " vazba="};
constexpr TDuplicita kDupPoskozeni{"Druh_Poskozeni", " vyskytuje se duplicitní označení poškození.", " vazba="};

// The damage table has no ID column: its place in the message stays empty.
std::string TextSloupce(db::TDataSet& t, const char* sloupec) {
    const db::TField* f = SloupecTabulky(t, sloupec);
    return f ? TextPole(*f) : std::string();
}

void HlasDuplicitu(const std::string& vlastnik, db::TDataSet& t, const TDuplicita& d) {
    ui::ShowMessage(vlastnik + TextPole(PoleTabulky(t, d.sloupec)) + d.text + d.vazba + TextSloupce(t, "VAZBA") + "  id=" +
                    TextSloupce(t, "ID"));
}

// A new element of the set under the row's designation; nil after the duplicate message, which
// names the owner, when the set refuses it.
template <class Prvek, class Vlastnik>
Prvek* NovyNeboDuplicita(TLesniMnozina* mn, Vlastnik* vlastnik, db::TDataSet& t, const TDuplicita& d) {
    // A refusal shows only in the set having no current element afterwards, so the result must be
    // tested before use. The table has to stand on the row, because the message reads it again.
    mn->SetNovyPrvek(TextPole(PoleTabulky(t, d.sloupec)));
    auto* prvek = mn->Aktualni<Prvek>();
    if (!prvek) HlasDuplicitu(vlastnik->GetCeleOznaceni(), t, d);
    return prvek;
}

// Every loop over a detail table steps on once per row, whatever happened to the row: a reader
// that moves the table for a look-up is put back on the row first.
template <class Telo>
void ProKazdyRadek(db::TDataSet& t, Telo telo) {
    // A return in the body ends only that row, like a continue; an exception ends the whole walk
    // and leaves the cursor where it was.
    for (t.First(); !t.Eof(); t.Next()) {
        const db::TBookmark radek = t.GetBookmark();
        telo();
        // Without going back, Next would step from wherever a look-up left the cursor, and rows
        // would be skipped or read twice. A bookmark no longer valid is not used, and the walk
        // goes on from the current place.
        if (t.GetBookmark() != radek && t.BookmarkValid(radek)) t.GotoBookmark(radek);
    }
}

void NactiTextPorostu(TPorost* porost, TOvr98& modul, bool bezBarev) {
    db::TDataSet& t = modul.TB_POR_POZN;
    t.First();
    // The stand's whole text has one colour, taken from the first note line, so it is read before
    // the walk moves on. For a group's note the last line decides.
    if (!t.Eof()) BarvaZeSloupce(porost, "POR_TEXT_Vse", t, "Poznamka_br", bezBarev);
    ProKazdyRadek(t, [&] { porost->GetPOR_TEXT()->SetNextValue(TextPole(PoleTabulky(t, "POZNAMKA"))); });
}

void NactiKategorie(TPorost* porost, TOvr98& modul) {
    db::TDataSet& t = modul.TB_PREKRYV1;
    ProKazdyRadek(t, [&] {
        if (auto* k = NovyNeboDuplicita<TKategorie1>(porost->GetKategorie1MN(), porost, t, kDupPrekryv))
            NactiPolozkyKategorie_db98(k, modul);
    });
}

// The stand's own status (made by its ZVL_STATUS column, so still marked new) takes the place
// of the first status read from the table and keeps that row's identity.
void SlucStatutPorostu(TPorost* porost) {
    const std::vector<TZvlSt*> statuty = StatutyPorostu(porost);
    // Nothing is merged unless the first status in the set is the one made from the stand's own
    // column and at least one more exists.
    if (statuty.size() < 2 || !statuty[0]->GetBylNoveVytvoren()) return;
    // With own status X and table rows A and B, the element of A becomes X but keeps its row
    // identity, the separate X is freed, and B stays. Both the status and the stand are marked
    // edited because the model now differs from the table.
    statuty[1]->SetZVL_STATUT(statuty[0]->ZVL_STATUT);
    statuty[1]->BylEditovan = true;
    porost->BylEditovan = true;
    // Freed last: the pointer is still needed for the copy above and must not be used afterwards.
    porost->GetZvlStMN()->FreeElement(statuty[0]);
}

void NactiZvlStatuty(TPorost* porost, TOvr98& modul, bool bezBarev) {
    db::TDataSet& t = modul.Tb_ZvlSt;
    // A status table that is not open means there are no multiple statuses to read; the stand
    // keeps the one from its own column.
    if (!t.Active()) return;
    try {
        ProKazdyRadek(t, [&] {
            const std::string statut = TextPole(PoleTabulky(t, "ZVL_STATUT"));
            TZvlStMN* mn = porost->GetZvlStMN();
            mn->SetNovyPrvek(statut);
            if (!mn->GetAktualniPrvek()) {
                mn->SetJmenoAktualnihoPrvku(statut);
                auto* existujici = mn->Aktualni<TZvlSt>();
                // The name may be taken by the status just made from the stand's column; then this
                // row fills that element instead of being a duplicate. Only a status not marked
                // new is reported and the row skipped.
                if (!existujici || !existujici->GetBylNoveVytvoren()) {
                    ui::ShowMessage(porost->GetCeleOznaceni() + " vyskytuje se duplicitní označení násobného zvl. statutu \"" +
                                    statut + "\" vazba=" + TextPole(PoleTabulky(t, "VAZBA")) + "  id=" +
                                    TextPole(PoleTabulky(t, "ID")));
                    return;
                }
            }
            NactiPolozkyZvlStatutu_db98(mn->Aktualni<TZvlSt>(), modul, bezBarev);
        });
        SlucStatutPorostu(porost);
    } catch (const rtl::EProgramExit&) {
        throw;
    } catch (const std::exception&) {
    }
}

// Unstocked land of one number may come in several rows: a taken name gets a letter ("5a",
// "5b" ...) just to create the element, which the reader then names after its number.
void NactiBezlesi(TPorost* porost, TOvr98& modul, bool bezBarev) {
    db::TDataSet& t = modul.Tb_BZL;
    ProKazdyRadek(t, [&] {
        const db::TField& bzl = PoleTabulky(t, "BZL");
        // Number 0 is not a valid designation: the row is reported and nothing is created for it.
        if (bzl.AsInteger() == 0) {
            ui::ShowMessage(porost->GetCeleOznaceni() + " vyskytuje se chybné označení bezlesi.");
            return;
        }
        TBezlesiMN* mn = porost->GetBezlesiMN();
        const std::string cislo = TextPole(bzl);
        mn->SetNovyPrvek(cislo);
        for (char pismeno = 'a'; !mn->GetAktualniPrvek() && pismeno <= 'z'; ++pismeno)
            mn->SetNovyPrvek(cislo + pismeno);
        // Reached only when the number and all 26 lettered names are taken; this call is relied on
        // to give an element in any case, as the next line uses it untested.
        if (!mn->GetAktualniPrvek()) mn->SetNovyPrvekVzdy(cislo);
        NactiPolozkyBezlesi_db98(mn->Aktualni<TBezlesi>(), modul, bezBarev);
    });
}

// Other land and remaining areas may repeat a designation within a stand: both are added without a
// duplicate check, so every row gets an element of its own.
void NactiJinePlochy(TPorost* porost, TOvr98& modul, bool bezBarev) {
    db::TDataSet& jine = modul.Tb_jine;
    ProKazdyRadek(jine, [&] {
        TJinyPozemekMN* mn = porost->GetJinyPozemekMN();
        mn->SetNovyPrvekVzdy(TextPole(PoleTabulky(jine, "JP")));
        NactiPolozkyJinehoPozemku_db98(mn->Aktualni<TJinyPozemek>(), modul, bezBarev);
    });
    db::TDataSet& ostatni = modul.Tb_OST;
    ProKazdyRadek(ostatni, [&] {
        TOstatniMN* mn = porost->GetOstatniMN();
        mn->SetNovyPrvekVzdy(TextPole(PoleTabulky(ostatni, "OST")));
        NactiPolozkyOstatniPlochy_db98(mn->Aktualni<TOstatni>(), modul, bezBarev);
    });
}

// The species of one TB_DR row. A second row of a code goes to the species already there,
// unless one of the two is a dead-wood row (PROC_SOUS 100), which gets a species of its own.
TDrevina* UmistiDrevinu(TEtaz* etaz, db::TDataSet& t) {
    TDrevinaMN* mn = etaz->GetDrevinaMN();
    const std::string kod = TextPole(PoleTabulky(t, "DR_ZKR"));
    mn->SetNovyPrvek(kod);
    if (auto* nova = mn->Aktualni<TDrevina>()) return nova;
    mn->SetJmenoAktualnihoPrvku(kod);
    // Tests the value in the model, not in the table, so the earlier row must have been fully read
    // before the next one is placed.
    if (auto* existujici = mn->Aktualni<TDrevina>(); existujici && existujici->PROC_SOUS == 100) {
        existujici->SetName(existujici->DR_ZKR + "s DREV");
        mn->SetNovyPrvek(kod);
        // The row has its species now; asking once more would leave this one empty.
        if (auto* nova = mn->Aktualni<TDrevina>()) return nova;
    }
    if (PoleTabulky(t, "PROC_SOUS").AsInteger() == 100) mn->SetNovyPrvek(kod + "s");
    // Either the species already there, still selected by name, or the new one with the added "s".
    // It is nil when that name is taken too, and the caller then reports a duplicate.
    return mn->Aktualni<TDrevina>();
}

void NactiPoskozeni(TDrevina* drevina, TOvr98& modul, bool bezBarev) {
    db::TDataSet& t = modul.Tb_Poskoz;
    ProKazdyRadek(t, [&] {
        // A row with neither kind nor degree of damage carries nothing, so it is passed over
        // before it can take a name or count as a duplicate.
        if (PoleTabulky(t, "Druh_poskozeni").AsInteger() == 0 && PoleTabulky(t, "Stupen_poskozeni").AsInteger() == 0) return;
        if (auto* p = NovyNeboDuplicita<TPoskozeni>(drevina->PoskozeniMN(), drevina, t, kDupPoskozeni))
            NactiPolozkyPoskozeni_db98(p, modul, bezBarev);
    });
}

void NactiEtaz(TPorostniSkupina* skupina, TOvr98& modul, bool bezBarev) {
    db::TDataSet& t = modul.TB_ETAZ;
    modul.NastavRozsahyNavrhu();
    auto* etaz = NovyNeboDuplicita<TEtaz>(skupina->GetEtazMN(), skupina, t, kDupEtaz);
    // A refused storey takes its planting and species rows with it: they are not attached to the
    // storey that already has the name.
    if (!etaz) return;
    NactiPolozkyEtaze_db98(etaz, modul, bezBarev);
    ProKazdyRadek(modul.TB_ZAL, [&] {
        if (auto* z = NovyNeboDuplicita<TZalesneni>(etaz->GetZalesneniMN(), etaz, modul.TB_ZAL, kDupZalesneni))
            NactiPolozkyZalesneni_db98(z, modul, bezBarev);
    });
    // The species rows of a code are asked for by each species with a felling proposal.
    TPoctyKoduDrevin pocty(modul);
    ProKazdyRadek(modul.TB_DR, [&] {
        TDrevina* drevina = UmistiDrevinu(etaz, modul.TB_DR);
        if (!drevina) return HlasDuplicitu(etaz->GetCeleOznaceni(), modul.TB_DR, kDupDrevina);
        // Filled before the next row is placed, because UmistiDrevinu looks at this species'
        // PROC_SOUS and DR_ZKR.
        NactiPolozkyDreviny_db98(drevina, modul, bezBarev);
        NactiPoskozeni(drevina, modul, bezBarev);
    });
    TDrevinaMN* dreviny = etaz->GetDrevinaMN();
    // The walk leaves the last placed species current, so the one at index 0 is selected again; an
    // empty storey has none to select.
    if (dreviny->GetPocetPrvku() > 0) dreviny->SetAktualniPrvek(etaz->DrevinaIndexem(0));
}

void NactiSkupiny(TPorost* porost, TOvr98& modul, bool bezBarev) {
    db::TDataSet& t = modul.TB_SK;
    ProKazdyRadek(t, [&] {
        // Composed before the group is read, so the failure message can name the row whatever
        // state the reader leaves behind.
        const std::string popisek = "\"" + TextPole(PoleTabulky(t, "PSK")) + "\" VAZBA=" + TextPole(PoleTabulky(t, "VAZBA")) +
                                    " id=" + TextPole(PoleTabulky(t, "ID"));
        auto* skupina = NovyNeboDuplicita<TPorostniSkupina>(porost->GetPorostniSkupinaMN(), porost, t, kDupSkupina);
        if (!skupina) return;
        try {
            NactiPolozkyPorostniSkupiny_db98(skupina, modul, bezBarev);
        } catch (const rtl::EProgramExit&) {
            throw;
        } catch (const std::exception&) {
            // The group stays in the set with whatever was read before the failure, and its
            // storeys are still loaded below.
            ui::ShowMessage("Nemohu nacist polozky skupiny " + porost->GetCeleOznaceni() + " " + popisek);
        }
        ProKazdyRadek(modul.TB_ETAZ, [&] { NactiEtaz(skupina, modul, bezBarev); });
    });
}

// The stand's own columns come first: they create the status that NactiZvlStatuty later compares
// and merges with the table rows. A refused duplicate stand is skipped together with all its
// details.
void NactiPorost(TDilec* dilec, TOvr98& modul, bool bezBarev) {
    auto* porost = NovyNeboDuplicita<TPorost>(dilec->GetPorostMN(), dilec, modul.TB_Porost, kDupPorost);
    if (!porost) return;
    NactiPolozkyPorostu_db98(porost, modul, bezBarev);
    NactiTextPorostu(porost, modul, bezBarev);
    NactiKategorie(porost, modul);
    NactiZvlStatuty(porost, modul, bezBarev);
    NactiBezlesi(porost, modul, bezBarev);
    NactiJinePlochy(porost, modul, bezBarev);
    NactiSkupiny(porost, modul, bezBarev);
}

}  // namespace

// Reads the compartment on the current row of TB_ODD as a complete tree and moves TB_ODD to the
// next row, so repeated calls walk through the unit. The result belongs to the caller and is nil
// if reading raises.
void NactiOddeleni_db98(TOddeleni*& oddeleni, TOvr98& modul, bool bezBarev) {
    oddeleni = nullptr;
    // Held by a smart pointer until the end, so an exception anywhere below frees the half-built
    // tree.
    std::unique_ptr<TOddeleni> nove(NovyPrvekTridy<TOddeleni>());
    NactiPolozkyOddeleni_db98(nove.get(), modul, bezBarev);
    ProKazdyRadek(modul.TB_DL, [&] {
        TDilecMN* dilce = nove->DilecMN();
        dilce->SetNovyPrvekVzdy(TextPole(PoleTabulky(modul.TB_DL, "DIL")));
        auto* dilec = dilce->Aktualni<TDilec>();
        NactiPolozkyDilce_db98(dilec, modul, bezBarev);
        ProKazdyRadek(modul.TB_Porost, [&] { NactiPorost(dilec, modul, bezBarev); });
    });
    // The walks left both cursors behind their last rows; they are put back on the first ones
    // while TB_ODD is still on this compartment.
    modul.TB_DL.First();
    modul.TB_Porost.First();
    // Both steps work on the finished tree, so they must wait until every level has been read.
    nove->PripravAktualniPrvky();
    nove->OdstranNuloveKody();
    // Moved only now, since everything above reads the details of the current row. The tree is
    // handed over after this step, so a failure here yields no compartment.
    modul.TB_ODD.Next();
    oddeleni = nove.release();
}

void NactiOddeleniPodleCisla_db98(const std::string& cislo, TOddeleni*& oddeleni, TOvr98& modul, bool bezBarev) {
    oddeleni = nullptr;
    // The check is also relied on to place TB_ODD on the compartment it finds, because the reader
    // takes the current row. An unknown number gives nil; after a hit the table stands one row
    // further on.
    if (modul.JeOddeleniVLHC(cislo)) NactiOddeleni_db98(oddeleni, modul, bezBarev);
}

// Has to run before the dispatch is asked for kind 2, since unset seams read nothing. The wrappers
// turn the output parameter into a return value, with ownership passing to the caller; calling it
// again merely sets the same functions.
void PripojZavadecVym98() {
    TZavadecVym98& z = ZavadecVym98();
    z.NactiPolozkyLHC_db98 = [](TLesniCelek& celek, TOvr98& modul) { NactiPolozkyLHC_db98(celek, modul); };
    z.NactiOddeleni_db98 = [](TOvr98& modul, bool bezBarev) {
        TOddeleni* oddeleni = nullptr;
        NactiOddeleni_db98(oddeleni, modul, bezBarev);
        return oddeleni;
    };
    z.NactiOddeleniPodleCisla_db98 = [](const std::string& cislo, TOvr98& modul, bool bezBarev) {
        TOddeleni* oddeleni = nullptr;
        NactiOddeleniPodleCisla_db98(cislo, oddeleni, modul, bezBarev);
        return oddeleni;
    };
}
