#pragma once
// A forest-records store built in memory, as code that fills one must build it: rows in
// ascending order of their OddDilPorPskEtMinus, and a small activities table.
//
//   forest_test::TEvidence ev;                        // declared before the unit
//   ev.Pridej({12, "a", "1", "1", "1", 700, 0, 2020, 3, 16, 4.0});
//   lhc->SetRadekLHEvidenceMN(ev.Sklad());           // the unit takes the store
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "forest_model/forest_records.h"
#include "forest_model/lhc.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "test_support/memory_tables.h"

namespace forest_test {

struct TZaznam {
    int odd;
    std::string dil, por, psk, etaz;
    int vykon, podVykon, rok, mesic, den;
    double mnozstvi = 0;
};

struct TEvidence {
    testsupport::MemoryDatabase pamet;
    // Activities 111/5 and 700/0.
    std::unique_ptr<db::TTable> cinnosti = pamet.Table(
        "CINNOSTI", {{"Kod", db::ftInteger}, {"POPIS", db::ftString, 40}, {"SRAFA", db::ftString, 4}},
        {{111005, "Asanace kůrovcového dříví", "AS"}, {700000, "Lapáky", "LP"}});
    TRadekLHEvidenceMN* sklad = new TRadekLHEvidenceMN();
    bool predan = false;

    TEvidence() { sklad->TabulkaCinnosti = cinnosti.get(); }
    ~TEvidence() {
        if (!predan) delete sklad;
    }

    // Rows must come in ascending key order, as the storeys' binary search expects.
    TRadekLHEvidence* Pridej(const TZaznam& z) {
        auto* radek = new TRadekLHEvidence();
        radek->ODD = z.odd;
        radek->DIL = z.dil;
        radek->POR = z.por;
        radek->PSK = z.psk;
        radek->ETAZ = z.etaz;
        radek->Vykon = z.vykon;
        radek->PodVykon = z.podVykon;
        radek->Rok = z.rok;
        radek->Mesic = z.mesic;
        radek->Den = z.den;
        radek->Mnozstvi = z.mnozstvi;
        if (sklad->GetCount() > 0) {
            auto* posledni = As<TRadekLHEvidence>(sklad->GetElement(sklad->GetLastIndex()));
            EXPECT_LE(rtl::Trim(posledni->GetOddDilPorPskEtMinus()), rtl::Trim(radek->GetOddDilPorPskEtMinus()))
                << "the fixture's rows must be added in key order";
        }
        radek->SetName(rtl::IntToStr(sklad->GetCount()));
        sklad->SetNextElement(radek);
        return radek;
    }

    // The store, handed to a unit that frees it.
    TRadekLHEvidenceMN* Sklad() {
        predan = true;
        return sklad;
    }
};

// Makes the storey of the designations current on every level and answers it.
inline TEtaz* VyberEtaz(TLHC& lhc, const std::string& dil, const std::string& por, const std::string& psk,
                       const std::string& etaz) {
    lhc.GetOddeleni()->DilecMN()->SetJmenoAktualnihoPrvku(dil);
    lhc.AktualniDilecVzdy()->GetPorostMN()->SetJmenoAktualnihoPrvku(por);
    lhc.AktualniPorostVzdy()->GetPorostniSkupinaMN()->SetJmenoAktualnihoPrvku(psk);
    lhc.AktualniPorostniSkupinaVzdy()->GetEtazMN()->SetJmenoAktualnihoPrvku(etaz);
    return lhc.AktualniEtazVzdy();
}

}  // namespace forest_test
