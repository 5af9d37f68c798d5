// The flat facade's values of the current forest-records row and of the bark-beetle balance,
// with and without the unit's records store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forest_model/facade.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "forest_model/tests/records_fixture.h"
#include "framework/core/properties.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"

using forest_test::TEvidence;

namespace {

// The order is fixed: the row test pairs each name with the expected value at the same index, so a
// name added here needs its value at the same place in that list.
const std::vector<const char*> kHodnotyRadku{
    "CisloDokladu", "DruhUkonu", "DruhPohybu", "Vykon",       "PodVykon", "Rok_EV",        "Mesic_EV",   "Drevina_EV",
    "Plocha_EV",    "Mnozstvi_EV", "Poznamka_EV", "PrirustekHoliny", "Kod_EV", "NazevCinnosti", "Srafa_EV", "JeMZD_EV"};

// The 37 balance names with the row and field each reads.
struct TKurovec {
    std::string jmeno;
    int mesic;
    // Pointer to the balance column, so that one loop can compare increases, decreases and closing
    // states alike, as row->*pole.
    std::int32_t TMesicKurovce::*pole;
};
std::vector<TKurovec> HodnotyKurovce() {
    // Row 0 is listed with its closing state alone, as the opening balance of the year; with three
    // values for each of 12 months that gives 1 + 36 = 37.
    std::vector<TKurovec> out{{"KonStavKurovce0", 0, &TMesicKurovce::KonecnyStav}};
    for (int m = 1; m <= 12; ++m) {
        const std::string s = rtl::IntToStr(m);
        out.push_back({"PrirustekKurovce" + s, m, &TMesicKurovce::Prirustek});
        out.push_back({"UbytekKurovce" + s, m, &TMesicKurovce::Ubytek});
        out.push_back({"KonStavKurovce" + s, m, &TMesicKurovce::KonecnyStav});
    }
    return out;
}

struct FacadeRecords : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    TEvidence ev;
    testsupport::TJednotka j{testsupport::TRozmery{}};
    TLHCPrezCele f;
    FacadeRecords() {
        // Run before and after each test, because the balance test changes RokKurovce in a state
        // reached through StavModelu() and not held by this fixture.
        ObnovStavModelu();
        f.SetLHC(j.lhc);
    }
    ~FacadeRecords() override { ObnovStavModelu(); }
    std::string Cti(const std::string& name) { return GetPropertyValueByName(&f, name); }
};

TEST_F(FacadeRecords, WithoutAStoreValuesAreEmptyAndNothingIsMade) {
    // A unit of its own, built without sizes and therefore expected to start with no levels; the
    // fixture's unit is given sizes and could not prove that reading makes nothing.
    testsupport::TJednotka prazdna;
    f.SetLHC(prazdna.lhc);
    for (const char* n : kHodnotyRadku) {
        const std::string text = Cti(n);
        EXPECT_TRUE(text == "" || text == "0") << n << " reads " << text;
    }
    for (const TKurovec& k : HodnotyKurovce()) EXPECT_EQ(Cti(k.jmeno), "0") << k.jmeno;
    EXPECT_EQ(prazdna.lhc->GetCount(), 0) << "no level was made";
}

