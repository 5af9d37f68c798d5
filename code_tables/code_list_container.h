#pragma once
// TCiselQuira, the container of the code lists that come with a forest unit's own data
// (management sets, organisational levels, ownerships ...), and the plain code-list classes.
// The forest unit creates it on first use under the name "CiselQuira"; elements find it through
// their owners by that name and resolve codes with the generic set look-ups.
//
// The container's sets sit in sixteen places. A place is held by reference number: the report
// program frees some sets and puts loaded ones in their places, and a freed set reads as an
// empty place (nil) rather than a dangling one. Every look-up here copes with an empty place.
#include <array>
#include <cstdint>
#include <string>

#include "forest_model/forest_set.h"

class TFOraQVT;
class THospSoubPhsMN;
class TLesTypPhsMN;
class TDrKtgPhsMN;
class TSpecPodHSPhsMN;
class TProbirkaPhsMN;
class TDunvaRSHMN;
class TCisHsMN;
class TMZDHospSoubMN;
class TCisSCHUMN;
class TmajetkyMN;

// Code and description; the container keeps its cadastral areas in one such set.
class TKodPopis : public Derive<TKodPopis, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::string Kod;
    std::string Popis;
    static void Publish(TPublisher<TKodPopis>& p) {
        p.Prop("Kod", &TKodPopis::Kod);
        p.Prop("Popis", &TKodPopis::Popis);
    }
};

class TKodPopisMN : public TMnozinaPrvku<TKodPopisMN, TKodPopis, "KodPop"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
};

// One organisational level (the container holds three sets, for levels 1 to 3).
class TOrgUr : public Derive<TOrgUr, TKodPopis> {
public:
    using Derive::Derive;
    static void Publish(TPublisher<TOrgUr>& p) { p.Prop("LHC_KOD", &TOrgUr::GetLHC_KODOwnEnt); }
};

class TOrgUrMN : public TMnozinaPrvku<TOrgUrMN, TOrgUr, "OrgUr", TKodPopisMN> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
};

class TKodPlocha : public Derive<TKodPlocha, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::string Kod;
    double Plocha = 0;
    static void Publish(TPublisher<TKodPlocha>& p) {
        p.Prop("Kod", &TKodPlocha::Kod);
        p.Prop("Plocha", &TKodPlocha::Plocha);
    }
};

// A species with its summed area and share in percent.
class TKodPlochaZAST : public Derive<TKodPlochaZAST, TKodPlocha> {
public:
    using Derive::Derive;
    double ZastPl = 0;
    static void Publish(TPublisher<TKodPlochaZAST>& p) { p.Prop("ZastPl", &TKodPlochaZAST::ZastPl); }
};

class TKodPlochaZASTMN : public TMnozinaPrvku<TKodPlochaZASTMN, TKodPlochaZAST, "PloZast"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
};

// A specially protected area.
class TCisSCHU : public Derive<TCisSCHU, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t SCHU_KOD = 0;
    std::string SCHU_NAZEV;
    std::string SCHU_SML;
    std::string SCHU_POPIS;
    static void Publish(TPublisher<TCisSCHU>& p) {
        p.Prop("SCHU_KOD", &TCisSCHU::SCHU_KOD);
        p.Prop("SCHU_NAZEV", &TCisSCHU::SCHU_NAZEV);
        p.Prop("SCHU_SML", &TCisSCHU::SCHU_SML);
        p.Prop("SCHU_POPIS", &TCisSCHU::SCHU_POPIS);
        p.Prop("LHC_KOD", &TCisSCHU::GetLHC_KODOwnEnt);
    }
};

class TCisSCHUMN : public TMnozinaPrvku<TCisSCHUMN, TCisSCHU, "SCHU"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
};

// A decision (document) type.
class TTypRozhodnuti : public Derive<TTypRozhodnuti, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::string Typ_Dokum;
    std::string Kod;
    std::string Popis;
    // Typ_Dokum followed by Kod without blanks: the key by which decision rows find their type.
    std::string GetJedinecnyTyp() const;
    static void Publish(TPublisher<TTypRozhodnuti>& p) {
        p.Prop("Typ_Dokum", &TTypRozhodnuti::Typ_Dokum);
        p.Prop("Kod", &TTypRozhodnuti::Kod);
        p.Prop("Popis", &TTypRozhodnuti::Popis);
        p.Prop("JedinecnyTyp", &TTypRozhodnuti::GetJedinecnyTyp);
    }
};

class TTypRozhodnutiMN : public TMnozinaPrvku<TTypRozhodnutiMN, TTypRozhodnuti, "TypRozh"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
};

