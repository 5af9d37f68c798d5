// The stored data of the areal elements, storeys, species, damage and afforestation rows, with
// the aliases under which other programs and formats know each value, and the look-ups that
// turn stored codes into names.
#include "forest_model/element_data.h"

#include <unordered_map>

#include "code_tables/code_list_container.h"
#include "code_tables/management_sets.h"
#include "code_tables/code_table_lookup.h"
#include "code_tables/code_tables.h"
#include "forest_model/area_changes.h"
#include "forest_model/code_names.h"
#include "forest_model/felling_areas.h"
#include "forest_model/print_descriptions.h"
#include "forest_model/species_stocking.h"
#include "forest_model/stand_attributes.h"
#include "forest_model/storey_management_search.h"
#include "forest_model/storey_management_set.h"
#include "forest_model/storey_rules.h"
#include "shared_routines/shared_utils.h"
#include "platform/db/table.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

// One instance for the whole program, made on the first call. Its hooks may be unset, so
// GetNazevKatastru tests KatastrZSql before calling it.
TZdrojeCiselniku& ZdrojeCiselniku() {
    static TZdrojeCiselniku zdroje;
    return zdroje;
}

// Nil stands for an element without code tables. GetDR_KOD needs the table itself rather than a
// looked-up text, because it ties its remembered numbers to the table.
db::TTable* TabulkaCiselniku(TObecnyLesniPrvek& prvek, const std::string& tabulka) {
    tciselnik* ciselnik = prvek.GetCiselnik();
    return ciselnik ? ciselnik->Tabulka(tabulka) : nullptr;
}

std::string TextZCiselnikuPrvku(TObecnyLesniPrvek& prvek, const std::string& tabulka, const std::string& klic,
                                const std::string& kod, const std::string& vysledne) {
    tciselnik* ciselnik = prvek.GetCiselnik();
    // Without code tables the answer is empty text, not the "*zz1*" mark that NazevKodu gives in
    // that case. A single missing table is left to TextZCiselniku.
    if (!ciselnik) return {};
    return TextZCiselniku(ciselnik->Tabulka(tabulka), klic, kod, vysledne);
}

// A TCiselQuira hands over its list directly; in another container the list is sought as a child
// by name. The result can be nil, so callers test it before asking for its count.
TLesniMnozina* MnozinaKatastru(TOwnerEntity* kontejner) {
    if (!kontejner) return nullptr;
    if (auto* ciselQuira = As<TCiselQuira>(kontejner)) return ciselQuira->GetKatastryMN();
    return As<TLesniMnozina>(kontejner->FindElementByName("katastryMN"));
}

// Areal elements ---------------------------------------------------------------------------------

std::string TLesniPlosnyPrvek::GetNazevKatastru() {
    const std::string kod = rtl::IntToStr(KU_KOD);
    std::string nazev = "xx";
    // The code decides the source. Codes up to 10000000 are looked up only in tb_KU6a; from
    // 10000001 the hook, the container's list and tb_Katastry are tried in that order. "xx"
    // remains when there is nothing to look in.
    if (KU_KOD < 10000001) {
        if (GetCiselnik()) nazev = TextZCiselnikuPrvku(*this, "tb_KU6a", "Kod", kod, "POPIS");
        return nazev;
    }
    if (TOwnerEntity* kontejner = GetciselQuiraOwnEnt()) {
        // A hook that returns false passes the question on to the container's list.
        if (ZdrojeCiselniku().KatastrZSql && ZdrojeCiselniku().KatastrZSql(kontejner, kod, nazev)) return nazev;
        if (TLesniMnozina* katastry = MnozinaKatastru(kontejner); katastry && katastry->GetCount() > 0) {
            // A list that holds elements has the last word: tb_Katastry is not asked afterwards,
            // even when the code is not in the list.
            katastry->PropertyPodleHodnotyProperty("KOD", kod, nazev, "POPIS");
            return nazev;
        }
    }
    // The test keeps nazev as it is when there are no code tables; the look-up alone would replace
    // it with empty text.
    if (GetCiselnik()) nazev = TextZCiselnikuPrvku(*this, "tb_Katastry", "Kod", kod, "POPIS");
    return nazev;
}

std::string TLesniPlosnyPrvek::GetLES_URAD_Nazev() {
    // The size of the code tells which table it belongs to: 200000 is sought in tb_ORP, 199999 in
    // tb_LDU. GetKRAJ relies on the same limit, so the two must change together.
    return TextZCiselnikuPrvku(*this, LLES_URAD > 199999 ? "tb_ORP" : "tb_LDU", "Kod", rtl::IntToStr(LLES_URAD),
                               "POPIS");
}

std::string TLesniPlosnyPrvek::GetLES_URAD_NazevBezCisla() {
    const std::string nazev = GetLES_URAD_Nazev();
    // A name without "-" is returned whole.
    return rtl::Pos("-", nazev) > 0 ? ZaPoslednimZnakem(nazev, '-') : nazev;
}

std::string TLesniPlosnyPrvek::GetKRAJ() {
    // "*++" is the answer for an unknown region. Codes up to 199999 get it at once, since they are
    // not looked up in tb_ORP, the only table read for the region here.
    if (LLES_URAD <= 199999 || !GetCiselnik()) return "*++";
    const std::string kraj = TextZCiselnikuPrvku(*this, "tb_ORP", "Kod", rtl::IntToStr(LLES_URAD), "KN");
    // The look-up marks begin with "*zz"; without this test a failed look-up would be returned as
    // if it were a region code.
    if (rtl::Pos("*zz", kraj) > 0) return "*++";
    // Regions whose codes changed are answered by their present code.
    static const std::pair<const char*, const char*> kNoveKody[] = {
        {"CZ011", "CZ010"}, {"CZ021", "CZ020"}, {"CZ081", "CZ080"}, {"CZ061", "CZ063"}, {"CZ062", "CZ064"}};
    // At most one replacement is made: CZ061 gives CZ063 and the search ends there. A code missing
    // from the left column, such as CZ010, comes back unchanged.
    for (const auto& [stary, novy] : kNoveKody)
        if (kraj == stary) return novy;
    return kraj;
}

