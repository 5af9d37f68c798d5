#pragma once
// Compartment, sub-compartment and stand.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forest_model/code_names.h"
#include "forest_model/stand_attributes.h"
#include "forest_model/exchange_forms.h"
#include "forest_model/office_codes.h"
#include "forest_model/print_descriptions.h"
#include "forest_model/unit_element.h"
#include "framework/values/type_elements.h"

class TTransforDleMajiteleMN;

// Compartment ------------------------------------------------------------------------------------

class TOddeleni : public Derive<TOddeleni, TLesniSlozenyPrvek> {
public:
    TOddeleni();
    explicit TOddeleni(TEnvelopeTag t) : Derive(t) {}

    std::int32_t ODD = 0;
    std::int32_t ODD_ID = 0;
    bool Ulozeno = false;
    void SetODD(std::int32_t value);

    // Nil after a failure, which is reported.
    TDilecMN* DilecMN();
    TDilecMN* SmazanyDilecMN();
    // Also true when a deleted sub-compartment is kept (deleted_children.cpp).
    bool GetMaSmazany() override;
    TDilec* Dilec();
    // Makes sure the compartment can be walked: a "-" sub-compartment with a "-" stand when it
    // has none, otherwise the first of each level current.
    void PripravAktualniPrvky();
    // The sub-compartment of the short name; the current one stays current.
    TDilec* DilecJmenem(const std::string& jmeno);

    // Stand attributes (stand_attributes.cpp) ---------------------------------------------------
    // LHC_KOD and LHC_NAZ of the owning unit; 0 and "" without one.
    std::int32_t GetOwnerLHC_KOD();
    std::string GetOwnerLHC_NAZ();
    // From the levels of the first stand of the first sub-compartment: level 1 x 1 000 000 +
    // level 2 x 1 000 + level 3, or level 1 alone for "LHP 160" data; 0 without such a stand.
    std::int32_t Id_z_Orgur();
    // Frees the zero codes of the multi-valued codes of every areal element below.
    void OdstranNuloveKody();
    TDilec* DilecIndexem(int i);
    // ------------------------------------------------------------------------------------------

    // Handed the unit's current compartment and owner transformations after each complete load
    // (owner_transformation.cpp). The transformations are not applied: the compartment, what
    // lies below it and the rows stay as they are, and nothing is shown.
    static void TransformujDleMajitele(TOddeleni* oddeleni, TTransforDleMajiteleMN* transformace);
    // ------------------------------------------------------------------------------------------

    static void Publish(TPublisher<TOddeleni>& p) {
        p.Prop("ODD", &TOddeleni::ODD, &TOddeleni::SetODD);
        p.Prop("ODD_ID", &TOddeleni::ODD_ID).Stored(false);
        p.Prop("Ulozeno", &TOddeleni::Ulozeno).Stored(false);
        p.Prop("DilecMN", &TOddeleni::DilecMN).Stored(false);
        p.Prop("SmazanyDilecMN", &TOddeleni::SmazanyDilecMN).Stored(false);
        p.Prop("Dilec", &TOddeleni::Dilec).Stored(false);
        p.Prop("OwnerLHC_KOD", &TOddeleni::GetOwnerLHC_KOD).Stored(false);
        p.Prop("OwnerLHC_NAZ", &TOddeleni::GetOwnerLHC_NAZ).Stored(false);
    }

private:
    std::int32_t dilce_ = 0, smazaneDilce_ = 0;
};

// Sub-compartment --------------------------------------------------------------------------------

class TDilec : public Derive<TDilec, TLesniSlozenyPrvek> {
public:
    using Derive::Derive;
    std::string DIL;
    void SetDIL(const std::string& value);

    TPorostMN* GetPorostMN();
    TPorost* GetPorost();
    TOddeleni* OwnerOddeleni() { return OwnerOfClass<TOddeleni>(); }
    std::string GetCeleOznaceni();
    std::string GetCeleOznaceniKratce();
    // The stand of the short name; the current one stays current.
    TPorost* PorostJmenem(const std::string& jmeno);
    TPorost* PorostIndexem(int i);
    // Joins stand groups named by a text such as "1/2/3": the storeys of 2 and 3 move into 1,
    // which takes the designation made from its storeys; only the first stand holding a group
    // named like the first part is changed (stand_group_merge.cpp).
    void SlucSkupiny(std::string text);

    static void Publish(TPublisher<TDilec>& p) {
        p.Prop("DIL", &TDilec::DIL, &TDilec::SetDIL);
        p.Prop("CeleOznaceni", &TDilec::GetCeleOznaceni).Stored(false);
        p.Prop("CeleOznaceniKratce", &TDilec::GetCeleOznaceniKratce).Stored(false);
    }

private:
    std::int32_t porosty_ = 0;
};

