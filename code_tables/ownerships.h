#pragma once
// The ownership records of a forest unit (one Tmajetky per ownership, with the owner's stands
// split into up to three lists by forest manager) and the owner-based transformation rows that
// give stands another ownership.
//
// An owner's stands are TMajPoPorostech rows of its main list; the lists of the three forest
// managers are further child sets "MajPoPorostechOLH1MN" ... that hold rows of the main list,
// so a row listed there has two owners. The lists are edited as text (NamePorostuOLH1 ...):
// stands can move between managers but never leave a manager's list by editing.
#include <cstdint>
#include <string>

#include "forest_model/forest_set.h"

// One stand or stand group of an owner.
class TMajPoPorostech : public Derive<TMajPoPorostech, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t MAJ_DRUH = 0;
    std::string MAJ_KOD;
    std::int32_t ODD = 0;
    std::string DIL;
    std::string POR;
    std::string PSKVsechny;
    std::int32_t JP1 = 0;
    std::int32_t KU_KOD = 0;
    std::string OLH;
    bool JeCely = false;

    const std::string& GetPSK() const { return psk_; }
    // Stores the value without blanks.
    void SetPSK(const std::string& value);
    // ODD, DIL, POR and PSK without separators.
    std::string GetODD_DIL_POR() const;
    // ODD padded with "0" to 4 characters, DIL and POR: sorts by stand, without the group.
    std::string GetODD_DIL_PORtr() const;

    static void Publish(TPublisher<TMajPoPorostech>& p);

private:
    std::string psk_;
};

class TMajPoPorostechMN : public TMnozinaPrvku<TMajPoPorostechMN, TMajPoPorostech, "MajPoPor"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
};

// One ownership: identity and address of the owner, land-register data, felling figures and
// the owner's stands.
class Tmajetky : public Derive<Tmajetky, TObecnyLesniPrvek> {
public:
    // A name up to this many characters reads whole in MAJ_NAZ_C1.
    static constexpr int DelkaNazvu1 = 254;
    static constexpr int PocetOLH = 3;
    // Over this many stands NamePorostu reads "příliš mnoho".
    static constexpr int NejvicePorostuVNazvu = 100;

    using Derive::Derive;

    std::string MAJ_KOD_C = "99999";
    std::string KU_KOD_C;
    std::string MAJ_NAZ_C;
    std::string MAJ_DRUH_C = "0";
    std::string LV_C;
    std::string PARCIS_C, PARPOD_C, PARDIL_C, PARVYM_C;
    std::string DRUH_POZ_C;
    std::string PUPFL_C;
    std::int32_t TEZB_VYP_C = 0, TEZB_MAX_C = 0;
    std::string RodneCis_C;
    std::string JmePrijm_C;
    std::string ICO_C;
    std::string ObchodJm_C;
    std::string Zastupce_C;
    std::int32_t PSC_C = 0;
    std::string AdrObec_C, AdrUlice_C, AdrCDomu_C;
    std::string Obec_C;
    std::string OSTATNI_C;
    std::int32_t KOD_C = 0, DOPLKOD_C = 0;
    std::string CISJEDN_C, DATVYDANI_C;
    std::string UZIVATEL_C, ZADATEL_C;
    std::string CISORG_C;
    std::string ODB_SPR_C;
    std::string NAJDATE_C, NAJPLAT_C;
    std::string CJ_ROZHOD_C;
    std::string NAHRADA_C;
    std::string POZN_C;
    std::string UZIV_C, DOHODA_C;
    std::string CjOU_C;
    std::string LES_URAD_nazev_C1;
    std::string JmePrijmZpln_C, PSCZpln_C, EMailZpln_C, ObecZpln_C, TelefonZpln_C, UliceZpln_C, CDomuZpln_C,
        FaxZpln_C;
    std::string VPred_C, DnePred_C, PrilohyPred_C;
    std::string ZastOU_C;
    std::int32_t TEZB_VYCH_C = 0, ZAS_CEL_C = 0;
    std::string PoznamkaDoMapy_C;
    std::string OLH1_C, OLH2_C, OLH3_C;

