#pragma once
// The areal elements of a stand: stand groups, unstocked land, other land and other areas.
#include <array>
#include <cstdint>
#include <string>

#include "forest_model/stand_elements.h"

// Areal elements ---------------------------------------------------------------------------------

// Element with an area of its own; the rest of its data comes with the areal element data.
class TLesniPlosnyPrvek : public Derive<TLesniPlosnyPrvek, TLesniPrvek> {
public:
    using Derive::Derive;
    double Plocha = 0;
    std::int32_t KU_KOD = 0;

    TPorost* OwnerPorost() { return OwnerOfClass<TPorost>(); }

    // Stored data and totals (element_data.cpp, totals.cpp) ------------------------------------
    bool PouzivatPlochuJakoVymeru = false;
    double PlochaDleP0110 = 0;
    double VymeraDleP0110 = 0;
    double Plocha0 = 0;
    double StaraPlocha = 0;
    double Vymera = 0;
    std::int32_t KVAL_P = 0;
    std::int32_t KAT_PAR_KOD = 0;
    std::string SKUPPARC;
    std::int32_t LLES_URAD = 0;
    std::string MAJ_KODtransf;
    std::int32_t MAJ_DRUHtransf = 0;
    std::string Zona1;
    std::string LT;
    std::string SLT;
    std::string PLT;
    // Single nature-protection codes, 0 for none.
    std::int32_t PO_KOD = 0;
    std::int32_t CHKO_KOD = 0;
    std::int32_t CHKO_Z_KOD = 0;
    std::int32_t NP_KOD = 0;
    std::int32_t NP_Z_KOD = 0;
    std::int32_t PP_KOD = 0;
    std::int32_t PR_KOD = 0;
    std::int32_t SCHU_KOD = 0;
    std::string MNG_REZIM;
    std::int32_t LVS = 0;

    // Vymera when PouzivatPlochuJakoVymeru is set, else the stored area; to 0.01, halves away
    // from zero.
    double GetPlocha();
    std::string GetNazevKatastru();
    std::string GetLES_URAD_Nazev();
    std::string GetLES_URAD_NazevBezCisla();
    std::string GetKRAJ();
    // ------------------------------------------------------------------------------------------

    // Multi-valued attributes (multi_valued.cpp) ------------------------------------------------
    // The three code sets and the owner numbers are child sets, each under a name of its own
    // ("EVL_KODmn", "NPP_KODmn", "NPR_KODmn", "CISLO_TELmn"), made on first use; a set of that
    // name read from a model file is the element's set. The text readers read an empty list
    // from a set not made yet, without making it.
    enum TSadaKodu { sadaEVL, sadaNPP, sadaNPR };
    TNasobny_LongIntMN* SadaKodu(TSadaKodu sada);
    TNasobny_LongIntMN* EVL_KODmn() { return SadaKodu(sadaEVL); }
    TNasobny_LongIntMN* NPP_KODmn() { return SadaKodu(sadaNPP); }
    TNasobny_LongIntMN* NPR_KODmn() { return SadaKodu(sadaNPR); }
    TNasobny_VlastnikMN* GetNasobny_VlastnikMN();
    // The codes joined by the separator; "" for an empty set.
    std::string KodySpojene(TSadaKodu sada, const std::string& oddelovac);
    // Blanks removed; nothing happens when the list is the set's already.
    void NahradKody(TSadaKodu sada, const std::string& seznam, const std::string& oddelovac);
    // The exchange form: the "$" list, "0" for none; writing "0" empties the set.
    std::string KodyXML(TSadaKodu sada);
    void NahradKodyXML(TSadaKodu sada, const std::string& seznam);
    // "0" when there is no owner number.
    std::string GetCISLO_TEL_XML();
    void SetCISLO_TEL_XML(const std::string& seznam);
    std::string GetCISLO_TEL_Lom();
    void SetCISLO_TEL_Lom(const std::string& seznam);
    // "VymazVse" frees every owner number; a text without other than blanks does nothing.
    void SetPridejCislo_TEL(const std::string& cislo);
    // Adds the nature-protection cells to the attribute set (cell_sets.cpp); an element without
    // one shows a message and gets none.
    void DoplnVlastnostiOchranyPrirody();
    // Frees the code 0 from the code sets made so far.
    void OdstranNuloveKody();
    // A set read from a model file replaces the one its stored lists made meanwhile.
    void SetNextElement(TElement* element) override;
    // ------------------------------------------------------------------------------------------

