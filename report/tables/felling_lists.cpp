// TBDuvTO.DB and TBDuvTO_N.DB, the extraordinary fellings: storeys with the felling reason 5
// ("§31 odstavec 2") and storeys under 80 years with regeneration felling ("§33 odstavec 4"),
// placed in the plan only, or also where the felling percentage or the age calls for it. "Neu"
// groups are listed like any other. Both keyed at the end, so every §31 row comes first.
#include <tuple>

#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "framework/core/properties.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/row_fields.h"
#include "shared_routines/result_table.h"
#include "report/tables/side_table_data.h"
#include "report/tables/side_tables.h"

namespace {
constexpr auto A = db::ftString, I = db::ftInteger, N = db::ftFloat;
constexpr auto Txt = dexa::TDruhSloupce::Text, Plo = dexa::TDruhSloupce::Plocha;

// Both lists have the same columns.
const std::vector<dexa::TSloupecTabulky> kSloupceMimoradnychTezeb = {
    {"Paragraf", A, 20, Txt}, {"Okres", I, 0, Txt},      {"LHC_KOD", I, 0, Txt},    {"Odd", I, 0, Txt},
    {"Dil", A, 1, Txt},       {"Por", A, 1, Txt},        {"Skup", A, 12, Txt},      {"Etaz", A, 4, Txt},
    {"HS", I, 0, Txt},        {"VEK", I, 0, Txt},        {"DuvTO", I, 0, Txt},      {"PlochTO", N, 0, Plo},
    {"Poznamka", A, 100, Txt}, {"LHC_NAZ", A, 80, Txt},  {"Okr_nazev", A, 80, Txt}, {"Platnost", A, 12, Txt},
    {"StareOzn", A, 30, Txt}, {"OBMYTI", I, 0, Txt},     {"OBN_DOBA", I, 0, Txt},   {"POC_OBNOVY", I, 0, Txt},
    {"ETAZ_TO", I, 0, Txt},   {"Proc_TO", I, 0, Txt},
};

}  // namespace

// Both tables take one column list, so ZapisRadek can fill either of them without knowing which it
// has. The list is defined above these two because objects of one source file are initialised in
// order of definition.
const dexa::TDefiniceTabulky kTabulkaMimoradnychTezeb{"TBDuvTO.DB", kSloupceMimoradnychTezeb};
const dexa::TDefiniceTabulky kTabulkaMimoradnychTezeb_N{"TBDuvTO_N.DB", kSloupceMimoradnychTezeb};

namespace {

// A storey that meets both paragraphs gets two rows that differ only in Paragraf, so that field
// must stay part of the key. As the first field it also groups the rows by paragraph.
const char* const kKlicMimoradnychTezeb = "Paragraf;Okres;LHC_KOD;Odd;Dil;Por;Skup;ETaz";

// Written into the rows and sorted on by the key: a changed text must still fit the 20 characters
// of Paragraf and keep §31 ahead of §33.
const char* const kParagraf31 = "§31 odstavec 2";
const char* const kParagraf33 = "§33 odstavec 4";

// What the rules and the rows read of a storey, read once.
struct TEtazTezby {
    // Only a reference to the walk's element, so the record is used inside the visit that made it
    // and is not kept.
    const TEtazSeznamu& e;
    std::int32_t Odd;
    std::string Duvod;  // the felling reason without blanks
    int EtazTO;
    int ProcHS;
};

// Appends one row and posts it. The accessor pole must be the one made for t, or the values would
// go to the other table; every field is set between the empty row and Post.
void ZapisRadek(db::TTable& t, TPoleRadku& pole, const TEtazTezby& s, const char* paragraf) {
    TPorostniSkupina& skupina = s.e.skupina;
    TEtaz& etaz = s.e.etaz;
    PridejPrazdnyRadek(t);
    pole("Paragraf").SetAsString(paragraf);
    pole("Okres").SetAsInteger(skupina.GetLES_URAD());
    NastavCeleCislo(pole("LHC_KOD"), SpoctenyKodLHC);
    pole("Odd").SetAsInteger(s.Odd);
    pole("Dil").SetAsString(s.e.dilec.DIL);
    pole("Por").SetAsString(s.e.porost.POR);
    pole("Skup").SetAsString(skupina.PSK);
    pole("Etaz").SetAsString(etaz.ETAZ);
    pole("HS").SetAsInteger(etaz.HS);
    pole("VEK").SetAsInteger(etaz.VEK);
    // The reason is text while the column is an integer, hence the conversion instead of
    // SetAsInteger.
    NastavCeleCislo(pole("DuvTO"), s.Duvod);
    pole("PlochTO").SetAsFloat(etaz.TO_P);
    // The remark comes from the text of the group, not of the storey, so all listed storeys of one
    // group carry the same remark.
    pole("Poznamka").SetAsString(DuvodZaZnackou(skupina.PSK_TEXT, "DTO:", "NMD:"));
    pole("LHC_NAZ").SetAsString(SpoctenyNazevLHC);
    pole("Okr_nazev").SetAsString(skupina.GetLES_URAD_Nazev());
    pole("Platnost").SetAsString(PlatnostVypoctu());
    pole("StareOzn").SetAsString(skupina.StareOzn);
    pole("OBMYTI").SetAsInteger(etaz.OBMYTI);
    pole("OBN_DOBA").SetAsInteger(etaz.OBN_DOBA);
    pole("POC_OBNOVY").SetAsInteger(etaz.POC_OBNOVY);
    pole("ETAZ_TO").SetAsInteger(s.EtazTO);
    pole("Proc_TO").SetAsInteger(s.ProcHS);
    t.Post();
}

}  // namespace