TEST_F(FacadeRecords, RowValuesAreThoseOfTheCurrentStoreysCurrentRow) {
    // A decoy in the same storey: if the first row were read instead of the current one, Vykon
    // would come out as 700 and not 111. The row in "b" does the same for a wrong storey.
    ev.Pridej({12, "a", "1", "1", "1", 700, 0, 2020, 1, 1, 2.0});
    TRadekLHEvidence* radek = ev.Pridej({12, "a", "1", "1", "1", 111, 5, 2021, 4, 17, 12.5});
    radek->CisloDokladu = 42;
    radek->DruhUkonu = "P";
    radek->DruhPohybu = 3;
    radek->Drevina = "SM ";
    radek->Plocha = 0.25;
    radek->Poznamka = "vývrat";
    radek->PrirustekHoliny = 7;
    radek->JeMZD = "A";
    ev.Pridej({12, "b", "1", "1", "1", 700, 0, 2020, 1, 1});
    j.lhc->SetRadekLHEvidenceMN(ev.Sklad());
    j.lhc->GetRadekLHEvidenceMN()->SetAktualniPrvek(radek);
    forest_test::VyberEtaz(*j.lhc, "a", "1", "1", "1");
    // Kod_EV joins both numbers, with the second filled to three digits: 111 and 5 give 111005.
    // Decimals go through FloatToStr so that the test does not depend on the decimal separator.
    const std::vector<std::string> ocekavane{"42",   "P",     "3",      "111", "5",      "2021",
                                             "4",    "SM ",   rtl::FloatToStr(0.25), rtl::FloatToStr(12.5),
                                             "vývrat", "7",   "111005", "Asanace kůrovcového dříví", "AS", "A"};
    for (std::size_t i = 0; i < kHodnotyRadku.size(); ++i)
        EXPECT_EQ(Cti(kHodnotyRadku[i]), ocekavane[i]) << kHodnotyRadku[i];
    // The row is read, not written.
    SetPropertyByName(&f, "Vykon", "700");
    EXPECT_EQ(radek->Vykon, 111);
}

TEST_F(FacadeRecords, BalanceValuesAreTheRowsOfTheProgramsYear) {
    // The row from 2019 lies before the balance year, so its 10 appears only in the opening state.
    // The felling of 16 March is expected under month 4, and the 3 of 2 July as a decrease in
    // month 7.
    ev.Pridej({12, "a", "1", "1", "1", 700, 0, 2019, 1, 1, 10.0});
    ev.Pridej({12, "a", "1", "1", "1", 700, 0, 2020, 3, 16, 4.0});
    ev.Pridej({12, "a", "1", "1", "1", 111, 5, 2020, 7, 2, 3.0});
    j.lhc->SetRadekLHEvidenceMN(ev.Sklad());
    StavModelu().RokKurovce = 2020;
    TMesicKurovceMN* bilance = j.lhc->GetRadekLHEvidenceMN()->KurovecZaRok(2020);
    for (const TKurovec& k : HodnotyKurovce())
        EXPECT_EQ(Cti(k.jmeno), rtl::IntToStr(bilance->Radek(k.mesic)->*k.pole)) << k.jmeno;
    // Fixed numbers back up the loop, which would also pass if the facade and the balance were
    // wrong in the same way: 10 + 4 - 3 = 11 at the end of the year.
    EXPECT_EQ(Cti("KonStavKurovce0"), "10");
    EXPECT_EQ(Cti("PrirustekKurovce4"), "4");
    EXPECT_EQ(Cti("UbytekKurovce7"), "3");
    EXPECT_EQ(Cti("KonStavKurovce12"), "11");
    // Another year is computed anew on the next read.
    StavModelu().RokKurovce = 2021;
    // The closing 11 of 2020 is carried over as the opening state of 2021, which has no rows of
    // its own.
    EXPECT_EQ(Cti("KonStavKurovce0"), "11");
    EXPECT_EQ(Cti("PrirustekKurovce4"), "0");
}

TEST_F(FacadeRecords, AnUnboundFacadeRaisesNamingTheProperty) {
    TLHCPrezCele volna;
    for (const char* n : {"Vykon", "Srafa_EV", "KonStavKurovce0", "UbytekKurovce12"}) {
        const TPropInfo& p = *ClassOf<TLHCPrezCele>()->FindProperty(n);
        try {
            // The kind picks the typed reader: strings through GetStr, the others through GetOrd.
            // Both must raise before any value is returned.
            if (p.Kind() == tkLString)
                p.GetStr(volna);
            else
                p.GetOrd(volna);
            ADD_FAILURE() << n << ": no error";
        } catch (const rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("TLHCPrezCele.") + n), std::string::npos) << e.what();
        }
    }
}

}  // namespace