// The property names are what files, scripts and other programs use, so renaming one breaks them
// even though the code still builds. Names marked Stored(false) are second names of a field or
// values worked out on reading; they can be asked for but are not kept in model files.
void TLesniPlosnyPrvek::Publish(TPublisher<TLesniPlosnyPrvek>& p) {
    using T = TLesniPlosnyPrvek;
    p.Prop("PouzivatPlochuJakoVymeru", &T::PouzivatPlochuJakoVymeru);
    p.Prop("PlochaDleP0110", &T::PlochaDleP0110);
    p.Prop("VymeraDleP0110", &T::VymeraDleP0110);
    p.Prop("Plocha0", &T::Plocha0);
    p.Prop("StaraPlocha", &T::StaraPlocha);
    p.Prop("Vymera", &T::Vymera);
    // Reading goes through GetPlocha while writing sets the field itself, so the value read need
    // not be the one last written.
    p.Prop("Plocha", &T::GetPlocha, &T::Plocha);
    p.Prop("KVAL_P", &T::KVAL_P);
    p.Prop("KAT_PAR_KOD", &T::KAT_PAR_KOD);
    p.Prop("SKUPPARC", &T::SKUPPARC);
    p.Prop("LLES_URAD", &T::LLES_URAD);
    p.Prop("KU_KOD", &T::KU_KOD);
    p.Prop("MAJ_KODtransf", &T::MAJ_KODtransf);
    p.Prop("MAJ_DRUHtransf", &T::MAJ_DRUHtransf);
    p.Prop("Zona1", &T::Zona1);
    // LT and SLT are guarded on opposite sides: LT is read plainly and written through its setter,
    // SLT is read through its getter and written plainly.
    p.Prop("LT", &T::LT, &T::SetLT);
    p.Prop("SLT", &T::GetSLT, &T::SLT);
    p.Prop("PLT", &T::PLT);
    // The code lists, each under its "$" list, exchange form and "/" list.
    auto kody = [&p](const char* jmeno, T::TSadaKodu sada) {
        // Publishes three properties over one code list: for "EVL_KOD" they are EVL_KOD,
        // EVL_KOD_XML and EVL_KODLom. They share the list, so a write under one name shows in the
        // other two. The accessors capture sada by value because they are used long after this
        // call has returned.
        const std::string j = jmeno;
        p.Prop(j, [sada](T& e) { return e.KodySpojene(sada, "$"); },
               [sada](T& e, const std::string& v) { e.NahradKody(sada, v, "$"); });
        p.Prop(j + "_XML", [sada](T& e) { return e.KodyXML(sada); },
               [sada](T& e, const std::string& v) { e.NahradKodyXML(sada, v); });
        p.Prop(j + "Lom", [sada](T& e) { return e.KodySpojene(sada, "/"); },
               [sada](T& e, const std::string& v) { e.NahradKody(sada, v, "/"); });
    };
    kody("EVL_KOD", T::sadaEVL);
    p.Prop("PO_KOD", &T::PO_KOD);
    p.Prop("CHKO_KOD", &T::CHKO_KOD);
    p.Prop("CHKO_Z_KOD", &T::CHKO_Z_KOD);
    p.Prop("NP_KOD", &T::NP_KOD);
    p.Prop("NP_Z_KOD", &T::NP_Z_KOD);
    kody("NPP_KOD", T::sadaNPP);
    kody("NPR_KOD", T::sadaNPR);
    p.Prop("PP_KOD", &T::PP_KOD);
    p.Prop("PR_KOD", &T::PR_KOD);
    p.Prop("SCHU_KOD", &T::SCHU_KOD);
    p.Prop("SCHU_KOD_XML", &T::GetSCHU_KOD_XML, &T::SetSCHU_KOD_XML);
    p.Prop("OCHR_PRIR", &T::GetOCHR_PRIR, &T::SetOCHR_PRIR);
    p.Prop("MNG_REZIM", &T::MNG_REZIM);
    // Second name of MNG_REZIM. Both write the same field, so when both are given, the one written
    // later holds.
    p.Prop("NPS_KOD_1", &T::MNG_REZIM);
    p.Prop("LVS", &T::LVS);

    // Reads and writes KAT_PAR_KOD, which is already stored under its own name; storing it here as
    // well would put the value into a file twice.
    p.Prop("POT_VLAST", &T::KAT_PAR_KOD).Stored(false);
    p.Prop("KRAJ", &T::GetKRAJ).Stored(false);
    p.Prop("NazevKatastru", &T::GetNazevKatastru).Stored(false);
    p.Prop("KU_NAZ", &T::GetNazevKatastru).Stored(false);
    p.Prop("LES_URAD_Nazev", &T::GetLES_URAD_Nazev).Stored(false);
    p.Prop("LES_URAD_NazevBezCisla", &T::GetLES_URAD_NazevBezCisla).Stored(false);
    p.Prop("EVL_KODmn", &T::EVL_KODmn).Stored(false);
    p.Prop("NPP_KODmn", &T::NPP_KODmn).Stored(false);
    p.Prop("NPR_KODmn", &T::NPR_KODmn).Stored(false);
    p.Prop("CISLO_TEL_XML", &T::GetCISLO_TEL_XML, &T::SetCISLO_TEL_XML).Stored(false);
    p.Prop("CISLO_TEL_Lom", &T::GetCISLO_TEL_Lom, &T::SetCISLO_TEL_Lom).Stored(false);
    // Can only be written: it hands a value to the setter, and there is nothing to read back under
    // this name.
    p.Write("PridejCislo_TEL", &T::SetPridejCislo_TEL).Stored(false);
    p.Prop("OCHR_PRIR_Nazvy", &T::GetOCHR_PRIR_Nazvy).Stored(false);
    p.Prop("OCHR_PRIR_telvra", &T::GetOCHR_PRIR_telvra).Stored(false);
    p.Prop("OCHR_PRIR_pocet_RadkuProTisk", &T::GetOCHR_PRIR_pocet_RadkuProTisk).Stored(false);
    p.Prop("ChybaVOchrPrir", &T::GetChybaVOchrPrir).Stored(false);
    p.Prop("PO_Nazev", &T::GetPO_Nazev).Stored(false);
    p.Prop("CHKO_Nazev", &T::GetCHKO_Nazev).Stored(false);
    p.Prop("CHKO_Z_Nazev", &T::GetCHKO_Z_Nazev).Stored(false);
    p.Prop("NP_Nazev", &T::GetNP_Nazev).Stored(false);
    p.Prop("NP_Z_Nazev", &T::GetNP_Z_Nazev).Stored(false);
    p.Prop("PP_Nazev", &T::GetPP_Nazev).Stored(false);
    p.Prop("PR_Nazev", &T::GetPR_Nazev).Stored(false);
    p.Prop("SCHU_Nazev", &T::GetSCHU_Nazev).Stored(false);
    // The overload is chosen by the publisher's class, so each class gets its own set of names
    // from the same call.
    PublikujNazvyKodu(p);
    PublikujVymenneTexty(p);
    PublikujKody(p);
}

