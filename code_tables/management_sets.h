#pragma once
// The management-set code list (TCisHs: rotation, regeneration period, age limits) and the rule
// tables of the management-set overview by which the forest model finds a storey's management
// set and proposes interventions: category and special-status rows (TDrKtgPhs), forest-type
// columns (TLesTypPhs), management-set cells (THospSoubPhs), special conditions (TSpecPodHSPhs),
// thinning percentages (TProbirkaPhs) and soil-improving species (TMZDHospSoub).
#include <array>
#include <cstdint>
#include <string>

#include "forest_model/forest_set.h"

// One management set.
class TCisHs : public Derive<TCisHs, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t CISLO_HS = 0;
    std::string NAZEV_HS;
    std::int32_t HOSP_ZP = 0;
    std::int32_t OBMYTI = 0;
    std::int32_t OBN_DOBA = 0;
    std::string PovolenaTezbaPod80DleObmyti = "A";
    std::int32_t MZD = 0;
    std::int32_t POC_PROR = 0;
    std::int32_t POC_PROB = 0;
    std::int32_t POC_MYTKLID = 0;
    std::string ODVOZ_TEZ;

    // Start of regeneration: (OBMYTI - OBN_DOBA div 2) div 10 * 10 + 1.
    std::int32_t GetPOC_OBNOVY() const;
    const std::string& GetJdeDoSestavDTO() const { return jdeDoSestavDTO_; }
    // "N" for a value that begins with N (blanks and case aside), else "A".
    void SetJdeDoSestavDTO(const std::string& value);

    static void Publish(TPublisher<TCisHs>& p);

private:
    std::string jdeDoSestavDTO_;
};

class TCisHsMN : public TMnozinaPrvku<TCisHsMN, TCisHs, "CiHS"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    // CISLO_HS of the sets kept out of the reports, joined by ",".
    std::string GetHScoNejdouDoSestavDTO();
    static void Publish(TPublisher<TCisHsMN>& p) {
        p.Prop("HScoNejdouDoSestavDTO", &TCisHsMN::GetHScoNejdouDoSestavDTO).Stored(false);
    }
};

// Soil-improving species of a management set on a site.
class TMZDHospSoub : public Derive<TMZDHospSoub, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t CISLO_HS = 0;
    std::int32_t MZD = 0;
    std::string DR_ZKR;
    std::string LT_SLT;
    // CISLO_HS padded with "0" to 5 characters and LT_SLT padded with blanks to 3.
    std::string GetCISLOHS_LTSLT() const;
    static void Publish(TPublisher<TMZDHospSoub>& p);
};

class TMZDHospSoubMN : public TMnozinaPrvku<TMZDHospSoubMN, TMZDHospSoub, "MzdHS"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
};

constexpr int PocetSloupcuPhs = 36;

// A row of management-set cells: a row number and 36 cells holding a set number or nothing.
class THospSoubPhs : public Derive<THospSoubPhs, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t CisRad1 = 0;
    std::array<std::string, PocetSloupcuPhs> SlHospSoub;
    // The cell at the column, else the nearest non-empty one to its left; "" when none (or for
    // a column outside 0..35).
    void HodnotaSloupce(int sloupec, std::string& vysledek) const;
    static void Publish(TPublisher<THospSoubPhs>& p);
};

class THospSoubPhsMN : public TMnozinaPrvku<THospSoubPhsMN, THospSoubPhs, "HospSoubPhs"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    // Index of the last row with the row number; -1 when none.
    int IndexRadku(std::int32_t cislo);
};

// A row of forest-type cells; a forest type's column is the column it is written in.
class TLesTypPhs : public Derive<TLesTypPhs, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::array<std::string, PocetSloupcuPhs> SlLesTyp;
    static void Publish(TPublisher<TLesTypPhs>& p);
};

class TLesTypPhsMN : public TMnozinaPrvku<TLesTypPhsMN, TLesTypPhs, "LesTypPhs"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    // The column of the forest type (blanks removed, upper case), else of its first two
    // characters; -1 when neither is written.
    int SloupecLesnihoTypu(const std::string& lesniTyp);
};

