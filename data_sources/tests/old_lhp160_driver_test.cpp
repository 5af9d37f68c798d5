// Reading a forest unit from the files of old LHP 160 data.
#include "data_sources/old_lhp160_driver.h"

#include <gtest/gtest.h>

#include "data_sources/forest_unit.h"
#include "data_sources/old_lhp160_reader.h"
#include "data_sources/startup.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/unit_list.h"
#include "data_sources/tests/old_lhp160_fixture.h"
#include "data_sources/tests/scratch_dir.h"
#include "forest_model/lhc.h"
#include "framework/values/type_elements.h"
#include "platform/paradox/dbf.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"
#include "test_support/forest_unit.h"

using namespace lhp160_test;
using Texty = std::vector<std::string>;

namespace {

// A record of unit 12: compartment, sub-compartment and stand group.
TZaznam Z(const char* odd, const char* dil, const char* psk) {
    // Fields 2 to 5 read together give 000012, so the unit code is 12 and agrees with the "12."
    // file names. The other fields, the owner in 10 and 31 among them, come from VzorovyZaznam;
    // with one owner throughout, each sub-compartment has the single stand "a".
    return Zaznam({{2, "0"}, {3, "00"}, {4, "01"}, {5, "2"}, {7, odd}, {8, dil}, {16, psk}});
}

// Sub-compartments with the groups of their stands, "a: 1 2".
Texty Skladba(TOddeleni* odd) {
    Texty v;
    for (int d = 0; d < odd->DilecMN()->GetCount(); ++d) {
        auto* dilec = As<TDilec>(odd->DilecMN()->GetElement(d));
        for (int p = 0; p < dilec->GetPorostMN()->GetCount(); ++p) {
            auto* porost = As<TPorost>(dilec->GetPorostMN()->GetElement(p));
            // The two letters run together: "aa: 1 2" is sub-compartment "a", stand "a", groups 1
            // and 2, while "ba: 1" is stand "a" of sub-compartment "b".
            std::string s = dilec->DIL + porost->POR + ":";
            for (int k = 0; k < porost->GetPorostniSkupinaMN()->GetCount(); ++k)
                s += " " + BezMezer(As<TPorostniSkupina>(porost->GetPorostniSkupinaMN()->GetElement(k))->PSK);
            v.push_back(s);
        }
    }
    return v;
}

// Gives each test three data files of one unit, numbered 02, 03 and 05. The tests that read
// compartments first call NactiZacatekLHP160, which lists the compartments with their files and
// already loads compartment 1; after it they go on in sequence with Dalsi or by number with
// PodleCisla.
class StaryLHPDriver : public ::testing::Test {
protected:
    ScratchDir dir;
    ui::ScriptedServices ui;
    std::unique_ptr<TLesniCelek> celek = std::make_unique<TLesniCelek>();
    Texty seznam;
    // Built from *celek, so it has to stay declared below celek: members are constructed in this
    // order and destroyed in reverse.
    TCteniLHP160 cteni{*celek};