void TPorostniSkupina::Publish(TPublisher<TPorostniSkupina>& p) {
    using T = TPorostniSkupina;
    p.Prop("PSK_Nactene", &T::PSK_Nactene);
    p.Prop("PSK", &T::PSK, &T::SetPSK);
    p.Prop("SLT", &T::GetSLT, &T::SLT);
    p.Prop("PRIB_VZD", &T::PRIB_VZD);
    p.Prop("CIL_HS", &T::CIL_HS);
    p.Prop("HOSP_TVAR", &T::HOSP_TVAR);
    p.Prop("TER_TYP", &T::TER_TYP);
    p.Prop("Terenni_skupina", &T::Terenni_skupina);
    p.Prop("Uzivatel", &T::Uzivatel);
    p.Prop("HOSP_ZP", &T::HOSP_ZP);
    // PSK_P and PSK_P_TAX below read the same area but write through different setters. The name a
    // loader uses therefore decides which setter runs.
    p.Prop("PSK_P", &T::GetPlocha, &T::SetPSK_P);
    p.Prop("PSK_P0", &T::Plocha0);
    // Plocha0 and Vymera appear here under the group's own names; the fields are the same, so no
    // copying between the names is needed.
    p.Prop("PSK_V", &T::Vymera);
    p.Prop("DAN", &T::DAN, &T::SetDAN);
    p.Prop("PSK_TEXT", &T::PSK_TEXT);
    p.Prop("SRAFA", &T::SRAFA);
    p.Prop("ZPUSOB_P0135", &T::ZPUSOB_P0135);
    p.Prop("Proc_P0135", &T::Proc_P0135);
    p.Prop("ProcTO_P0135", &T::ProcTO_P0135);
    p.Prop("StareOzn", &T::StareOzn);
    p.Prop("Face", &T::Face);
    p.Prop("BotanLok", &T::BotanLok);
    p.Prop("ZoolLok", &T::ZoolLok);
    p.Prop("StupPrir", &T::StupPrir);
    p.Prop("TypManag", &T::TypManag);
    p.Prop("PLT_PSK", &T::PLT);
    p.Prop("TxtNepis", &T::TxtNepis);
    p.Prop("KodPrirStan", &T::KodPrirStan);
    // Second name of KodPrirStan. The names beginning with BIOTOP_ and STUPEN_PRIROZENOSTI below
    // work the same way over Revize, Prioritni, Rok_Sum and StupPriroz, so a change of such a
    // field's type touches both names.
    p.Prop("TYP_STANOVISTE", &T::KodPrirStan);
    p.Prop("Biotop", &T::Biotop);
    p.Prop("RSO", &T::RSO);
    p.Prop("Revize", &T::Revize);
    p.Prop("BIOTOP_REVIZE", &T::Revize);
    p.Prop("Prioritni", &T::Prioritni);
    p.Prop("BIOTOP_PRIORITNI", &T::Prioritni);
    p.Prop("Rok_Sum", &T::Rok_Sum);
    p.Prop("BIOTOP_REVIZE_ROK", &T::Rok_Sum);
    p.Prop("StupPriroz", &T::StupPriroz);
    p.Prop("KodLokDruh", &T::KodLokDruh);
    p.Prop("STUPEN_PRIROZENOSTI", &T::StupPriroz);
    p.Prop("PocetCasti", &T::PocetCasti);
    PublikujPopisyProTisk(p);

    p.Prop("PSKzEtazi3", &T::GetPSKzEtazi3).Stored(false);
    p.Prop("PSKzEtaziProKont1", &T::GetPSKzEtaziProKont1).Stored(false);
    p.Prop("PSK_P_TAX", &T::GetPlocha, &T::SetPSK_P_TAX).Stored(false);
    p.Prop("PSK_PzEtaz_PP", &T::GetPSK_PzEtaz_PP).Stored(false);
    // A plain field, yet kept out of model files, so a loaded model does not get its value through
    // this property.
    p.Prop("TO_P_P0135", &T::TO_P_P0135).Stored(false);
    // Reads the mark without blanks, so "1 a" is given as "1a", but writes through the same setter
    // as PSK.
    p.Prop("PSK_XML", [](T& e) { return BezMezer(e.PSK); }, &T::SetPSK).Stored(false);
    p.Prop("CeleOznaceni", &T::GetCeleOznaceni).Stored(false);
    p.Prop("CeleOznaceniKratce", &T::GetCeleOznaceniKratce).Stored(false);
    p.Write("PRIDPOZN", &T::SetPRIDPOZN).Stored(false);
    p.Prop("JePritomenNMD_DTO", &T::GetJePritomenNMD_DTO).Stored(false);
    p.Prop("Poznamka_Text", &T::GetPoznamka_Text).Stored(false);
    p.Prop("NMD_Text", &T::GetNMD_Text).Stored(false);
    p.Prop("DTO_Text", &T::GetDTO_Text).Stored(false);
    PublikujNazvyKodu(p);
    PublikujAtributy(p);
    PublikujVymenneTexty(p);
    PublikujPlochyZasahu(p);
    PublikujZmenyPloch(p);
}

std::string TLesniPlosnyNeporostniPrvek::GetMAJ_NAZ() {
    // The name is asked of the owning stand on each call, so it follows the stand's changes. An
    // element outside a stand gets empty text.
    TPorost* porost = OwnerPorost();
    return porost ? porost->GetMAJ_NAZ() : std::string();
}

void TLesniPlosnyNeporostniPrvek::Publish(TPublisher<TLesniPlosnyNeporostniPrvek>& p) {
    using T = TLesniPlosnyNeporostniPrvek;
    p.Prop("VYUZITI", &T::VYUZITI);
    p.Prop("INV_CIS", &T::INV_CIS);
    p.Prop("MAJ_NAZ", &T::GetMAJ_NAZ).Stored(false);
    PublikujKody(p);
}