    // Nature protection (nature_protection.cpp) -------------------------------------------------
    // "EVL:11/12; PO:5; ..." over every code; writing it overwrites every code.
    std::string GetOCHR_PRIR();
    void SetOCHR_PRIR(const std::string& text);
    void VymazOchranuPrirody();
    std::string GetOCHR_PRIR_Nazvy();
    std::string GetOCHR_PRIR_telvra();
    std::int32_t GetOCHR_PRIR_pocet_RadkuProTisk();
    // The codes the code tables do not know, "" when all are known.
    std::string GetChybaVOchrPrir();
    std::string GetSCHU_KOD_XML();
    void SetSCHU_KOD_XML(const std::string& text);
    // Code-table names of the codes.
    std::string GetPO_Nazev();
    std::string GetCHKO_Nazev();
    std::string GetCHKO_Z_Nazev();
    std::string GetNP_Nazev();
    std::string GetNP_Z_Nazev();
    std::string GetPP_Nazev();
    std::string GetPR_Nazev();
    std::string GetSCHU_Nazev();
    // The name of code I (from 0) of the set.
    void EVL_NazevIndexem(int i, std::string& text);
    void NPP_NazevIndexem(int i, std::string& text);
    void NPR_NazevIndexem(int i, std::string& text);
    // The names of the set's codes in set order, joined; "" for a set not made yet.
    std::string NazvySady(TSadaKodu sada, const std::string& oddelovac);
    // ------------------------------------------------------------------------------------------

    // Values from the per-stand tables (level_search.cpp) ---------------------------------------
    // The PSKBzlJp key of the element's rows: the group designation without blanks, the number
    // of unstocked land, other land or other area; "" for any other element.
    virtual std::string KlicPSKBzlJp() { return {}; }
    // From the per-code tables when DoplnovatKtgZvlOchrZeSamostTabulek is on, else from the
    // combined table, asking before a value on screen is replaced when Ptat.
    void DoplnOchrPrir(bool ptat);
    void DoplnOchrPrirZeSamostTabulek();
    void DoplnOchrPrirZeSpolecneTabulky(bool ptat);
    void DoplnPoznamku();
    void PridejTextyOchrPrir();
    void DoplnPoznamkuZeSpolecneTabulky();
    // "není čísel" / -11 without code tables.
    void SpoctiPLT(std::string& plt);
    std::int32_t SpoctiCIL_HS();
    // ------------------------------------------------------------------------------------------

    // Office, cadastre and site codes (office_codes.cpp) ----------------------------------------
    // A stored ORP code reads without its mark.
    std::int32_t GetLES_URAD();
    void SetLES_URAD(std::int32_t hodnota);
    void SetORP(std::int32_t hodnota);
    void SetLT(const std::string& hodnota);
    // The stored site type unless it is blank, else the first two characters of LT.
    std::string GetSLT();
    // SLT, else the prevailing site type of the stand, else of the compartment.
    std::string GetSLTsNahradou();
    // Registers the cadastre in the code-list container, then stores its number.
    void SetKU_KOD_xml(const std::string& text);
    // ------------------------------------------------------------------------------------------

    // Area changes (area_changes.cpp) ---------------------------------------------------------
    // Switches the area source: KVAL_P := kval, the area before goes to StaraPlocha, and the
    // area becomes Vymera (sources 0 and 1) or Plocha0, to 0.01 with halves away from zero.
    void ZmenZdrojPlochy(std::int32_t kval);
    // ------------------------------------------------------------------------------------------

    // With the stored data in element_data.cpp.
    static void Publish(TPublisher<TLesniPlosnyPrvek>& p);

protected:
    // The stand's short designation, "" outside a stand.
    std::string KratkeOznaceniPorostu();

private:
    std::int32_t& OdkazSady(TSadaKodu sada);
    // The set when it is made already, else nil.
    TNasobny_LongIntMN* SadaKoduKdyzJe(TSadaKodu sada);
    TNasobny_VlastnikMN* VlastniciKdyzJsou();
    std::string NazevZSady(TSadaKodu sada, int i);

    std::int32_t vlastnici_ = 0, evl_ = 0, npp_ = 0, npr_ = 0;
};

