/*
 * Matches evidence rows with storeys by a text key and adds up a yearly balance from the rows. The
 * unit holds one store; a storey asked for its rows builds its key from its owners, selects the
 * store's rows with an equal key and keeps that selection. Rows and storeys build the key with the
 * same routine, so its layout has to suit both. A row reaches the activity table through the set
 * that owns it.
 */
#include "forest_model/forest_records.h"

#include <exception>

#include "forest_model/lhc.h"
#include "platform/db/dataset.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "shared_routines/shared_utils.h"

namespace {

std::string Nulami(std::int32_t hodnota, int delka) { return DoplnZleva(rtl::IntToStr(hodnota), delka, '0'); }

// The compartment number alone is padded; the other parts are joined as they come. Number 12 with
// '-' and the parts "A", "b", "3", "1" gives "--12Ab31".
std::string KlicRadku(std::int32_t odd, char vypln, const std::string& dil, const std::string& por,
                      const std::string& psk, const std::string& etaz) {
    return DoplnZleva(rtl::IntToStr(odd), 4, vypln) + dil + por + psk + etaz;
}

// The field of the activity's record; nil table or no such record: Bez, "".
std::string PoleCinnosti(db::TDataSet* tabulka, std::int32_t kod, const std::string& pole, const char* bez) {
    if (!tabulka) return bez;
    if (!tabulka->Active()) tabulka->Open();
    // Locate moves the table's current record, and storey sets share the store's table, so other
    // code must not count on its position.
    if (!tabulka->Locate("Kod", {db::Value(kod)})) return "";
    return tabulka->FieldByName(pole).AsString();
}

}  // namespace

// Record row -------------------------------------------------------------------------------------

void TRadekLHEvidence::Publish(TPublisher<TRadekLHEvidence>& p) {
    p.Prop("ODD", &TRadekLHEvidence::ODD);
    p.Prop("DIL", &TRadekLHEvidence::DIL);
    p.Prop("POR", &TRadekLHEvidence::POR);
    // Files keep the designations as given.
    p.Prop("PSK", &TRadekLHEvidence::GetPSK, &TRadekLHEvidence::PSK).StoredAs(&TRadekLHEvidence::PSK);
    p.Prop("ETAZ", &TRadekLHEvidence::GetETAZ, &TRadekLHEvidence::ETAZ).StoredAs(&TRadekLHEvidence::ETAZ);
    p.Prop("MAJ_KOD", &TRadekLHEvidence::MAJ_KOD);
    p.Prop("MAJ_DRUH", &TRadekLHEvidence::MAJ_DRUH);
    p.Prop("CisloDokladu", &TRadekLHEvidence::CisloDokladu);
    p.Prop("DruhUkonu", &TRadekLHEvidence::DruhUkonu);
    p.Prop("DruhPohybu", &TRadekLHEvidence::DruhPohybu);
    p.Prop("Vykon", &TRadekLHEvidence::Vykon);
    p.Prop("PodVykon", &TRadekLHEvidence::PodVykon);
    p.Prop("Rok", &TRadekLHEvidence::Rok);
    p.Prop("Mesic", &TRadekLHEvidence::Mesic);
    p.Prop("Den", &TRadekLHEvidence::Den);
    p.Prop("Drevina", &TRadekLHEvidence::Drevina);
    p.Prop("JeMZD", &TRadekLHEvidence::JeMZD);
    p.Prop("RokZadani", &TRadekLHEvidence::RokZadani);
    p.Prop("MesicZadani", &TRadekLHEvidence::MesicZadani);
    p.Prop("DenZadani", &TRadekLHEvidence::DenZadani);
    p.Prop("ZadaniHodina", &TRadekLHEvidence::ZadaniHodina);
    p.Prop("ZadaniMinuta", &TRadekLHEvidence::ZadaniMinuta);
    p.Prop("ZadaniVterina", &TRadekLHEvidence::ZadaniVterina);
    p.Prop("Plocha", &TRadekLHEvidence::Plocha);
    p.Prop("Mnozstvi", &TRadekLHEvidence::Mnozstvi);
    p.Prop("Poznamka", &TRadekLHEvidence::Poznamka);
    p.Prop("PrirustekHoliny", &TRadekLHEvidence::PrirustekHoliny);

    p.Prop("OddDilPorPskEt", &TRadekLHEvidence::GetOddDilPorPskEt).Stored(false);
    // TEtaz selects rows by this published name, so the two spellings have to stay equal.
    p.Prop("OddDilPorPskEtMinus", &TRadekLHEvidence::GetOddDilPorPskEtMinus).Stored(false);
    p.Prop("VykPodvykDat", &TRadekLHEvidence::GetVykPodvykDat).Stored(false);
    p.Prop("RokMesicVykon", &TRadekLHEvidence::GetRokMesicVykon).Stored(false);
    p.Prop("CasZadani", &TRadekLHEvidence::GetCasZadani).Stored(false);
    p.Prop("Kod", &TRadekLHEvidence::GetKod).Stored(false);
    p.Prop("NazevCinnosti", &TRadekLHEvidence::GetNazevCinnosti).Stored(false);
    p.Prop("Srafa", &TRadekLHEvidence::GetSrafa).Stored(false);
}