void TBezlesi::Publish(TPublisher<TBezlesi>& p) {
    using T = TBezlesi;
    p.Prop("BZL", &T::BZL, &T::SetBZL);
    p.Prop("BZL_P0", &T::Plocha0);
    p.Prop("BZL_P", &T::GetPlocha, &T::Plocha);
    p.Prop("BZL_V", &T::Vymera);
    p.Prop("BZL_VYUZ", &T::BZL_VYUZ);
    p.Prop("BZL_MNG_REZIM", &T::MNG_REZIM);
    // BZL_DRUH is the field VYUZITI, while BZL_VYUZ above is a field of its own. The similar names
    // are easy to swap, and both would still compile.
    p.Prop("BZL_DRUH", &T::VYUZITI);
    p.Prop("INV_CIS_BZL", &T::INV_CIS);
    // Uses the same accessors as CISLO_TEL_Lom of the areal elements, so the text has the same
    // form under both names.
    p.Prop("CISLO_TEL_BZL", &T::GetCISLO_TEL_Lom, &T::SetCISLO_TEL_Lom);
    p.Prop("LT_BZL", &T::LT);
    p.Prop("PLT_BZL", &T::PLT);
    // Read through GetSLTsNahradou but written straight to SLT. Copying a read value back
    // therefore stores what the getter answered, which need not be what the field held. SLT_XML
    // behaves alike.
    p.Prop("SLT_BZL", &T::GetSLTsNahradou, &T::SLT);
    p.Prop("SLT_XML", &T::GetSLTsNahradou, &T::SLT);
    p.Prop("MAJ_KODtransfBZL", &T::MAJ_KODtransf);
    p.Prop("OCHR_PRIR_BZL", &T::GetOCHR_PRIR, &T::SetOCHR_PRIR);
    p.Prop("LVS_BZL", &T::LVS);

    // From here on come further names with the class's suffix. Their fields are stored under other
    // names, so these serve only reading and writing by name.
    p.Prop("BZL_VYUZ1", &T::BZL_VYUZ).Stored(false);
    p.Prop("KVAL_P_BZL", &T::KVAL_P).Stored(false);
    p.Prop("POT_VLAST_BZL", &T::KAT_PAR_KOD).Stored(false);
    p.Prop("KAT_PAR_KOD_BZL", &T::KAT_PAR_KOD).Stored(false);
    p.Prop("SKUPPARC_BZL", &T::SKUPPARC).Stored(false);
    p.Prop("NazevKatastru_BZL", &T::GetNazevKatastru).Stored(false);
    p.Prop("KU_NAZ_BZL", &T::GetNazevKatastru).Stored(false);
    p.Prop("LES_URAD_BZL_nazev", &T::GetLES_URAD_Nazev).Stored(false);
    p.Prop("CeleOznaceni", &T::GetCeleOznaceni).Stored(false);
    p.Prop("CeleOznaceniKratce", &T::GetCeleOznaceniKratce).Stored(false);
    PublikujPopisyProTisk(p);
    PublikujNazvyKodu(p);
    PublikujVymenneTexty(p);
    PublikujKody(p);
    PublikujZmenyPloch(p);
}

void TJinyPozemek::Publish(TPublisher<TJinyPozemek>& p) {
    using T = TJinyPozemek;
    p.Prop("JP", &T::JP, &T::SetJP);
    p.Prop("JP_PUPFL", &T::JP_PUPFL);
    p.Prop("JP_P0", &T::Plocha0);
    p.Prop("JP_P", &T::GetPlocha, &T::Plocha);
    p.Prop("JP_V", &T::Vymera);
    p.Prop("JP_VYUZ", &T::JP_VYUZ);
    p.Prop("JP_MNG_REZIM", &T::MNG_REZIM);
    // As with BZL_DRUH, this is VYUZITI, and JP_VYUZ is a separate field.
    p.Prop("JP_DRUH", &T::VYUZITI);
    p.Prop("INV_CIS_JP", &T::INV_CIS);
    p.Prop("CISLO_TEL_JP", &T::GetCISLO_TEL_Lom, &T::SetCISLO_TEL_Lom);
    p.Prop("OCHR_PRIR_JP", &T::GetOCHR_PRIR, &T::SetOCHR_PRIR);
    p.Prop("LVS_JP", &T::LVS);
    p.Prop("SLT_XML", &T::GetSLTsNahradou, &T::SLT);
    p.Prop("MAJ_KODtransfJP", &T::MAJ_KODtransf);

    p.Prop("KVAL_P_JP", &T::KVAL_P).Stored(false);
    p.Prop("DRUH_POZ", &T::DRUH_POZ).Stored(false);
    p.Prop("DRUH_POZ_JP", &T::DRUH_POZ).Stored(false);
    p.Prop("POT_VLAST_JP", &T::KAT_PAR_KOD).Stored(false);
    p.Prop("KAT_PAR_KOD_JP", &T::KAT_PAR_KOD).Stored(false);
    p.Prop("SKUPPARC_JP", &T::SKUPPARC).Stored(false);
    p.Prop("MAJ_NAZ_JP", &T::GetMAJ_NAZ).Stored(false);
    // KU_NAZ_JP and NazevKatastru_JP call one getter, so each read makes the whole cadastre
    // look-up again.
    p.Prop("KU_NAZ_JP", &T::GetNazevKatastru).Stored(false);
    p.Prop("NazevKatastru_JP", &T::GetNazevKatastru).Stored(false);
    p.Prop("LES_URAD_JP_nazev", &T::GetLES_URAD_Nazev).Stored(false);
    p.Prop("CeleOznaceni", &T::GetCeleOznaceni).Stored(false);
    p.Prop("CeleOznaceniKratce", &T::GetCeleOznaceniKratce).Stored(false);
    PublikujPopisyProTisk(p);
    PublikujNazvyKodu(p);
    PublikujVymenneTexty(p);
    PublikujKody(p);
    PublikujZmenyPloch(p);
}

void TOstatni::Publish(TPublisher<TOstatni>& p) {
    using T = TOstatni;
    // The field OST is stored as "OP"; the name "OST" further down reaches the same field and
    // setter but is not stored.
    p.Prop("OP", &T::OST, &T::SetOST);
    p.Prop("OP_VYUZ", &T::OP_VYUZ);
    p.Prop("OP_P", &T::GetPlocha, &T::Plocha);
    p.Prop("OP_V", &T::Vymera);
    p.Prop("OP_P0", &T::Plocha0);
    p.Prop("OP_DRUH", &T::VYUZITI);
    p.Prop("DRUH_POZ", &T::DRUH_POZ);
    p.Prop("INV_CIS_OST", &T::INV_CIS);
    p.Prop("CISLO_TEL_OST", &T::GetCISLO_TEL_Lom, &T::SetCISLO_TEL_Lom);
    p.Prop("OCHR_PRIR_OST", &T::GetOCHR_PRIR, &T::SetOCHR_PRIR);

    // The OST_ names repeat the OP_ names over the same fields and accessors. A change to how one
    // of these is read or written must be made in both lines.
    p.Prop("OST_P", &T::GetPlocha, &T::Plocha).Stored(false);
    p.Prop("OST_P0", &T::Plocha0).Stored(false);
    p.Prop("OST_V", &T::Vymera).Stored(false);
    p.Prop("OST_VYUZ", &T::OP_VYUZ).Stored(false);
    p.Prop("KVAL_P_OST", &T::KVAL_P).Stored(false);
    p.Prop("DRUH_POZ_OST", &T::DRUH_POZ).Stored(false);
    p.Prop("POT_VLAST_OST", &T::KAT_PAR_KOD).Stored(false);
    p.Prop("SKUPPARC_OST", &T::SKUPPARC).Stored(false);
    p.Prop("KAT_PAR_KOD_OST", &T::KAT_PAR_KOD).Stored(false);
    p.Prop("MAJ_NAZ_OST", &T::GetMAJ_NAZ).Stored(false);
    p.Prop("OST", &T::OST, &T::SetOST).Stored(false);
    p.Prop("CeleOznaceni", &T::GetCeleOznaceni).Stored(false);
    p.Prop("CeleOznaceniKratce", &T::GetCeleOznaceniKratce).Stored(false);
    PublikujPopisyProTisk(p);
    PublikujNazvyKodu(p);
    PublikujVymenneTexty(p);
    PublikujKody(p);
    PublikujZmenyPloch(p);
}