class TPorostniSkupina : public Derive<TPorostniSkupina, TLesniPlosnyPrvek> {
public:
    TPorostniSkupina();
    explicit TPorostniSkupina(TEnvelopeTag t) : Derive(t) {}

    std::string PSK;
    // Normalised; a designation another group of the set has is refused with a warning.
    void SetPSK(const std::string& value);

    TEtazMN* GetEtazMN();
    TEtaz* GetEtaz();
    std::string GetCeleOznaceni();
    std::string GetCeleOznaceniKratce();
    // Storey i (0-based, below the set's count).
    TEtaz* EtazIndexem(int i);
    // The owner code and kind of the owning stand ("" and 0 without one).
    std::string GetMAJ_KOD();
    std::int32_t GetMAJ_DRUH();

    // Stored data and totals (element_data.cpp, totals.cpp) ------------------------------------
    std::string PSK_Nactene;
    std::int32_t PRIB_VZD = 0;
    std::int32_t CIL_HS = 0;
    std::string HOSP_TVAR;
    std::string TER_TYP;
    std::string Terenni_skupina;
    std::int32_t Uzivatel = 0;
    std::int32_t HOSP_ZP = 0;
    std::string DAN;
    std::string PSK_TEXT;
    std::int32_t SRAFA = 0;
    std::int32_t ZPUSOB_P0135 = 0;
    double Proc_P0135 = 0;
    double ProcTO_P0135 = 0;
    std::string StareOzn;
    std::string Face;
    std::string BotanLok;
    std::string ZoolLok;
    std::string StupPrir;
    std::string TypManag;
    std::string TxtNepis;
    std::string KodPrirStan;
    std::string Biotop;
    std::string RSO;
    std::string Revize;
    std::string Prioritni;
    std::int32_t Rok_Sum = 0;
    std::string StupPriroz;
    std::string KodLokDruh;
    std::int32_t PocetCasti = 0;
    double TO_P_P0135 = 0;

    // Stored upper-cased (office_codes.cpp).
    void SetDAN(const std::string& hodnota);
    std::string GetPSKzEtaziProKont1();
    std::string GetPSKzEtazi3();
    double GetPSK_PzEtaz_PP();
    // ------------------------------------------------------------------------------------------

    // The note and its "NMD:" and "DTO:" parts (level_search.cpp) -------------------------------
    std::string KlicPSKBzlJp() override;
    bool GetJePritomenNMD_DTO();
    std::string GetPoznamka_Text();
    std::string GetNMD_Text();
    std::string GetDTO_Text();
    // Adds the value to the note before its "NMD:" and "DTO:" parts, unless the note holds it; a
    // note that would reach 1024 characters is refused with a message.
    void SetPRIDPOZN(const std::string& hodnota);
    // ------------------------------------------------------------------------------------------

    // Felling, thinning and cleaning areas (felling_areas.cpp) ---------------------------------
    // The intervention areas of the "P0135" source by hatch code: TO_P_P0135 is the first,
    // these are the second to the fifth.
    std::array<double, 4> DalsiPlochyZasahu_P0135{};
    // Sums over the storeys.
    double GetSkup_TO_P();
    double GetSkup_TV_P();
    double GetSkup_PRO_P();
    // A group area written to the storey that carries the intervention; where that storey
    // cannot be told, a message says so and nothing is stored (final felling: the oldest
    // storey, or every storey that has some, takes it).
    void SetSkup_TO_P(double plocha);
    void SetSkup_TV_P(double plocha);
    void SetSkup_PRO_P(double plocha);
    void SetSkup_TV_PRO_P(double plocha);
    void SetSkup_PomRek_DomVyst(double plocha);
    // The area value SRAFA chooses; 0 and no write for a code of none.
    double GetPl_Zasahu_P0135();
    void SetPl_Zasahu_P0135(double plocha);
    // The group and everything below it down to species, damage and afforestation rows.
    void OznacSkupinuEditovanou();
    // ------------------------------------------------------------------------------------------