void TFVypoc::ZalozMimoradneTezby() {
    // Close comes first because a table may still be open from before, and the folder is set
    // before the creation because the definitions hold bare file names.
    for (auto [tabulka, definice] :
         {std::pair{&TabDuvTO, &kTabulkaMimoradnychTezeb}, {&TabDuvTO_N, &kTabulkaMimoradnychTezeb_N}}) {
        tabulka->Close();
        tabulka->DatabaseName = AdresarTabulek;
        ZalozSdilenouTabulku(*tabulka, *definice);
    }
}

// Judges each storey of the current compartment once and adds its rows to both tables. Without a
// current compartment nothing is written. The tables must have been made by ZalozMimoradneTezby
// and not yet closed by DokonciMimoradneTezby.
void TFVypoc::ZapisMimoradneTezby() {
    TOddeleni* oddeleni = AktualniOddeleni();
    if (!oddeleni) return;
    TPoleRadku poleTO(TabDuvTO), poleTO_N(TabDuvTO_N);
    ProjdiEtazeOddeleni(*oddeleni, true, [&](const TEtazSeznamu& e) {
        TEtaz& etaz = e.etaz;
        const TEtazTezby s{e, oddeleni->ODD, GetPropertyValueByName(&etaz, "TO_DUVOD"), etaz.GetEtaz_TO(),
                           etaz.GetPROC_HS()};
        // Compared as text, so only exactly "5" counts. The age plays no part here: a storey of
        // 120 years with reason 5 is listed under §31.
        const bool p31 = s.Duvod == "5";
        const bool pod80 = etaz.VEK < 80;
        // Either a storey value or an area is enough: at VEK 60 with EtazTO 0 and TO_P 0.4 the
        // storey counts as placed. At VEK 80 it no longer does.
        const bool umistena = pod80 && (s.EtazTO > 0 || etaz.TO_P > 0);
        // Called for but not necessarily placed: VEK 75 with OBMYTI 70 qualifies even with ProcHS
        // 0, while OBMYTI 75 would not, since the age must exceed the rotation.
        const bool neumistena = pod80 && (s.ProcHS > 0 || etaz.OBMYTI < etaz.VEK);
        // The tests for TBDuvTO_N include those for TBDuvTO, so each row of the first list is also
        // in the second. The two paragraphs are independent: a placed storey under 80 with reason
        // 5 gives two rows in each table, four in all.
        for (auto [tabulka, pole, p33] :
             {std::tuple{&TabDuvTO, &poleTO, umistena}, {&TabDuvTO_N, &poleTO_N, umistena || neumistena}}) {
            if (p31) ZapisRadek(*tabulka, *pole, s, kParagraf31);
            if (p33) ZapisRadek(*tabulka, *pole, s, kParagraf33);
        }
    });
}

void TFVypoc::DokonciMimoradneTezby() {
    UzavriSKlicem(TabDuvTO, "IDent", kKlicMimoradnychTezeb);
    UzavriSKlicem(TabDuvTO_N, "IDent", kKlicMimoradnychTezeb);
}