// Storey -----------------------------------------------------------------------------------------

void TEtaz::SetMZDs(const std::string& text) {
    const std::string cislo = rtl::Trim(text);
    // Blank text means not filled in and is kept as -1, so " 30 " gives 30 and "  " gives -1. An
    // explicit "0" stays 0, a difference that can be read back only through MZD.
    MZD = cislo.empty() ? -1 : rtl::StrToInt(cislo);
}

namespace {

// A field of the management set HS: from the container's list when it has one, else from the
// code table.
std::string PoleHS(TEtaz& etaz, const std::string& poleSeznamu, const std::string& poleTabulky) {
    // The two sources name the same field differently, so the caller passes one name for the list
    // and one for the table.
    const std::string hs = rtl::IntToStr(etaz.HS);
    TOwnerEntity* kontejner = etaz.GetciselQuiraOwnEnt();
    auto* ciselQuira = As<TCiselQuira>(kontejner);
    TLesniMnozina* seznam = ciselQuira ? ciselQuira->GetCisHsMN() : nullptr;
    // Only a missing or empty list sends the search to the code table. Once the list has elements
    // its answer is final, and a set it does not hold is not sought in Tb_HS.
    if (seznam && seznam->GetCount() > 0) {
        std::string vysledek;
        seznam->PropertyPodleHodnotyProperty("CISLO_HS", hs, vysledek, poleSeznamu);
        return vysledek;
    }
    return TextZCiselnikuPrvku(etaz, "Tb_HS", "CISLO_HS", hs, poleTabulky);
}

}  // namespace

std::string TEtaz::GetHS_nazev() { return PoleHS(*this, "NAZEV_HS", "NAZEV_HS"); }

// Only an exact "N" keeps the set out. An empty field, an unknown set, a look-up mark or missing
// code tables all count as yes.
bool TEtaz::GetHS_JdeDoSestavDTO() { return PoleHS(*this, "JdeDoSestavDTO", "SEST_DTO") != "N"; }