    void SetUp() override {
        RegisterCommonClasses();
        // Compartment 7 goes on from file 02 into 03; compartment 3 is in both, apart.
        ZapisZaznamy(dir.Root() / "lhp/12.02V", {Z("  1", "a", "01 "), Z("  1", "a", "02 "), Z("  3", "a", "01 "),
                                                 Z("  7", "a", "01 ")});
        // The small "v" in the extension is deliberate: this file must be found just like those
        // with a capital one. Number 04 is left out to make a gap.
        ZapisZaznamy(dir.Root() / "lhp/12.03v", {Z("  7", "a", "02 "), Z(" 12", "a", "01 "), Z("  3", "b", "01 ")});
        ZapisZaznamy(dir.Root() / "lhp/12.05V", {Z(" 20", "a", "01 "), Z(" 20", "b", "01 ")});
        dir.Write("lhp/12.xxV", "not a data file\n");
        celek->adresarObecnychDatLHP = dir.Path("lhp");
        // The unit code selects the files by the part of the name before the dot; with 77 in its
        // place none is found.
        celek->GetLHC()->LHC_KOD = 12;
    }
    // The loader hands back the same pointer twice, as its result and through the reference, so
    // just one of them may go into the unique_ptr. A number that is not found gives null in both.
    std::unique_ptr<TOddeleni> PodleCisla(int cislo) {
        TOddeleni* odd = nullptr;
        TOddeleni* vraceny = cteni.NactiOddeleniLHP160(cislo, odd);
        EXPECT_EQ(vraceny, odd);
        return std::unique_ptr<TOddeleni>(odd);
    }
    // Takes over the next compartment in file order, moving the reader on; the caller owns the
    // result.
    std::unique_ptr<TOddeleni> Dalsi() {
        TOddeleni* odd = nullptr;
        cteni.NactiAktualniOddeleniLHP160(odd);
        return std::unique_ptr<TOddeleni>(odd);
    }
};

TEST_F(StaryLHPDriver, TheHeadAndTheFirstCompartmentComeFromTheLowestFile) {
    cteni.NactiZacatekLHP160(seznam);
    TLHC* lhc = celek->GetLHC();
    EXPECT_EQ(lhc->LHC_KOD, 12);
    EXPECT_EQ(lhc->LHC_NAZ, "Ze staré věty :000012  ABCDE");
    EXPECT_EQ(celek->JakBylNacten, "LHP160");
    ASSERT_TRUE(lhc->GetOddeleni());
    EXPECT_EQ(lhc->GetOddeleni()->ODD, 1);
    EXPECT_EQ(Skladba(lhc->GetOddeleni()), Texty{"aa: 1 2"});
    EXPECT_EQ(seznam, (Texty{"  1", "  3", "  7", " 12", " 20"}));
    // A compartment is listed once, under the lowest file that has it: 3 and 7 are also in 03 but
    // point to 02.
    EXPECT_EQ(cteni.SeznamSouboru(), (Texty{"  1=02", "  3=02", "  7=02", " 12=03", " 20=05"}));
    EXPECT_EQ(std::make_pair(cteni.NejnizsiCisloSouboruLHP160(), cteni.NejvyssiCisloSouboruLHP160()), std::make_pair(2, 5));
}

TEST_F(StaryLHPDriver, InSequenceTheFilesFollowOneAnotherToTheEnd) {
    cteni.NactiZacatekLHP160(seznam);
    std::vector<int> cisla;
    std::vector<Texty> skladby;
    // Compartment 1 was consumed by NactiZacatekLHP160, so the sequence begins with 3.
    while (!cteni.JeKonecDat()) {
        auto odd = Dalsi();
        ASSERT_TRUE(odd);
        cisla.push_back(odd->ODD);
        skladby.push_back(Skladba(odd.get()));
        // Stops the loop if the end of data is not reached; five compartments are expected.
        ASSERT_LT(cisla.size(), 10u);
    }
    // After file 03 comes 05; the compartment split over 02 and 03 is one, whole.
    EXPECT_EQ(cisla, (std::vector<int>{3, 7, 12, 3, 20}));
    EXPECT_EQ(skladby[1], Texty{"aa: 1 2"});
    EXPECT_EQ(skladby[4], (Texty{"aa: 1", "ba: 1"}));
    EXPECT_TRUE(cteni.JePosledniSouborLHP160());
    // The programs' directory of the test has no code table of units.
    EXPECT_EQ(ui.Texts(), Texty{"Nebudou načteny položky LHP_OD,LHP_DO,LHC_NAZ z číselníku LHC"});
}

TEST_F(StaryLHPDriver, ByNumberTheFileIsReadAfreshFromItsFirstRow) {
    cteni.NactiZacatekLHP160(seznam);
    // The second round shows that a read by number does not depend on where the one before left
    // the reader, even though compartment 7 ends in file 03.
    for (int i = 0; i < 2; ++i) {
        auto sedm = PodleCisla(7);
        ASSERT_TRUE(sedm);
        EXPECT_EQ(Skladba(sedm.get()), Texty{"aa: 1 2"});
    }
    auto tri = PodleCisla(3);
    ASSERT_TRUE(tri);
    EXPECT_EQ(Skladba(tri.get()), Texty{"aa: 1"});  // its file is 02, where it comes first
    auto dvacet = PodleCisla(20);
    ASSERT_TRUE(dvacet);
    EXPECT_TRUE(cteni.JeKonecDat());
    EXPECT_FALSE(PodleCisla(99));
    EXPECT_FALSE(PodleCisla(0));
}

TEST_F(StaryLHPDriver, AFileChangedAfterTheScanGivesNilAtItsEnd) {
    cteni.NactiZacatekLHP160(seznam);
    // The file is overwritten while the list still places compartment 3 in 02, so the search runs
    // through the one remaining record to the end.
    ZapisZaznamy(dir.Root() / "lhp/12.02V", {Z("  1", "a", "01 ")});
    EXPECT_FALSE(PodleCisla(3));
    EXPECT_TRUE(cteni.Ctecka()->JeKonec());
}

TEST_F(StaryLHPDriver, TheNextFileIsTheNextNumberPresent) {
    cteni.NactiZacatekLHP160(seznam);
    TUnivStareLHP* r = cteni.Ctecka();
    struct Pripad {
        const char* otevreny;
        const char* dalsi;
    };
    // The next name is worked out from JmenoSouboru alone, without opening the file. From 02 it
    // goes to 03, and from 03 over the missing 04 to 05.
    for (const Pripad& p : {Pripad{"12.02V", "12.03V"}, Pripad{"12.03V", "12.05V"}, Pripad{"12.05V", ""},
                            Pripad{"12.xxV", ""}}) {
        r->JmenoSouboru = dir.Path("lhp/") + p.otevreny;
        EXPECT_EQ(cteni.DalsiSouborLHP160(), p.dalsi) << p.otevreny;
    }
}

TEST_F(StaryLHPDriver, EachScanAddsToTheListAndReplacesTheCopyOfTheFileList) {
    seznam = {" 50"};
    cteni.NactiSeznamOddeleniLHP160(seznam);
    cteni.NactiSeznamOddeleniLHP160(seznam);
    // The old entry 50 is kept and the second scan adds no duplicates. The numbers are padded to
    // three characters, so their text order is also their numeric order.
    EXPECT_EQ(seznam, (Texty{"  1", "  3", "  7", " 12", " 20", " 50"}));
    auto* kopie = As<TStringListElement>(celek->FindElementByName("SeznamLHP160_elem"));
    ASSERT_TRUE(kopie);
    EXPECT_EQ(testsupport::Jmena(kopie), cteni.SeznamSouboru());
    int kopii = 0;
    // FindElementByName yields one element even if there were two, so the copies are counted one
    // by one.
    for (int i = 0; i < celek->GetCount(); ++i) kopii += celek->GetElement(i)->GetName() == "SeznamLHP160_elem";
    EXPECT_EQ(kopii, 1);
}

TEST_F(StaryLHPDriver, WithoutFilesTheNumbersAreOutOfRange) {
    celek->GetLHC()->LHC_KOD = 77;
    // With no file matched, the lowest number stays above and the highest below what two digits
    // can hold, so neither can be taken for a file.
    EXPECT_EQ(cteni.NejnizsiCisloSouboruLHP160(), 1000);
    EXPECT_EQ(cteni.NejvyssiCisloSouboruLHP160(), -1);
    EXPECT_FALSE(cteni.JePosledniSouborLHP160());
    EXPECT_FALSE(cteni.JeKonecDat());
}

TEST_F(StaryLHPDriver, AChosenDirectoryIsReadEndToEnd) {
    auto vybrany = std::make_unique<TLesniCelek>();
    vybrany->VyberZdrojDat(false, dir.Path("lhp"), false, false);
    ASSERT_EQ(vybrany->GetZdrojDat(), 0);
    Texty oddeleni;
    // A reader of its own for the chosen unit, whose code the test does not set; the files in the
    // directory have to supply it.
    TCteniLHP160 c(*vybrany);
    c.NactiZacatekLHP160(oddeleni);
    EXPECT_EQ(vybrany->GetLHC()->GetOddeleni()->ODD, 1);
    EXPECT_EQ(oddeleni.size(), 5u);
    TOddeleni* odd = nullptr;
    std::unique_ptr<TOddeleni> dvanact(c.NactiOddeleniLHP160(12, odd));
    ASSERT_TRUE(dvanact);
    EXPECT_EQ(Skladba(dvanact.get()), Texty{"aa: 1"});
}

// The map-block table of the block "BLOK" under the map directory "MAPY": compartment 7's
// sub-compartment "a" joins its groups 1 and 2.
void BlokSeSpojenim(const ScratchDir& dir) {
    // The row leaves DILEC blank and carries the letter "a" in POROST. SKUPINA names the groups to
    // join, separated by a slash.
    paradox::WriteDbf(dir.Mkdir("MAPY/BLOK/det.blk") + "/p0110.dbf",
                      {{"ODDELENI", 'N', 4, 0}, {"DILEC", 'C', 5, 0}, {"POROST", 'C', 5, 0}, {"SKUPINA", 'C', 30, 0}},
                      {{paradox::Value{int64_t{7}}, paradox::Value{std::string()}, paradox::Value{std::string("a")},
                        paradox::Value{std::string("1/2")}}});
}

TEST_F(StaryLHPDriver, WithADirectoryItemTheMapBlockJoinsTheGroupsOfTheCompartment) {
    BlokSeSpojenim(dir);
    // Without an item the map directory alone joins nothing.
    celek->SetAdresarMapy(dir.Path("MAPY"));
    cteni.NactiZacatekLHP160(seznam);
    // The temporary owner lives until the end of the whole expression, so Skladba can still read
    // the compartment.
    EXPECT_EQ(Skladba(PodleCisla(7).get()), Texty{"aa: 1 2"});

    TpolozkaSeznamuCelku polozka;
    polozka.AdresarPomDat_SC = dir.Mkdir("pom");
    polozka.AdresarMapy_SC = dir.Path("MAPY");
    celek->SetPolozkaSeznamu(&polozka);
    // The joined group is one group named "2/1", although the table row says "1/2".
    const Texty spojene{"aa: 2/1"};
    EXPECT_EQ(Skladba(PodleCisla(7).get()), spojene);
    // In sequence too; compartments of no block stay as they are.
    cteni.NactiZacatekLHP160(seznam);
    EXPECT_EQ(Skladba(celek->GetLHC()->GetOddeleni()), Texty{"aa: 1 2"});
    // Compartment 3 is read just to move on; the next call gives 7, the one in the block.
    auto tri = Dalsi();
    EXPECT_EQ(Skladba(Dalsi().get()), spojene);
    // polozka is local to the test and celek outlives it, so the pointer has to be cleared before
    // the test returns.
    celek->SetPolozkaSeznamu(nullptr);
}

// The whole road of a program: the source chosen, the head and the first compartment, the
// list, then compartments by number; a second refresh lists the same.
TEST_F(StaryLHPDriver, ThroughTheDispatchTheChosenDirectoryIsListedAndReadByNumber) {
    auto vybrany = std::make_unique<TLesniCelek>();
    vybrany->VyberZdrojDat(false, dir.Path("lhp"), false, false);
    ASSERT_EQ(vybrany->GetZdrojDat(), 0);
    const Texty oddeleni{"  1", "  3", "  7", " 12", " 20"};
    for (int kolo = 0; kolo < 2; ++kolo) {
        SCOPED_TRACE(kolo);
        vybrany->ObnovANactiVse();
        ASSERT_NE(vybrany->GetLHC()->GetOddeleni(), nullptr);
        EXPECT_EQ(vybrany->GetLHC()->GetOddeleni()->ODD, 1);
        EXPECT_EQ(vybrany->GetLHC()->LHC_KOD, 12);
        ASSERT_NE(vybrany->SeznamOddeleni(), nullptr);
        // The list is compared in both rounds: a refresh that added to the old rows would show ten
        // of them in the second.
        EXPECT_EQ(vybrany->SeznamOddeleni()->Radky, oddeleni);
    }
    // The order jumps from file 03 back to 02 and on to 05, so each read has to find its own file.
    for (const auto& [cislo, skladba] : std::vector<std::pair<int, Texty>>{
                 {12, Texty{"aa: 1"}}, {7, Texty{"aa: 1 2"}}, {20, Texty{"aa: 1", "ba: 1"}}}) {
        std::unique_ptr<TOddeleni> odd(vybrany->NactiOddeleni(cislo));
        ASSERT_TRUE(odd) << cislo;
        EXPECT_EQ(odd->ODD, cislo);
        EXPECT_EQ(Skladba(odd.get()), skladba);
    }
    EXPECT_EQ(vybrany->NactiOddeleni(99), nullptr);
    EXPECT_TRUE(vybrany->JeKonecDat());
}

}  // namespace
