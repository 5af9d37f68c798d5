#pragma once
// The forest records: one row per activity carried out in the forest (its code, date, quantity
// and time of entry), all rows of a management unit in one store, and the monthly bark-beetle
// balance of a year computed from them.
//
// The unit's store (TLHC::GetRadekLHEvidenceMN) is none until a caller hands one over; nothing
// in the library makes or fills it. A filled store must be in ascending order of the rows'
// OddDilPorPskEtMinus: a storey finds its rows by binary search on that key
// (TEtaz::GetRadekLHEvidenceMN). The store may reference the activities table (key "Kod",
// fields "POPIS" and "SRAFA"), which stays the caller's and must outlive the store.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "forest_model/forest_set.h"

namespace db {
class TDataSet;
}

class TRadekLHEvidenceMN;
class TMesicKurovceMN;

// How the rows of a set are ordered.
enum TtrideniEvidence : std::uint8_t { EvDlePSK, EvDleDatumu, EvDleCasuZadani };
inline const TEnumInfo& EnumInfo(TtrideniEvidence) {
    static const TEnumInfo info("TtrideniEvidence", {"EvDlePSK", "EvDleDatumu", "EvDleCasuZadani"});
    return info;
}

// One record row.
class TRadekLHEvidence : public Derive<TRadekLHEvidence, TObecnyLesniPrvek> {
public:
    using Derive::Derive;

    std::int32_t ODD = 0;
    std::string DIL;
    std::string POR;
    std::string PSK;
    std::string ETAZ;
    std::string MAJ_KOD;
    std::int32_t MAJ_DRUH = 0;
    std::int32_t CisloDokladu = 0;
    std::string DruhUkonu;
    std::int32_t DruhPohybu = 0;
    std::int32_t Vykon = 0;
    std::int32_t PodVykon = 0;
    std::int32_t Rok = 0;
    std::int32_t Mesic = 0;
    std::int32_t Den = 0;
    std::string Drevina;
    std::string JeMZD;
    std::int32_t RokZadani = 0;
    std::int32_t MesicZadani = 0;
    std::int32_t DenZadani = 0;
    std::int32_t ZadaniHodina = 0;
    std::int32_t ZadaniMinuta = 0;
    std::int32_t ZadaniVterina = 0;
    double Plocha = 0;
    double Mnozstvi = 0;
    std::string Poznamka;
    std::int32_t PrirustekHoliny = 0;

    // The stored designations normalised; an empty storey is the group's part before "/".
    std::string GetPSK() const;
    std::string GetETAZ() const;
    // ODD padded on the left to 4 characters with blanks (with "-"), then DIL, POR, PSK, ETAZ.
    std::string GetOddDilPorPskEt() const;
    std::string GetOddDilPorPskEtMinus() const;
    std::string GetVykPodvykDat() const;
    std::string GetRokMesicVykon() const;
    std::string GetCasZadani() const;
    std::int32_t GetKod() const { return Vykon * 1000 + PodVykon; }
    // From the activities table of the store that holds the row; empty outside a store.
    std::string GetNazevCinnosti();
    // The same; "*" when the store has no activities table.
    std::string GetSrafa();

    TRadekLHEvidenceMN* OwnerRadekLHEvidenceMN() { return OwnerOfClass<TRadekLHEvidenceMN>(); }

    static void Publish(TPublisher<TRadekLHEvidence>& p);
};

// One month of the bark-beetle balance.
class TMesicKurovce : public Derive<TMesicKurovce, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::int32_t Ubytek = 0;
    std::int32_t Prirustek = 0;
    std::int32_t KonecnyStav = 0;

    static void Publish(TPublisher<TMesicKurovce>& p) {
        p.Prop("Ubytek", &TMesicKurovce::Ubytek);
        p.Prop("Prirustek", &TMesicKurovce::Prirustek);
        p.Prop("KonecnyStav", &TMesicKurovce::KonecnyStav);
    }
};

// The balance of one year: row 0 the state before the year, rows 1 to 12 the months.
class TMesicKurovceMN : public TMnozinaPrvku<TMesicKurovceMN, TMesicKurovce, "Kurovec"> {
public:
    static constexpr int PocetRadku = 13;
    TMesicKurovceMN();
    explicit TMesicKurovceMN(TEnvelopeTag t) : TMnozinaPrvku(t) {}

    // Row 0 to 12; nil when the set has lost it.
    TMesicKurovce* Radek(int i);
    // The year the rows were last computed for; none before the first computation.
    std::optional<std::int32_t> Rok;
};

// A set of record rows: the unit's store, or the rows of one storey.
class TRadekLHEvidenceMN : public TMnozinaPrvku<TRadekLHEvidenceMN, TRadekLHEvidence, "R_LHEVID"> {
public:
    using TMnozinaPrvku::TMnozinaPrvku;

    TtrideniEvidence Druhtrideni = EvDlePSK;

    // The activities table; not owned.
    db::TDataSet* TabulkaCinnosti = nullptr;

    // The balance of the year, computed only when last computed for another year.
    TMesicKurovceMN* KurovecZaRok(std::int32_t rok);
    // Recomputes every row of the balance for the year from the set's rows.
    void BilanceKurovce(std::int32_t rok);

    static void Publish(TPublisher<TRadekLHEvidenceMN>& p) {
        p.Prop("Druhtrideni", &TRadekLHEvidenceMN::Druhtrideni);
    }

private:
    // Kept by the set itself: a set holds only its own element class as children.
    std::unique_ptr<TMesicKurovceMN> kurovec_;
};

// Registers TRadekLHEvidence and TRadekLHEvidenceMN, once.
void RegisterForestRecordClasses();