void TEtaz::Publish(TPublisher<TEtaz>& p) {
    using T = TEtaz;
    p.Prop("ETAZ", &T::ETAZ, &T::SetETAZ);
    p.Prop("ETAZ_nactene", &T::ETAZ_nactene);
    p.Prop("HS", &T::HS);
    p.Prop("ETAZ_PP", &T::ETAZ_PP);
    p.Prop("ETAZ_PS", &T::ETAZ_PS);
    p.Prop("PODIL_ET", &T::PODIL_ET);
    p.Prop("ETAZ_PSMenit", &T::ETAZ_PSMenit);
    p.Prop("OBMYTI", &T::OBMYTI);
    p.Prop("OBN_DOBA", &T::OBN_DOBA);
    p.Prop("POC_OBNOVY", &T::POC_OBNOVY);
    p.Prop("VEK", &T::VEK);
    p.Prop("ZAKM", &T::ZAKM);
    p.Prop("M_Z_ZASOBY", &T::M_Z_ZASOBY);
    // Not stored while unset, so that a model file does not fix the computed percentage.
    p.Prop("M_TEZ_PROC", &T::GetM_TEZ_PROC, &T::M_TEZ_PROC).Stored([](T& e) { return e.M_TEZ_PROC != -1; });
    p.Prop("KVAL_HS", &T::KVAL_HS);
    p.Prop("Rok_zjisteni_zasoby", &T::Rok_zjisteni_zasoby);
    // MZDi and MZDs are a number view and a text view of the one field MZD. The number is written
    // unchanged, while the text goes through SetMZDs, where blank becomes -1.
    p.Prop("MZDi", &T::GetMZDi, &T::MZD);
    p.Prop("MZDs", &T::GetMZDs, &T::SetMZDs);
    p.Prop("HOSP_TV", &T::HOSP_TV);
    p.Prop("EtVedle", &T::EtVedle, &T::SetEtVedle);
    p.Prop("PRO_P", &T::PRO_P);
    p.Prop("PRO_PMenit", &T::PRO_PMenit);
    p.Prop("PRO_NAL", &T::PRO_NAL);
    p.Prop("PRO_POC", &T::PRO_POC);
    p.Prop("TV_P", &T::TV_P);
    p.Prop("TV_PMenit", &T::TV_PMenit);
    p.Prop("TV_NAL", &T::TV_NAL);
    p.Prop("TV_POC", &T::TV_POC);
    p.Prop("TO_P", &T::TO_P);
    p.Prop("TO_PMenit", &T::TO_PMenit);
    // The blanks are dropped only in the value read out; a write stores the text as given.
    // TO_DUVOD below does the same.
    p.Prop("TO_NAL", [](T& e) { return BezMezer(e.TO_NAL); }, &T::TO_NAL);
    p.Prop("TO_DUVOD", [](T& e) { return BezMezer(e.TO_DUVOD); }, &T::TO_DUVOD);
    p.Prop("TO_ZPUSOB", &T::GetTO_ZPUSOB, &T::TO_ZPUSOB);
    p.Prop("TBH_P", &T::TBH_P);
    p.Prop("ProcentoTBH", &T::ProcentoTBH);
    // A plain second name of TBH_P, without a setter of its own, unlike TV_P_TAX and TO_P_TAX
    // below.
    p.Prop("TBH_P_TAX", &T::TBH_P);
    p.Prop("EKOL_HOD", &T::EKOL_HOD);
    p.Prop("STR_VRS", &T::STR_VRS);
    p.Prop("STROMOVA_VRSTVA", &T::STR_VRS);
    p.Prop("TVYB_P", &T::TVYB_P);
    p.Prop("TVYB_NAL", &T::TVYB_NAL);
    p.Prop("ZP_TEZ_ST", &T::ZP_TEZ_ST);
    p.Prop("TER_TYP_ST", &T::TER_TYP_ST);
    p.Prop("NALEH_ST", &T::NALEH_ST);
    p.Prop("PlochaZalesneniMenit", &T::PlochaZalesneniMenit);
    p.Prop("Podil_TO_P", &T::Podil_TO_P);

    p.Prop("ZAKM_XML", &T::GetZAKM_XML, &T::ZAKM).Stored(false);
    // Stored: MZDi and MZDs read the same for 0 and for not filled in (-1).
    p.Prop("MZD", &T::MZD);
    // Only the reading is converted by NalehavostXML; a write puts the given value straight into
    // the field. The other _XML urgencies below follow the same pattern.
    p.Prop("PRO_NAL_XML", [](T& e) { return NalehavostXML(e.PRO_NAL); }, &T::PRO_NAL).Stored(false);
    // Reads the same field as TV_P, but a write runs SetTV_P_TAX, so writing under the two names
    // is not interchangeable. TO_P_TAX stands to TO_P in the same way.
    p.Prop("TV_P_TAX", &T::TV_P, &T::SetTV_P_TAX).Stored(false);
    p.Prop("TV_NAL_XML", [](T& e) { return NalehavostXML(e.TV_NAL); }, &T::TV_NAL).Stored(false);
    p.Prop("TO_P_TAX", &T::TO_P, &T::SetTO_P_TAX).Stored(false);
    p.Prop("TO_NAL_XML", [](T& e) { return NalehavostXML(e.TO_NAL); }, &T::TO_NAL).Stored(false);
    p.Prop("TVYB_NAL_XML", [](T& e) { return NalehavostXML(e.TVYB_NAL); }, &T::TVYB_NAL).Stored(false);
    p.Prop("ChybaHSDlePhs", &T::ChybaHSDlePhs).Stored(false);
    p.Prop("HS_nazev", &T::GetHS_nazev).Stored(false);
    p.Prop("HS_JdeDoSestavDTO", &T::GetHS_JdeDoSestavDTO).Stored(false);
    // ZAL_P and ZAL_P_ETAZ share one getter and one setter. Neither is stored, so a model file
    // does not carry this value for the storey.
    p.Prop("ZAL_P", &T::GetZAL_P, &T::SetZAL_P).Stored(false);
    p.Prop("ZAL_P_ETAZ", &T::GetZAL_P, &T::SetZAL_P).Stored(false);
    // Each pair gives the storey's property and the species property handed to SumaDrevin; reading
    // ZastoupeniDrevin, for instance, asks for "ZAST". The right-hand names are plain text that
    // must match those in TDrevina::Publish, and the compiler does not notice a mismatch. The
    // left-hand names follow no single pattern, which is why they are listed instead of built from
    // the right-hand ones.
    static const std::pair<const char*, const char*> kSoucty[] = {
        {"Etaz_ZAS_CELK", "DR_ZAS_CEL"},
        {"Etaz_ZAS_HA", "DR_ZAS_HA"},
        {"ZastoupeniDrevin", "ZAST"},
        {"Etaz_POCET_KMENU", "POCET_KMENU"},
        {"Etaz_VYCETNI_ZAKLADNA", "VYCETNI_ZAKLADNA"},
        {"Etaz_TVyb", "TVyb"},
        {"Etaz_TL8_16", "TL8_16"},
        {"Etaz_TL16_24", "TL16_24"},
        {"Etaz_TL24_36", "TL24_36"},
        {"Etaz_TL36_52", "TL36_52"},
        {"Etaz_TL52_72", "TL52_72"},
        {"Etaz_TL72_plus", "TL72_plus"},
        {"Etaz_OBJ_SOUS", "OBJ_SOUS"},
        {"EtazN_ObjemHaTV", "N_ObjemHaTV"},
        {"Etaz_TV", "DR_TV"},
        {"Etaz_TO", "DR_TO"},
        {"EtazZAS_CELzeZASTaZAKM", "DR_ZAS_CELzeZASTaZAKM"},
    };
    for (const auto& [jmeno, scitana] : kSoucty) {
        // The accessor is used long after the loop has ended, so it keeps its own string by value.
        // A C++17 lambda could not capture the structured binding itself.
        const std::string properta = scitana;
        p.Prop(jmeno, [properta](T& etaz) { return etaz.SumaDrevin(properta); }).Stored(false);
    }
    p.Prop("RedukovanaPlochaT0", &T::GetRedukovanaPlochaT0).Stored(false);
    p.Prop("RedukovanaPlochaEtDleZasoby", &T::GetRedukovanaPlochaEtDleZasoby).Stored(false);
    p.Prop("ZastoupeniDrevinZal", &T::GetZastoupeniDrevinZal).Stored(false);
    p.Prop("PocitaneZakmeneniFlo", &T::GetPocitaneZakmeneniFlo).Stored(false);
    p.Prop("PocitaneZakmeneniInt", &T::GetPocitaneZakmeneniInt).Stored(false);
    p.Prop("VekovyStupen", [](T& etaz) { return etaz.GetVekovyStupen(); }).Stored(false);
    p.Prop("NejmensiTabulkovaZasoba", &T::GetNejmensiTabulkovaZasoba).Stored(false);
    // PROC_HS and ProcentoTODleObmObn are two names of the same computed value.
    p.Prop("PROC_HS", &T::GetPROC_HS).Stored(false);
    p.Prop("ProcentoTODleObmObn", &T::GetPROC_HS).Stored(false);
    p.Prop("DruhVykonu", &T::GetDruhVykonu).Stored(false);
    p.Prop("MZDzeZales", &T::GetMZDzeZales).Stored(false);
    p.Prop("MZDDleHS", &T::GetMZDDleHS).Stored(false);
    p.Prop("VsechnyMZDr", &T::GetVsechnyMZDr).Stored(false);
    p.Prop("CeleOznaceni", &T::GetCeleOznaceni).Stored(false);
    PublikujNazvyKodu(p);
    PublikujPravidlaEtaze(p);
    PublikujZasobyDreviny(p);
    PublikujPopisyProTisk(p);
    PublikujHospodarskySoubor(p);
    PublikujHledaniHS(p);
    PublikujVymenneTexty(p);
    PublikujPlochyZasahu(p);
    PublikujZmenyPloch(p);
}

// Species ----------------------------------------------------------------------------------------

std::string TDrevina::GetIMISE() {
    // Reading tidies the field itself: blanks are removed from the stored code for good, so a read
    // can change what is stored. After that "01" is shown as "0/1" and an empty code as "0".
    IMISEulozena = BezMezer(IMISEulozena);
    if (IMISEulozena == "01") return "0/1";
    if (IMISEulozena.empty()) return "0";
    return IMISEulozena;
}

// The reverse of the getter for "0/1" only. Other values are stored as given, blanks included,
// until the next read removes them. An empty code that is read and written back becomes "0".
void TDrevina::SetIMISE(const std::string& value) { IMISEulozena = BezMezer(value) == "0/1" ? "01" : value; }

namespace {

// The numbers in kody hold only for one table and one state of its content, so the three members
// must change together.
struct TPametKoduDrevin {
    const db::TTable* tabulka = nullptr;
    std::uint64_t razitko = 0;
    std::unordered_map<std::string, std::int32_t> kody;
};

}  // namespace