// Stand ------------------------------------------------------------------------------------------

class TPorost : public Derive<TPorost, TLesniSlozenyPrvek> {
public:
    using Derive::Derive;
    std::string POR;
    std::string PAS_OHR;
    std::int32_t KAT_SPEC = 0;
    std::string MAJ_KOD;
    std::int32_t MAJ_DRUH = 0;
    std::string SDR_POR;
    std::string DRUH_POZ;
    std::string OLH_98;
    std::string HIST_ROZD;
    std::int32_t HIST_LHC = 0;
    std::string HIST_LHPOD;
    std::string KATEG_ST;
    std::int32_t DRUH_UZIV_ST = 0;
    std::string TER_SK_POR_ST;
    std::string ZONACE;
    std::int32_t CISLO_ZONY = 0;
    std::string Vyb_Les;
    std::int32_t BezPrir = 0;
    std::int32_t PoradiAktualnihoKatastruZeSkupin = 0;

    // A designation empty after trimming is ignored.
    void SetPOR(const std::string& value);
    // Upper-cased, without blanks (office_codes.cpp).
    std::string GetPAS_OHR();
    // The text lines trimmed and joined for print: "@$&" before lines 3, 4 and 6, a blank
    // before the other lines. Writing refills the lines with the parts between "@$&"
    // (exchange_forms.cpp).
    std::string GetPOR_TEXT_Vse();
    void SetPOR_TEXT_Vse(const std::string& text);
    const std::string& GetLES_OBL() const { return lesObl_; }
    void SetLES_OBL(const std::string& value);
    const std::string& GetLES_PODOBL() const { return lesPodobl_; }
    void SetLES_PODOBL(const std::string& value);

    TPorostniSkupinaMN* GetPorostniSkupinaMN();
    TBezlesiMN* GetBezlesiMN();
    TJinyPozemekMN* GetJinyPozemekMN();
    TOstatniMN* GetOstatniMN();
    // The sets if the stand has them; nil otherwise, making none (for counts and reads).
    TBezlesiMN* BezlesiMNKdyzJe() const;
    TJinyPozemekMN* JinyPozemekMNKdyzJe() const;
    TOstatniMN* OstatniMNKdyzJe() const;
    TPorostniSkupina* GetPorostniSkupina();
    TBezlesi* GetBezlesi();
    TJinyPozemek* GetJinyPozemek();
    TOstatni* GetOstatni();
    TDilec* OwnerDilec() { return OwnerOfClass<TDilec>(); }

    std::string GetCeleOznaceni();
    std::string GetCeleOznaceniKratce();
    // Rebuilds the cadastre table from the stand groups; the number of rows in use.
    int GetPocetKatastruZeSkupin();

    std::string GetMAJ_NAZ();
    // Adds the owner to the container's ownership set when it has no record of the code yet.
    void SetMAJ_NAZ_xml(const std::string& nazev);
    std::string GetMAJ_DR_NAZ();
    std::string GetOlH_DleTb_Majetky();
    std::string GetZVL_STATUT_nazev();
    std::string GetSDR_POR_nazev();
    std::string GetPAS_OHR_nazev();

    // Stored data and totals (element_data.cpp, totals.cpp) ------------------------------------
    // Areas of the stand groups below, the running sum rounded to 0.01 before each addition.
    double GetPOR_P();
    double GetPOR_V();
    // ------------------------------------------------------------------------------------------

    // Special statuses and the stand's areal elements (multi_valued.cpp) -----------------------
    // Status 1, 2 and 3 of the stand's set; writing one further on fills the ones before with
    // "0".
    std::string GetZVL_STATUT() { return ZvlStNaPozici(0); }
    void SetZVL_STATUT(const std::string& value);
    std::string GetZVL_STATUT2() { return ZvlStNaPozici(1); }
    void SetZVL_STATUT2(const std::string& value);
    std::string GetZVL_STATUT3() { return ZvlStNaPozici(2); }
    void SetZVL_STATUT3(const std::string& value);
    // Adds the status (blanks removed) unless the stand has it.
    void SetZVL_ST_Pridej(const std::string& value);
    std::string GetZVL_STATUTLom();
    std::string GetZVL_STATUTMezery();
    // Compared trimmed and without regard to case.
    bool ExistujeZvlSt(const std::string& status);
    // Reads 0; writing sets the zone of every areal element.
    std::int32_t GetCHKO_Z_POR() { return 0; }
    void SetCHKO_Z_POR(std::int32_t zona);
    void SetCIS_TELpor(const std::string& seznam);
    // Stand groups, unstocked land, other land and other areas, each set in its order.
    std::vector<TLesniPlosnyPrvek*> PlosnePrvky();
    void DoplnOchrPrirVPorostu();
    void OdstranNuloveKody();
    // ------------------------------------------------------------------------------------------