// A forest manager (OLH).
class TOLH : public Derive<TOLH, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::string KOD;
    std::string JMENO;
    std::string OKR_URAD;
    std::string CIS_LIC;
    static void Publish(TPublisher<TOLH>& p) {
        p.Prop("KOD", &TOLH::KOD);
        p.Prop("JMENO", &TOLH::JMENO);
        p.Prop("OKR_URAD", &TOLH::OKR_URAD);
        p.Prop("CIS_LIC", &TOLH::CIS_LIC);
        p.Prop("LHC_KOD", &TOLH::GetLHC_KODOwnEnt);
    }
};

class TOLHMN : public TMnozinaPrvku<TOLHMN, TOLH, "CiOLH"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
};

// A selectable text.
class TVybText : public Derive<TVybText, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::string VybTxt;
    static void Publish(TPublisher<TVybText>& p) { p.Prop("VybTxt", &TVybText::VybTxt); }
};

class TVybTextMN : public TMnozinaPrvku<TVybTextMN, TVybText, "VybTxt"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
};

// A note holder: three lists of selectable texts, its children in that order. A copy made
// from a model file gets its lists from the file.
class TPoznNmdDto : public Derive<TPoznNmdDto, TObecnyLesniPrvek> {
public:
    TPoznNmdDto();
    explicit TPoznNmdDto(TEnvelopeTag t) : Derive(t) {}
};

// Membership in a comma-separated list: the list loses every blank, the value is compared as
// it stands, exactly; an empty list holds nothing.
bool JeVSeznamuCarkou(const std::string& seznam, const std::string& hodnota);

// The regeneration felling percentage by age, rotation and regeneration period (the table the
// storeys' felling percentage uses).
int ProcentoTezbyZTabulky(int vek, int obmyti, int obnovniDoba);

class TCiselQuira : public Derive<TCiselQuira, TObecnyLesniPrvek> {
public:
    // The places, in the order in which the constructor creates and adds their sets.
    enum TMisto : int {
        mHospSoubPhs,
        mLesTypPhs,
        mDrKtgPhs,
        mSpecPodHSPhs,
        mProbirkaPhs,
        mDunvaRSH,
        mCisHs,
        mMZDHospSoub,
        mOrgUr1,
        mOrgUr2,
        mOrgUr3,
        mCisSCHU,
        mOLH,
        mKatastry,
        mMajetky,
        mTypyRozhodnuti,
    };
    static constexpr int PocetMist = 16;

    TCiselQuira();
    explicit TCiselQuira(TEnvelopeTag t) : Derive(t) {}

    // The set in a place; nil when the place was emptied or its set freed.
    TLesniMnozina* Misto(TMisto misto) const;
    // Puts a set (of the place's class, or nil to empty it) in a place; the caller adds it as a
    // child when the container is to own it. False, with nothing changed, for a set of another
    // class.
    bool NastavMisto(TMisto misto, TLesniMnozina* mnozina);
    // The class a place holds.
    static TClass TridaMista(TMisto misto);

    THospSoubPhsMN* GetHospSoubPhsMN() const;
    TLesTypPhsMN* GetLesTypPhsMN() const;
    TDrKtgPhsMN* GetDrKtgPhsMN() const;
    TSpecPodHSPhsMN* GetSpecPodHSPhsMN() const;
    TProbirkaPhsMN* GetProbirkaPhsMN() const;
    TDunvaRSHMN* GetDunvaRSHMN() const;
    TCisHsMN* GetCisHsMN() const;
    TMZDHospSoubMN* GetMZDHospSoubMN() const;
    // Level 1, 2 or 3; nil for another level.
    TOrgUrMN* GetOrgUrMN(int uroven) const;
    TCisSCHUMN* GetCisSCHUMN() const;
    TOLHMN* GetOLHMN() const;
    TKodPopisMN* GetKatastryMN() const;
    TmajetkyMN* GetmajetkyMN() const;
    TTypRozhodnutiMN* GetTypyRozhodnutiMN() const;

    // The SQL data form of a unit read from an SQL source; nil otherwise. Not owned.
    TFOraQVT* FormSQL() const { return formSQL_; }
    void SetFormSQL(TFOraQVT* form) { formSQL_ = form; }

    // Fills the decision types from a Paradox table (by field names Typ_Dokum, Kod, Popis); the
    // first row of a type wins. A failure is shown with the step reached and ends the reading;
    // the types read before it stay.
    void NactiTypyRozhodnuti(const std::string& soubor);

    // The intervention code of a management set at an age: "t<percentage>" from the felling
    // table, else "o", "v10" or "p1" by the set's age limits; "neni soubor" for an unknown set.
    void ZasahDleHS(std::int32_t cisloHS, std::int32_t vek, std::string& kod);

private:
    template <class S>
    S* MistoTridy(TMisto misto) const {
        return As<S>(Misto(misto));
    }
    std::array<std::int32_t, PocetMist> mista_{};
    TFOraQVT* formSQL_ = nullptr;
};

// Registers the code-list classes that model files and scripts create by name, in their fixed
// order, and lets the forest model find its ownership, cadastre and management-set lists in the
// container. Once per program, at start.
void RegisterCodeListClasses();