// Besides the number from the table the result can be 1 when there is no species table, 0 when the
// table gives an empty number, and -1 when the number cannot be read or the look-up raises.
std::int32_t TDrevina::GetDR_KOD() {
    static const std::string kTabulka = "tb_DrevCis", kKlic = "CKOD", kVysledne = "NKOD";
    db::TTable* tabulka = TabulkaCiselniku(*this, kTabulka);
    if (!tabulka) {
        // Shown on each call without a table, since nothing is remembered on this path.
        HlaskaSPipanim("Dřevina: " + GetCeleOznaceni() + " není v pořádku.");
        return 1;
    }
    try {
        // A wholly dead species counts as dead wood (its reader's "SOJ"/"SOL"), not as its tree.
        std::string mrtva;
        if (PROC_SOUS == 100) mrtva = GetDR_ZKR();
        // Binds to one of two strings without copying, which is why mrtva is declared outside the
        // test. At 100 percent dead the getter's reading is used; at 99 the stored code still is.
        const std::string& zkratka = PROC_SOUS == 100 ? mrtva : DR_ZKR;
        // A computation asks it of every species several times: the number of each abbreviation
        // is kept while the species table and its content stay.
        static TPametKoduDrevin pamet;
        // A remembered number counts only for the same table, open and with unchanged content.
        // Otherwise the look-up below is made and the memory is brought up to date.
        if (pamet.tabulka == tabulka && tabulka->Active() && pamet.razitko == tabulka->ContentStamp())
            if (const auto it = pamet.kody.find(zkratka); it != pamet.kody.end()) return it->second;
        std::string kod = BezMezer(TextZCiselnikuBezPohybu(tabulka, kKlic, zkratka, kVysledne));
        // Keeps a species without a number apart from an unreadable one: empty text becomes 0,
        // while text that is not a number becomes -1.
        if (kod.empty()) kod = "0";
        std::int32_t cislo = 0;
        const std::int32_t vysledek = rtl::TryStrToInt(kod, cislo) ? cislo : -1;
        // Taken after the look-up, so the stamp belongs to the content as the look-up left it.
        const std::uint64_t razitko = tabulka->ContentStamp();
        // The memory is shared by all species, so another table or changed content empties it. So
        // does reaching 4096 abbreviations, which bounds its size; the current one then becomes
        // its first entry.
        if (pamet.tabulka != tabulka || pamet.razitko != razitko || pamet.kody.size() >= 4096) {
            pamet.kody.clear();
            pamet.tabulka = tabulka;
            pamet.razitko = razitko;
        }
        // An unreadable number is remembered as -1 like any other result, so it is not looked up
        // again until the table changes.
        pamet.kody.emplace(zkratka, vysledek);
        return vysledek;
    } catch (const std::exception&) {
        // A look-up that raised is not remembered, unlike an unreadable number, so the next call
        // tries again.
        return -1;
    }
}

namespace {

bool ZkratkaVCiselniku(TObecnyLesniPrvek& prvek, const std::string& zkratka) {
    tciselnik* ciselnik = prvek.GetCiselnik();
    // Without code tables there is nothing to check against, so the abbreviation passes and is not
    // reported as wrong.
    if (!ciselnik) return true;
    return KodJeVCiselniku(ciselnik->Tabulka("tb_DrevCis"), "CKOD", zkratka, true, false);
}

}  // namespace

// Tests the stored code, not the dead-wood reading of GetDR_ZKR, so a wholly dead species is still
// judged by its tree.
bool TDrevina::GetDR_ZKRvPoradku() { return ZkratkaVCiselniku(*this, DR_ZKR); }

bool TZalesneni::GetZAL_DRvPoradku() { return ZkratkaVCiselniku(*this, ZAL_DR); }