std::string TRadekLHEvidence::GetPSK() const { return UpraveneJmenoPorostu(PSK); }

std::string TRadekLHEvidence::GetETAZ() const {
    // An empty ETAZ is derived from the raw PSK: "12/3" hands "12" to UpraveneJmenoPrvku.
    return UpraveneJmenoPrvku(ETAZ.empty() ? PredZnakem(PSK, '/') : ETAZ);
}

std::string TRadekLHEvidence::GetOddDilPorPskEt() const {
    return KlicRadku(ODD, ' ', DIL, POR, GetPSK(), GetETAZ());
}

std::string TRadekLHEvidence::GetOddDilPorPskEtMinus() const {
    // A row whose key cannot be built reads none.
    try {
        return KlicRadku(ODD, '-', DIL, POR, GetPSK(), GetETAZ());
    } catch (const std::exception&) {
        return "";
    }
}

std::string TRadekLHEvidence::GetVykPodvykDat() const {
    // Fixed widths let the text sort by activity, then by date. Activity 111, sub-activity 5 on 9
    // July 2003 gives "0111", "005", "02003", "007", "009" joined, 18 characters.
    return Nulami(Vykon, 4) + Nulami(PodVykon, 3) + Nulami(Rok, 5) + Nulami(Mesic, 3) + Nulami(Den, 3);
}

std::string TRadekLHEvidence::GetRokMesicVykon() const { return Nulami(Rok, 5) + Nulami(Mesic, 3) + Nulami(Vykon, 4); }

std::string TRadekLHEvidence::GetCasZadani() const {
    return Nulami(RokZadani, 5) + Nulami(MesicZadani, 3) + Nulami(DenZadani, 3) + Nulami(ZadaniHodina, 3) +
           Nulami(ZadaniMinuta, 3) + Nulami(ZadaniVterina, 3);
}

std::string TRadekLHEvidence::GetNazevCinnosti() {
    TRadekLHEvidenceMN* mnozina = OwnerRadekLHEvidenceMN();
    return mnozina ? PoleCinnosti(mnozina->TabulkaCinnosti, GetKod(), "POPIS", "") : "";
}

std::string TRadekLHEvidence::GetSrafa() {
    TRadekLHEvidenceMN* mnozina = OwnerRadekLHEvidenceMN();
    // The fallbacks differ: a row without a set gives "", a set without a table "*", and a code
    // missing from the table "".
    return mnozina ? PoleCinnosti(mnozina->TabulkaCinnosti, GetKod(), "SRAFA", "*") : "";
}

// Bark-beetle balance ----------------------------------------------------------------------------

TMesicKurovceMN::TMesicKurovceMN() {
    for (int i = 0; i < PocetRadku; ++i) {
        auto* mesic = new TMesicKurovce();
        // Position and name agree: row 0 takes the balance brought forward and row m month m.
        // Radek finds rows by position, so the order of adding matters.
        mesic->SetName(rtl::IntToStr(i));
        SetNextElement(mesic);
    }
    SetAktualniPrvek(nullptr);
}

TMesicKurovce* TMesicKurovceMN::Radek(int i) {
    return i >= 0 && i < GetCount() ? As<TMesicKurovce>(GetElement(i)) : nullptr;
}

TMesicKurovceMN* TRadekLHEvidenceMN::KurovecZaRok(std::int32_t rok) {
    if (!kurovec_) kurovec_ = std::make_unique<TMesicKurovceMN>();
    // A balance of the same year is answered as it stands, so after rows change BilanceKurovce
    // must be called to count them. Asking for another year overwrites the rows handed out before.
    if (kurovec_->Rok != rok) BilanceKurovce(rok);
    return kurovec_.get();
}

