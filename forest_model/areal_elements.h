#pragma once
// The areal elements of a stand: stand groups, unstocked land, other land and other areas.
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
    TNasobny_VlastnikMN* GetNasobny_VlastnikMN();
    TNasobny_LongIntMN* EVL_KODmn();
    TNasobny_LongIntMN* NPP_KODmn();
    TNasobny_LongIntMN* NPR_KODmn();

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
    std::string EVL_KOD;
    std::string EVL_KOD_XML;
    std::string EVL_KODLom;
    std::int32_t PO_KOD = 0;
    std::int32_t CHKO_KOD = 0;
    std::int32_t CHKO_Z_KOD = 0;
    std::int32_t NP_KOD = 0;
    std::int32_t NP_Z_KOD = 0;
    std::string NPP_KOD;
    std::string NPP_KOD_XML;
    std::string NPP_KODLom;
    std::string NPR_KOD;
    std::string NPR_KOD_XML;
    std::string NPR_KODLom;
    std::int32_t PP_KOD = 0;
    std::int32_t PR_KOD = 0;
    std::int32_t SCHU_KOD = 0;
    std::string SCHU_KOD_XML;
    std::string OCHR_PRIR;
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

    // With the stored data in element_data.cpp.
    static void Publish(TPublisher<TLesniPlosnyPrvek>& p);

protected:
    // The stand's short designation, "" outside a stand.
    std::string KratkeOznaceniPorostu();

private:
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
    std::string PocetCastiSlovne;
    double TO_P_P0135 = 0;

    std::string GetPSKzEtaziProKont1();
    std::string GetPSKzEtazi3();
    double GetPSK_PzEtaz_PP();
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
    std::string CISLO_TEL_text;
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

    // Stored data and totals (element_data.cpp, totals.cpp) ------------------------------------
    std::string OP_VYUZ;
    // ------------------------------------------------------------------------------------------

    // With the stored data in element_data.cpp.
    static void Publish(TPublisher<TOstatni>& p);
};