void TDrevina::Publish(TPublisher<TDrevina>& p) {
    using T = TDrevina;
    // Files, loaders and look-ups by code keep to the stored code, not the dead-wood reading.
    p.Prop("DR_ZKR", &T::GetDR_ZKR, &T::SetDR_ZKR).StoredAs(&T::DR_ZKR, &T::SetDR_ZKR);
    p.Prop("ZAST", &T::ZAST);
    p.Prop("TLOUSTKA", &T::TLOUSTKA);
    p.Prop("VYSKA", &T::VYSKA);
    p.Prop("BON_A", &T::BON_A, &T::SetBON_A);
    // The volumes follow the under-bark switch; files keep them as stored, with bark.
    p.Prop("ZAS_TAB_HA", &T::GetZAS_TAB_HA, &T::SetZAS_TAB_HA).StoredAs(&T::ZAS_TAB_HA);
    // Second name of ZAS_TAB_HA with the same accessors and the same stored field. The two lines
    // must stay alike, or the volume would differ by the name used.
    p.Prop("DR_ZAS_TAB", &T::GetZAS_TAB_HA, &T::SetZAS_TAB_HA).StoredAs(&T::ZAS_TAB_HA);
    p.Prop("DR_ZAS_HA", &T::GetDR_ZAS_HA, &T::SetDR_ZAS_HA).StoredAs(&T::DR_ZAS_HA);
    p.Prop("DR_ZAS_CEL", &T::GetDR_ZAS_CEL, &T::SetDR_ZAS_CEL).StoredAs(&T::DR_ZAS_CEL);
    p.Prop("POCET_KMENU", &T::POCET_KMENU);
    p.Prop("VYCETNI_ZAKLADNA", &T::VYCETNI_ZAKLADNA);
    p.Prop("GEN_KLAS", &T::GetGEN_KLAS, &T::GEN_KLAS).StoredAs(&T::GEN_KLAS);
    p.Prop("VYB_STR", &T::VYB_STR);
    p.Prop("DR_PUVOD", &T::DR_PUVOD);
    // The accessors are a pair: the getter shows "01" as "0/1" and the setter turns "0/1" back
    // into "01", so the value survives being read out and written in again.
    p.Prop("IMISE", &T::GetIMISE, &T::SetIMISE);
    p.Prop("PROC_SOUS", &T::PROC_SOUS);
    // Follows from DR_ZAS_CEL and PROC_SOUS, which files keep; reading one changes nothing.
    p.Prop("OBJ_SOUS", &T::GetOBJ_SOUS, &T::SetOBJ_SOUS).StoredAs(&T::GetOBJ_SOUS, nullptr);
    p.Prop("DR_KVAL", &T::DR_KVAL);
    p.Prop("Vi", &T::Vi);
    p.Prop("METODA_ZJISTENI_PRIRUSTU", &T::METODA_ZJISTENI_PRIRUSTU);
    p.Prop("PLOCHA_DREVINY", &T::PLOCHA_DREVINY);
    p.Prop("POC_JEHL", &T::POC_JEHL);
    p.Prop("ROCNIKY_JEHLIC", &T::POC_JEHL);
    p.Prop("ZPZADZAS", &T::ZPZADZAS);
    p.Prop("DR_STAV_ZPRAC", &T::DR_STAV_ZPRAC);
    p.Prop("N_ProcentoTV", &T::N_ProcentoTV);
    p.Prop("N_ObjemHaTV", &T::GetN_ObjemHaTV, &T::SetN_ObjemHaTV).StoredAs(&T::N_ObjemHaTV);
    p.Prop("DR_TV", &T::GetDR_TV, &T::SetDR_TV).StoredAs(&T::DR_TV);
    p.Prop("ZpZadTV", &T::ZpZadTV);
    p.Prop("TV_STAV_ZPRAC", &T::TV_STAV_ZPRAC);
    p.Prop("DR_TO", &T::GetDR_TO, &T::SetDR_TO).StoredAs(&T::DR_TO);
    p.Prop("ZpZadTO", &T::ZpZadTO);
    p.Prop("TO_STAV_ZPRAC", &T::TO_STAV_ZPRAC);
    p.Prop("DR_TVYB", &T::DR_TVYB);
    // Derived from the cells and codes; files carry them, reading them leaves the codes alone.
    p.Prop("ZpZadZasT", &T::GetZpZadZasT, &T::SetZpZadZasT).StoredAs(&T::GetZpZadZasT, nullptr);
    p.Prop("ZpZadTVT", &T::GetZpZadTVT, &T::SetZpZadTVT).StoredAs(&T::GetZpZadTVT, nullptr);
    // Only reading by name goes through the getter. Writes and files use the field itself, so what
    // the getter answers does not get into a file.
    p.Prop("DR_CBP", &T::GetDR_CBP, &T::DR_CBP).StoredAs(&T::DR_CBP);
    p.Prop("Volny", &T::Volny);
    p.Prop("ZDR_REP", &T::ZDR_REP);
    p.Prop("HK", &T::HK);
    p.Prop("JedinaProTO_P", &T::JedinaProTO_P);
    p.Prop("JedinaProTV_P", &T::JedinaProTV_P);
    p.Prop("TVyb", &T::GetTVyb, &T::SetTVyb).StoredAs(&T::TVyb);
    p.Prop("TL8_16", &T::TL8_16);
    p.Prop("TL16_24", &T::TL16_24);
    p.Prop("TL24_36", &T::TL24_36);
    p.Prop("TL36_52", &T::TL36_52);
    p.Prop("TL52_72", &T::TL52_72);
    p.Prop("TL72_plus", &T::TL72_plus);
    p.Prop("GEN_PUVOD", &T::GEN_PUVOD);
    p.Prop("GEN_PUVOD_OBLAST", &T::GEN_PUVOD_OBLAST);
    p.Prop("RS_KLON", &T::RS_KLON);

    // Follows from the abbreviation and the species table, so it can only be read and is not
    // stored; a kept number could disagree with a later table.
    p.Prop("DR_KOD", &T::GetDR_KOD).Stored(false);
    p.Prop("DR_ZKRvPoradku", &T::GetDR_ZKRvPoradku).Stored(false);
    p.Prop("HMOT", &T::GetHMOT).Stored(false);
    p.Prop("HMOT_vratTab1", &T::GetHMOT_vratTab1).Stored(false);
    // Reads the getter's answer but writes BON_Rulozena, so a written value is not necessarily
    // what the next read gives.
    p.Prop("BON_R", &T::GetBON_R, &T::BON_Rulozena).Stored(false);
    p.Prop("BON_RVyhl", &T::GetBON_RVyhl, &T::SetBON_RVyhl).Stored(false);
    p.Prop("BonitaAvPoradku", &T::GetBonitaAvPoradku).Stored(false);
    p.Prop("Jehlicnaty", &T::GetJehlicnaty).Stored(false);
    p.Prop("RedukovanaPlochaDrDleZasoby", &T::GetRedukovanaPlochaDrDleZasoby).Stored(false);
    p.Prop("ZastoupenizRedukPl", &T::GetZastoupenizRedukPl).Stored(false);
    p.Prop("RedukovanaPlochaDrevT0", &T::GetRedukovanaPlochaDrevT0).Stored(false);
    p.Prop("VypoctenaTabulkovaZasoba", &T::GetVypoctenaTabulkovaZasoba).Stored(false);
    p.Prop("StihlKoef", &T::GetStihlKoef).Stored(false);
    // The storey's EtazZAS_CELzeZASTaZAKM asks for this property by its name, so renaming it here
    // means changing kSoucty in TEtaz::Publish as well.
    p.Prop("DR_ZAS_CELzeZASTaZAKM", &T::GetDR_ZAS_CELzeZASTaZAKM).Stored(false);
    p.Prop("SpocteneDR_TO", &T::GetSpocteneDR_TO).Stored(false);
    p.Prop("CeleOznaceni", &T::GetCeleOznaceni).Stored(false);
    PublikujZasobyDreviny(p);
    PublikujKontrolyZasob(p);
    PublikujNazvyKodu(p);
    PublikujVymenneTexty(p);
}

// Damage and afforestation rows -------------------------------------------------------------------

void TPoskozeni::Publish(TPublisher<TPoskozeni>& p) {
    using T = TPoskozeni;
    p.Prop("POSKOZ_D", &T::POSKOZ_D, &T::SetPOSKOZ_D);
    p.Prop("POSKOZ_R", &T::POSKOZ_R);
    p.Prop("POSKOZ_ST", &T::POSKOZ_ST);
    // A second view of the damage with its own getter and setter. It stays out of files, which
    // keep POSKOZ_R.
    p.Prop("POSKOZ_R10", &T::GetPOSKOZ_R10, &T::SetPOSKOZ_R10).Stored(false);
    p.Prop("CeleOznaceni", &T::GetCeleOznaceni).Stored(false);
    PublikujNazvyKodu(p);
    PublikujVymenneTexty(p);
}

void TZalesneni::Publish(TPublisher<TZalesneni>& p) {
    using T = TZalesneni;
    p.Prop("ZAL_DRUH", &T::ZAL_DRUH);
    p.Prop("ZAL_P", &T::ZAL_P);
    PublikujPopisyProTisk(p);
    p.Prop("ZAL_DR_P", &T::ZAL_DR_P);
    p.Prop("ZpZadZal", &T::ZpZadZal);
    p.Prop("ZAL_DRjeMelioracni", &T::GetZAL_DRjeMelioracni).Stored(false);
    // Jehlicnaty is also a name on the species, so code working by name can ask either kind of
    // element; Jehlicnaty_ZAL is the same value under the row's own name.
    p.Prop("Jehlicnaty", &T::GetJehlicnaty).Stored(false);
    p.Prop("Jehlicnaty_ZAL", &T::GetJehlicnaty).Stored(false);
    p.Prop("ZAL_DRvPoradku", &T::GetZAL_DRvPoradku).Stored(false);
    p.Prop("CeleOznaceni", &T::GetCeleOznaceni).Stored(false);
    PublikujNazvyKodu(p);
    PublikujZmenyPloch(p);
}