// A row of categories, special statuses, protection codes and species that leads to a row of
// the management-set cells.
class TDrKtgPhs : public Derive<TDrKtgPhs, TObecnyLesniPrvek> {
public:
    // The nature-protection conditions, in the order they are published.
    enum TOchrana : int { EVL, PO, CHKO, CHKO_Z, NP, NP_Z, NPP, NPR, PP, PR, SCHU, PocetOchran };

    using Derive::Derive;
    std::int32_t CisRadku = 0;
    std::string Ktg_ZvlSt;
    std::string KtgPhs;
    std::string ZvlStPHS;
    std::string ZkrDrev;
    std::string DrevPodpur;
    std::string SpecPodminka;

    const std::string& Ochrana(TOchrana o) const { return ochrana_[o]; }
    // Stores the normalised value, or shows why it is refused and keeps the old one.
    void NastavOchranu(TOchrana o, const std::string& value);

    bool ObsahujeDrevinu(const std::string& drevina, bool podpurna) const;
    bool ObsahujeKtgZvlSt(const std::string& kod) const;

    static void Publish(TPublisher<TDrKtgPhs>& p);

private:
    std::array<std::string, PocetOchran> ochrana_;
};

class TDrKtgPhsMN : public TMnozinaPrvku<TDrKtgPhsMN, TDrKtgPhs, "DrKtgPhs"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
    // 2 means categories and special statuses are evaluated separately.
    std::int32_t iKTGaZvlStDohromady = 3;
    bool GetKTGaZvlStDohromady() const { return iKTGaZvlStDohromady != 2; }
    void SetKTGaZvlStDohromady(bool value) { iKTGaZvlStDohromady = value ? 3 : 2; }
    static void Publish(TPublisher<TDrKtgPhsMN>& p) {
        p.Prop("iKTGaZvlStDohromady", &TDrKtgPhsMN::iKTGaZvlStDohromady);
        p.Prop("KTGaZvlStDohromady", &TDrKtgPhsMN::GetKTGaZvlStDohromady, &TDrKtgPhsMN::SetKTGaZvlStDohromady);
    }
};

// A management set imposed by a condition and a species share.
class TSpecPodHSPhs : public Derive<TSpecPodHSPhs, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::string UrciHS;
    std::string PodminHS;
    // A working sum of the forest model.
    std::int32_t ZastoupHS = 0;
    std::string MinZastoupHS;
    static void Publish(TPublisher<TSpecPodHSPhs>& p) {
        p.Prop("UrciHS", &TSpecPodHSPhs::UrciHS);
        p.Prop("PodminHS", &TSpecPodHSPhs::PodminHS);
        p.Prop("ZastoupHS", &TSpecPodHSPhs::ZastoupHS).Stored(false);
        p.Prop("MinZastoupHS", &TSpecPodHSPhs::MinZastoupHS);
    }
};

class TSpecPodHSPhsMN : public TMnozinaPrvku<TSpecPodHSPhsMN, TSpecPodHSPhs, "SpecPodHSPhs"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
};

// Thinning percentages of species by age: ProcTV1 .. ProcTV19 at ages 10, 15, ..., 100.
class TProbirkaPhs : public Derive<TProbirkaPhs, TObecnyLesniPrvek> {
public:
    static constexpr int PocetProcent = 19;
    using Derive::Derive;
    std::string Drevina;
    std::string Podminka;
    std::array<std::int32_t, PocetProcent> ProcTV{};

    // The n-th percentage, n limited to 1..19.
    std::int32_t PolozkaPodleTypu(int n) const;
    // Interpolated linearly between the five-year steps, rounded half to even.
    std::int32_t ProcentoTVDleVeku(std::int32_t vek) const;
    bool ObsahujeDrevinu(const std::string& drevina) const;
    static void Publish(TPublisher<TProbirkaPhs>& p);
};

class TProbirkaPhsMN : public TMnozinaPrvku<TProbirkaPhsMN, TProbirkaPhs, "ProbirkaPhs"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;
};