void TRadekLHEvidenceMN::BilanceKurovce(std::int32_t rok) {
    if (!kurovec_) kurovec_ = std::make_unique<TMesicKurovceMN>();
    TMesicKurovceMN& bilance = *kurovec_;
    // The rows are reused between years and the loop below adds to them, so old figures must go
    // first.
    for (TMesicKurovce* mesic : bilance.Prvky<TMesicKurovce>()) mesic->KonecnyStav = mesic->Prirustek = mesic->Ubytek = 0;
    bilance.Rok = rok;
    TMesicKurovce* pocatek = bilance.Radek(0);
    for (TRadekLHEvidence* radek : Prvky<TRadekLHEvidence>()) {
        const bool ubytek = radek->Vykon == 111 && radek->PodVykon == 5;
        const bool prirustek = radek->Vykon == 700;
        if (!ubytek && !prirustek) continue;
        // Rounded per row, before adding: two rows of 2.5 count as 2 + 2 = 4, not 5.
        const int mnozstvi = rtl::RoundHalfEvenToInt(radek->Mnozstvi);
        if (radek->Rok < rok) {
            if (pocatek) pocatek->KonecnyStav += prirustek ? mnozstvi : -mnozstvi;
        } else if (radek->Rok == rok) {
            int m = radek->Mesic;
            // From day 16 on, a row counts into the next month: 16 March goes to row 4, while 20
            // December stays in row 12.
            if (radek->Den > 15 && m < 12) ++m;
            // A month outside the year has no row to count into.
            TMesicKurovce* mesic = m >= 1 ? bilance.Radek(m) : nullptr;
            if (!mesic) continue;
            (prirustek ? mesic->Prirustek : mesic->Ubytek) += mnozstvi;
        }
    }
    // Must run upwards, since a month starts from the finished state of the one before. With 10
    // brought forward, month 1 at +5 and -2 ends at 13, and month 2 at -3 ends at 10.
    for (int m = 1; m < TMesicKurovceMN::PocetRadku; ++m) {
        TMesicKurovce* predchozi = bilance.Radek(m - 1);
        TMesicKurovce* mesic = bilance.Radek(m);
        if (predchozi && mesic) mesic->KonecnyStav = predchozi->KonecnyStav + mesic->Prirustek - mesic->Ubytek;
    }
}

// The unit's store and the rows of a storey -------------------------------------------------------

TRadekLHEvidenceMN* TLHC::GetRadekLHEvidenceMN() const {
    return As<TRadekLHEvidenceMN>(ObjectOfReferenceNumber(radkyLHEvidence_));
}

void TLHC::SetRadekLHEvidenceMN(TRadekLHEvidenceMN* sklad) {
    TRadekLHEvidenceMN* dosavadni = GetRadekLHEvidenceMN();
    // Setting the same store again must stop here, or the store being kept would be handed over
    // for freeing below.
    if (dosavadni == sklad) return;
    radkyLHEvidence_ = ReferenceNumberOf(sklad);
    if (sklad) SetNextElement(sklad);
    if (dosavadni) SetElementToFree(dosavadni);
}

TRadekLHEvidence* TLHC::AktualniRadekLHEvidenceVzdy() {
    // Without a store there is nothing to walk to: no level is made.
    if (!GetRadekLHEvidenceMN()) return nullptr;
    TEtaz* etaz = AktualniEtazVzdy();
    TRadekLHEvidenceMN* radky = etaz ? etaz->GetRadekLHEvidenceMN() : nullptr;
    return radky ? As<TRadekLHEvidence>(radky->GetAktualniPrvekVzdy()) : nullptr;
}

std::string TEtaz::KlicLHEvidence() {
    TPorostniSkupina* skupina = OwnerPorostniSkupina();
    TPorost* porost = skupina ? skupina->OwnerPorost() : nullptr;
    TDilec* dilec = porost ? porost->OwnerDilec() : nullptr;
    TOddeleni* oddeleni = dilec ? dilec->OwnerOddeleni() : nullptr;
    // A missing level adds 0 or nothing: a storey "1" without owners gives "---01". The filler has
    // to be the '-' of GetOddDilPorPskEtMinus, or no row would match.
    return KlicRadku(oddeleni ? oddeleni->ODD : 0, '-', dilec ? dilec->DIL : "", porost ? porost->POR : "",
                     skupina ? skupina->PSK : "", ETAZ);
}

TRadekLHEvidenceMN* TEtaz::GetRadekLHEvidenceMN() {
    // The selection is made once; rows added to the store later are not picked up here while this
    // set exists.
    if (auto* radky = As<TRadekLHEvidenceMN>(ObjectOfReferenceNumber(radkyLHEvidence_))) return radky;
    TLHC* lhc = OwnerLHC();
    TRadekLHEvidenceMN* sklad = lhc ? lhc->GetRadekLHEvidenceMN() : nullptr;
    if (!sklad) return nullptr;
    const std::string klic = KlicLHEvidence();
    auto* radky = new TRadekLHEvidenceMN();
    radkyLHEvidence_ = ReferenceNumberOf(radky);
    SetNextElement(radky);
    radky->TabulkaCinnosti = sklad->TabulkaCinnosti;
    VyberPrvkySHodnotou(sklad, "OddDilPorPskEtMinus", klic, radky);
    radky->SetAktualniPrvek(nullptr);
    // The store's current row becomes current here if its key is this storey's, with blanks at the
    // ends ignored; otherwise the set is left without a current row.
    auto* aktualni = As<TRadekLHEvidence>(sklad->GetAktualniPrvek());
    if (sklad->GetCount() > 0 && aktualni && rtl::Trim(aktualni->GetOddDilPorPskEtMinus()) == rtl::Trim(klic))
        radky->SetAktualniPrvek(aktualni);
    return radky;
}

void RegisterForestRecordClasses() {
    static const bool done = [] {
        RegisterElementClass<TRadekLHEvidence>();
        RegisterElementClass<TRadekLHEvidenceMN>();
        return true;
    }();
    (void)done;
}