    // Values from the per-stand tables (level_search.cpp) ---------------------------------------
    // Cumulative: the rows of every level; else of the first level with rows. Categories read
    // "10" when there is none.
    void KategorieZTabulky(bool kumulativne, std::string& text);
    void DoplnKategorieZTabulky();
    void ZvlStZTabulky(bool kumulativne, std::string& text);
    void DoplnZvlStZTabulky();
    // From the combined per-stand table; "" without code tables.
    std::string GetKategorieVcetnePrekryvu_zTabulkyPorostu();
    std::string GetZvlStVcetnePrekryvu_zTabulkyPorostu();
    std::string GetTexty_Z_KategPor();
    // Appends the value to the stand's text unless it holds it.
    void SetPRIDPOZN(const std::string& hodnota);
    // ------------------------------------------------------------------------------------------

    static void Publish(TPublisher<TPorost>& p) {
        p.Prop("POR", &TPorost::POR, &TPorost::SetPOR);
        p.Prop("PAS_OHR", &TPorost::GetPAS_OHR, &TPorost::PAS_OHR);
        p.Prop("LES_OBL", &TPorost::GetLES_OBL, &TPorost::SetLES_OBL);
        p.Prop("LES_PODOBL", &TPorost::GetLES_PODOBL, &TPorost::SetLES_PODOBL);
        p.Prop("KAT_SPEC", &TPorost::KAT_SPEC);
        p.Prop("MAJ_KOD", &TPorost::MAJ_KOD);
        p.Prop("MAJ_DRUH", &TPorost::MAJ_DRUH);
        p.Prop("SDR_POR", &TPorost::SDR_POR);
        p.Prop("DRUH_POZ", &TPorost::DRUH_POZ);
        p.Prop("OLH_98", &TPorost::OLH_98);
        p.Prop("OLH_98n", &TPorost::OLH_98);
        p.Prop("POR_TEXT_Vse", &TPorost::GetPOR_TEXT_Vse, &TPorost::SetPOR_TEXT_Vse);
        p.Prop("HIST_ROZD", &TPorost::HIST_ROZD);
        p.Prop("HIST_LHC", &TPorost::HIST_LHC);
        p.Prop("HIST_LHPOD", &TPorost::HIST_LHPOD);
        p.Prop("KATEG_ST", &TPorost::KATEG_ST);
        p.Prop("DRUH_UZIV_ST", &TPorost::DRUH_UZIV_ST);
        p.Prop("TER_SK_POR_ST", &TPorost::TER_SK_POR_ST);
        p.Prop("ORG_UROVEN1", &TPorost::GetORG_UROVEN1, &TPorost::SetORG_UROVEN1);
        p.Prop("ORG_UROVEN2", &TPorost::GetORG_UROVEN2, &TPorost::SetORG_UROVEN2);
        p.Prop("ORG_UROVEN3", &TPorost::GetORG_UROVEN3, &TPorost::SetORG_UROVEN3);
        p.Prop("ZONACE", &TPorost::ZONACE);
        p.Prop("PODZONA", &TPorost::ZONACE);
        p.Prop("CISLO_ZONY", &TPorost::CISLO_ZONY);
        p.Prop("EVCISLO_ZONY", &TPorost::CISLO_ZONY);
        p.Prop("Vyb_Les", &TPorost::Vyb_Les);
        p.Prop("BezPrir", &TPorost::BezPrir);
        p.Prop("CHKO_Z_POR", &TPorost::GetCHKO_Z_POR, &TPorost::SetCHKO_Z_POR);

        p.Prop("PoradiAktualnihoKatastruZeSkupin", &TPorost::PoradiAktualnihoKatastruZeSkupin).Stored(false);
        p.Prop("CeleOznaceni", &TPorost::GetCeleOznaceni).Stored(false);
        p.Prop("CeleOznaceniKratce", &TPorost::GetCeleOznaceniKratce).Stored(false);
        p.Prop("PocetKatastruZeSkupin", &TPorost::GetPocetKatastruZeSkupin).Stored(false);
        p.Prop("MAJ_NAZ", &TPorost::GetMAJ_NAZ).Stored(false);
        p.Prop("MAJ_NAZ_xml", &TPorost::GetMAJ_NAZ, &TPorost::SetMAJ_NAZ_xml).Stored(false);
        p.Prop("MAJ_DR_NAZ", &TPorost::GetMAJ_DR_NAZ).Stored(false);
        p.Prop("OlH_DleTb_Majetky", &TPorost::GetOlH_DleTb_Majetky).Stored(false);
        p.Prop("ZVL_STATUT_nazev", &TPorost::GetZVL_STATUT_nazev).Stored(false);
        p.Prop("SDR_POR_nazev", &TPorost::GetSDR_POR_nazev).Stored(false);
        p.Prop("PAS_OHR_nazev", &TPorost::GetPAS_OHR_nazev).Stored(false);
        p.Prop("POR_P", &TPorost::GetPOR_P).Stored(false);
        p.Prop("POR_V", &TPorost::GetPOR_V).Stored(false);
        p.Prop("ZVL_STATUT", &TPorost::GetZVL_STATUT, &TPorost::SetZVL_STATUT).Stored(false);
        p.Prop("ZVL_STATUT2", &TPorost::GetZVL_STATUT2, &TPorost::SetZVL_STATUT2).Stored(false);
        p.Prop("ZVL_STATUT3", &TPorost::GetZVL_STATUT3, &TPorost::SetZVL_STATUT3).Stored(false);
        p.Write("ZVL_ST_Pridej", &TPorost::SetZVL_ST_Pridej).Stored(false);
        p.Prop("ZVL_STATUTLom", &TPorost::GetZVL_STATUTLom).Stored(false);
        p.Prop("ZVL_STATUTMezery", &TPorost::GetZVL_STATUTMezery).Stored(false);
        p.Write("CIS_TELpor", &TPorost::SetCIS_TELpor).Stored(false);
        p.Prop("KategorieVcetnePrekryvu_zTabulkyPorostu", &TPorost::GetKategorieVcetnePrekryvu_zTabulkyPorostu)
            .Stored(false);
        p.Prop("ZvlStVcetnePrekryvu_zTabulkyPorostu", &TPorost::GetZvlStVcetnePrekryvu_zTabulkyPorostu).Stored(false);
        p.Prop("Texty_Z_KategPor", &TPorost::GetTexty_Z_KategPor).Stored(false);
        p.Write("PRIDPOZN", &TPorost::SetPRIDPOZN).Stored(false);
        PublikujNazvyKodu(p);
        PublikujAtributy(p);
        PublikujVymenneTexty(p);
        PublikujKody(p);
        PublikujPopisyProTisk(p);
    }