    // MAJ_KOD_C padded on the left with "0" to 15 characters; a written value changes nothing.
    std::string GetMAJ_KOD_C0() const;
    void SetMAJ_KOD_C0(const std::string&) {}
    // The name split for fields of 254 characters: writing part 1 sets the name, part 2 appends.
    std::string GetMAJ_NAZ_C1() const;
    void SetMAJ_NAZ_C1(const std::string& value) { MAJ_NAZ_C = value; }
    std::string GetMAJ_NAZ_C2() const;
    void SetMAJ_NAZ_C2(const std::string& value) { MAJ_NAZ_C += value; }
    // The name written in the letters of the ownership DBF file.
    void SetMAJ_NAZ_C_DBF(const std::string& value);
    // Areas read rounded to 4 decimals, halves to even; stored as written.
    double GetLesniPoz_C() const;
    void SetLesniPoz_C(double value) { lesniPoz_ = value; }
    double GetJinePoz_C() const;
    void SetJinePoz_C(double value) { jinePoz_ = value; }
    // The postcode text; writing it sets PSC_C from its digits before any "@".
    std::string GetPSC_txt_C() const;
    void SetPSC_txt_C(const std::string& value);

    // The main stand list: the one remembered, else the first child of its class, else a new
    // child.
    TMajPoPorostechMN* PorostyMajitele();
    // The list of forest manager 1..3, nil while it does not exist (or for another number).
    TMajPoPorostechMN* PorostyOLH(int n);
    // The same list, made and added as a child when missing.
    TMajPoPorostechMN* PorostyOLHVzdy(int n);

    // " " and the designations of the owner's stands, or "příliš mnoho" for too many.
    std::string GetNamePorostu();
    std::string GetNamePorostuOLH(int n);
    void SetNamePorostuOLH(int n, const std::string& value);

    static void Publish(TPublisher<Tmajetky>& p);

private:
    double lesniPoz_ = 0, jinePoz_ = 0;
    std::string pscTxt_;
    std::int32_t porostyMajitele_ = 0;
};

class TmajetkyMN : public TMnozinaPrvku<TmajetkyMN, Tmajetky, "CiMaj"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;

    // Kept for model files; nothing reads it.
    std::string TridenoPodle;

    // The last record whose trimmed MAJ_DRUH_C and MAJ_KOD_C equal the trimmed kind and code.
    Tmajetky* NajdiMajetek(const std::string& druh, const std::string& kod);
    // The last row of any record's main list for the stand or group, with its record.
    TMajPoPorostech* NajdiMajetekPorostu(std::int32_t odd, const std::string& dil, const std::string& por,
                                         const std::string& psk, Tmajetky*& majetek);

    static void Publish(TPublisher<TmajetkyMN>& p) { p.Prop("TridenoPodle", &TmajetkyMN::TridenoPodle); }
};

// A stand designation taken apart: compartment digits, sub-compartment, stand letter, group.
struct TOznaceniPorostu {
    std::string ODD;
    std::string DIL;
    std::string POR;
    std::string PSK;
};
// Splits "12A1a", "12Ab" ...: leading digits, one sub-compartment character, then a stand
// letter and the rest, or from a digit on the group.
TOznaceniPorostu RozdelOznaceniPorostu(const std::string& oznaceni);
// Splits and checks a designation; the first error found goes to Chyba ("" when it is sound),
// and PSK comes back normalised.
TOznaceniPorostu RozeberJmenoPorostu(const std::string& oznaceni, std::string& chyba);
// The last row of the list for the stand whose group equals PSK without blanks; nil for nil.
TMajPoPorostech* NajdiPorostVeMnozine(std::int32_t odd, const std::string& dil, const std::string& por,
                                      TLesniMnozina* seznam, const std::string& psk);
// Whether an item of the old list is missing from the new text.
bool ChybiNekteryPorost(const std::string& stary, const std::string& novy);
std::string DoplnNulamiNa15(const std::string& text);

// A stand or stand group that is to carry another ownership.
class TTransforDleMajitele : public Derive<TTransforDleMajitele, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t ODD = 0;
    std::string DIL;
    std::string POR;
    // Empty for every group of the stand.
    std::string PSK;
    std::int32_t MAJ_DRUH = 0;
    std::string MAJ_KOD;
    TTypZmeny TypZmeny = nezmenilse;

    std::string GetZmena_nazev() const { return TypZmenyToStr(TypZmeny); }
    // An unknown name is shown and leaves the kind as it was.
    void SetZmena_nazev(const std::string& value);
    // The whole row as one text, for messages.
    std::string GetceleOzn() const;
    // ODD + 10000, DIL and POR: texts that sort by compartment number.
    std::string GetOddDilPor() const;

    static void Publish(TPublisher<TTransforDleMajitele>& p);
};

class TTransforDleMajiteleMN : public TMnozinaPrvku<TTransforDleMajiteleMN, TTransforDleMajitele, "Transf"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
};