    // Area writers and area changes (area_changes.cpp) ------------------------------------------
    // Stores the area; 0.001 and less is ignored.
    void SetPSK_P(double plocha);
    // The area of data entry: stored (above 0.001), then the storeys follow it from the area
    // before, with values entered by hand kept (NastavMenitDleBarev, PrepocitejPoZmenePlochy).
    void SetPSK_P_TAX(double plocha);
    // The area source switched; a resulting area below 0.001 puts the old one back, else the
    // storeys follow, with or without their stocking.
    void SetPSK_KVAL_Vypocet(std::int32_t kval);
    void SetPSK_KVAL_BezVypoctu(std::int32_t kval);
    // Storey areas, shares, felling, thinning, cleaning, afforestation and TBH areas rescaled
    // from StaraPlocha to Plocha, each where its change flag or cell allows. A zero old area
    // rescales nothing and is announced (until the user declines).
    void PrepocitejPlochyEtazi();
    // Reduced areas: clearings and storeys beside keep their area, the others share the rest by
    // stocking; the largest takes the rounding. Marks the group edited throughout.
    void PrepocitejETAZ_PP();
    void PrepocitejPoZmenePlochy();
    void PrepocitejPoZmenePlochyBezZasob();
    // Each storey's change flags: true where the value's cell is not marked.
    void NastavMenitDleBarev();
    int GetCelZakmZEtazi();
    // The national-park guideline mark ("0" to "4"), also written into TxtNepis as
    // "ZnakPSKDleDunva=<mark>;".
    std::string OznacZnakPSKDleDunva();
    // ------------------------------------------------------------------------------------------

    // With the stored data in element_data.cpp.
    static void Publish(TPublisher<TPorostniSkupina>& p);

private:
    std::int32_t etaze_ = 0;
};

// Areal element without stand.
class TLesniPlosnyNeporostniPrvek : public Derive<TLesniPlosnyNeporostniPrvek, TLesniPlosnyPrvek> {
public:
    using Derive::Derive;

    // Stored data and totals (element_data.cpp, totals.cpp) ------------------------------------
    std::string VYUZITI;
    std::string INV_CIS;
    // Kept here for other land and other areas, each publishing it under its own names.
    std::string DRUH_POZ;
    // The owner name of the owning stand's owner.
    std::string GetMAJ_NAZ();
    // With the stored data in element_data.cpp.
    static void Publish(TPublisher<TLesniPlosnyNeporostniPrvek>& p);
    // ------------------------------------------------------------------------------------------

protected:
    std::string CeleOznaceniS(const std::string& popis, std::int32_t cislo);
};

class TBezlesi : public Derive<TBezlesi, TLesniPlosnyNeporostniPrvek> {
public:
    using Derive::Derive;
    std::int32_t BZL = 0;
    void SetBZL(std::int32_t value);
    std::string GetCeleOznaceni() { return CeleOznaceniS(" Bezlesí: ", BZL); }
    std::string GetCeleOznaceniKratce();
    std::string KlicPSKBzlJp() override;

    // Stored data and totals (element_data.cpp, totals.cpp) ------------------------------------
    std::string BZL_VYUZ;
    // ------------------------------------------------------------------------------------------

    // With the stored data in element_data.cpp.
    static void Publish(TPublisher<TBezlesi>& p);
};

class TJinyPozemek : public Derive<TJinyPozemek, TLesniPlosnyNeporostniPrvek> {
public:
    using Derive::Derive;
    std::int32_t JP = 0;
    void SetJP(std::int32_t value);
    std::string GetCeleOznaceni() { return CeleOznaceniS(" JinPoz: ", JP); }
    std::string GetCeleOznaceniKratce();
    std::string KlicPSKBzlJp() override;

    // Stored data and totals (element_data.cpp, totals.cpp) ------------------------------------
    std::string JP_PUPFL;
    std::string JP_VYUZ;
    // ------------------------------------------------------------------------------------------

    // With the stored data in element_data.cpp.
    static void Publish(TPublisher<TJinyPozemek>& p);
};

class TOstatni : public Derive<TOstatni, TLesniPlosnyNeporostniPrvek> {
public:
    using Derive::Derive;
    std::int32_t OST = 0;
    void SetOST(std::int32_t value);
    std::string GetCeleOznaceni() { return CeleOznaceniS(" Ostatni: ", OST); }
    std::string GetCeleOznaceniKratce();
    std::string KlicPSKBzlJp() override;

    // Stored data and totals (element_data.cpp, totals.cpp) ------------------------------------
    std::string OP_VYUZ;
    // ------------------------------------------------------------------------------------------

    // With the stored data in element_data.cpp.
    static void Publish(TPublisher<TOstatni>& p);
};