    // Stand attributes (stand_attributes.cpp) ---------------------------------------------------
    ~TPorost() override;
    // The values of the organisational levels (the elements of the level set) with a value,
    // joined by "$". Writing frees every level and appends one level per "$" part.
    std::string GetORG_UROVEN();
    void SetORG_UROVEN(const std::string& value);
    // Level 1, 2 or 3 in decimal; empty while the set has fewer levels. Writing a blank changes
    // nothing; the levels before are made with the value 0 when missing.
    std::string GetORG_UROVENn(int uroven);
    void SetORG_UROVENn(int uroven, const std::string& value);
    std::string GetORG_UROVEN1() { return GetORG_UROVENn(1); }
    void SetORG_UROVEN1(const std::string& value) { SetORG_UROVENn(1, value); }
    std::string GetORG_UROVEN2() { return GetORG_UROVENn(2); }
    void SetORG_UROVEN2(const std::string& value) { SetORG_UROVENn(2, value); }
    std::string GetORG_UROVEN3() { return GetORG_UROVENn(3); }
    void SetORG_UROVEN3(const std::string& value) { SetORG_UROVENn(3, value); }
    // The first category, or "31c" for a first "31a" or "31b" beside a "31c" in a unit of the
    // VerzeProBrodv edition.
    std::string GetHlavniKATEGORIE();
    std::string GetHlavniZVL_STATUT();
    // The main category as a number: two characters x 10, or the first two x 10 plus the third
    // letter's place in the alphabet; "" for any other length.
    std::string GetCisHlKATEG();
    // The stand's text lines, made on first use.
    TStringListElement* GetPOR_TEXT();
    std::string GetPOR_TEXT_1Radek();
    std::string GetPOR_TEXT_Vse_BezZavin();
    // Children by position (0-based, below the set's count); each set is made on demand.
    TPorostniSkupina* PorostniSkupinaIndexem(int i);
    TBezlesi* BezlesiIndexem(int i);
    TJinyPozemek* JinyPozemekIndexem(int i);
    TOstatni* OstatniIndexem(int i);
    // ------------------------------------------------------------------------------------------

private:
    std::string ZvlStNaPozici(int i);
    std::unique_ptr<TStringListElement> porText_;
    std::string lesObl_, lesPodobl_;
    std::int32_t skupiny_ = 0, bezlesi_ = 0, jinePozemky_ = 0, ostatni_ = 0;
};
