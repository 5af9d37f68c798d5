// A forest unit read from a directory of the forest data standard, through the root's dispatch.
#include "data_sources/standard_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "code_tables/code_list_container.h"
#include "code_tables/ownerships.h"
#include "data_sources/compartment_walk.h"
#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/source_choice.h"
#include "data_sources/source_list.h"
#include "data_sources/standard_files.h"
#include "data_sources/startup.h"
#include "data_sources/tests/progress_fixture.h"
#include "data_sources/tests/scratch_dir.h"
#include "data_sources/tests/standard_fixture.h"
#include "data_sources/unit_list.h"
#include "data_sources/whole_unit.h"
#include "forest_model/areal_elements.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "platform/rtl/convert.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

using namespace standard_test;
using Strs = std::vector<std::string>;

namespace {

// What one progress window was told. It stays in the fixture's list after the window is gone, and
// -1 means the call never came.
struct TOkno {
    std::string titulek;
    int maximum = -1;
    std::vector<int> pozice;
    int left = -1, top = -1;
};

// Writes to the last record of the list, so it fits windows that follow one another: a window
// opened while another is alive would receive the older one's calls too. The list must outlive the
// window.
class TZaznamOkna : public TOknoPrubehu {
public:
    // The record is made on construction, so an empty list proves that no window was created, not
    // merely that none was shown.
    explicit TZaznamOkna(std::vector<TOkno>& okna) : okna_(okna) { okna_.emplace_back(); }
    void Zobraz(const std::string& titulek, int maximum) override {
        okna_.back().titulek = titulek;
        okna_.back().maximum = maximum;
    }
    void NastavPrubeh(int pozice) override { okna_.back().pozice.push_back(pozice); }
    void Umisti(int left, int top) override {
        okna_.back().left = left;
        okna_.back().top = top;
    }

private:
    std::vector<TOkno>& okna_;
};

// Compartments 1 (two species, unstocked and other land), 2, 3 (unstocked land only),
// 4 (other land only) and 5.
const Radky kPP{{"1", "a", "1", "1", "0", "SM", "60"},
                {"1", "a", "1", "1", "0", "BK", "40"},
                {"2", "b", "3", "1", "0", "DB", "100"},
                {"5", "a", "1", "2", "0", "BO", "100"}};
// Matched to the rows of kPP by position: the first row is compartment 1, part a, stand 1, group
// 1, storey 0, species SM with 60.
const Strs kSloupcePP{"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "ZAST"};

// Tests work on celek, a unit of kind 4 that reads the scratch directory STD. A test writes its
// files first and then starts the reading; prubeh and okna record what was reported meanwhile.
struct StandardDriver : ::testing::Test {
    ScratchDir d;
    ui::ScriptedServices sluzby;
    TZaznamPrubehu prubeh;
    std::vector<TOkno> okna;
    std::unique_ptr<TLesniCelek> celek;

    void SetUp() override {
        // The start reads the volume-table lists of the programs' directory.
        d.Write("prog/ObjULT/ULT_Dreviny.txt", "");
        d.Write("prog/ObjULT/HT_VV.txt", "");
        StartCommonLibrary();
        // The factory is shared by the whole program and the lambda holds this fixture, so
        // TearDown has to empty it.
        OknoPrubehu() = [this] { return std::make_unique<TZaznamOkna>(okna); };
        celek = NovyCelek(4);
    }
    void TearDown() override {
        // The unit goes first, while the hooks and recorders it may use still exist. After that
        // the window factory and the loaders of kinds 3, 4 and 8 are cleared, so the next test
        // starts without them.
        celek.reset();
        OknoPrubehu() = {};
        for (std::uint8_t druh : {3, 4, 8}) ZavadecZdroje(druh) = {};
    }
    std::unique_ptr<TLesniCelek> NovyCelek(std::uint8_t druh, const std::string& adresar = "STD") {
        auto c = std::make_unique<TLesniCelek>();
        c->ZdrojDat = druh;
        // The directory need not exist; a test can leave it out on purpose.
        c->AdresarStandardu = d.Path(adresar);
        // The unit keeps a plain pointer to the fixture's recorder and so must not outlive the
        // fixture.
        c->Prubeh = &prubeh;
        return c;
    }
    // The newer form: JP.FST has POR, LHC.FST gives the head.
    void Adresar98(const std::string& adr = "STD", Radky pp = kPP) {
        // No file names all the compartments: PP has 1, 2 and 5, BZL has 1 and 3, JP has 1 and 4.
        // Only the three together give 1 to 5, which is what the listing tests rely on.
        d.Write(adr + "/PP.FST", DataFst(kSloupcePP, pp));
        d.Write(adr + "/BZL.FST", DataFst({"ODD", "DIL", "POR", "BZL", "BZL_P"}, {{"1", "a", "1", "1", "0,5"}, {"3", "a", "1", "2", "1"}}));
        d.Write(adr + "/JP.FST", DataFst({"ODD", "DIL", "POR", "JP", "JP_P"}, {{"1", "a", "1", "1", "0,2"}, {"4", "", "", "7", "3"}}));
        d.Write(adr + "/LHC.FST", DataFst({"LHC_KOD", "LHC_NAZ", "LHP_OD"}, {{"512301", "Žďárský", "2021"}}));
    }
    TLHC* lhc() { return celek->GetLHC(); }
    // A unit without a list gives "nil", which keeps it apart from a list that exists and is
    // empty.
    Strs Seznam() { return celek->SeznamOddeleni() ? celek->SeznamOddeleni()->Radky : Strs{"nil"}; }
    // The compartment by number through the dispatch; the caller's.
    std::unique_ptr<TOddeleni> Oddeleni(std::int32_t cislo) { return std::unique_ptr<TOddeleni>(celek->NactiOddeleni(cislo)); }
    // Counts in the order species, unstocked land, other land. Species hang four levels below the
    // part's stands, while the two kinds of land hang directly on the stand. Compartment 1 of kPP
    // gives 2, 1, 1.
    std::vector<std::size_t> Pocty(TOddeleni& o) {
        std::size_t dreviny = 0, bezlesi = 0, jine = 0;
        for (int i = 0; i < o.DilecMN()->GetCount(); ++i) {
            auto* dil = As<TDilec>(o.DilecMN()->GetElement(i));
            for (int j = 0; j < dil->GetPorostMN()->GetCount(); ++j) {
                auto* por = As<TPorost>(dil->GetPorostMN()->GetElement(j));
                bezlesi += por->GetBezlesiMN()->GetCount();
                jine += por->GetJinyPozemekMN()->GetCount();
                for (int k = 0; k < por->GetPorostniSkupinaMN()->GetCount(); ++k) {
                    auto* psk = As<TPorostniSkupina>(por->GetPorostniSkupinaMN()->GetElement(k));
                    for (int e = 0; e < psk->GetEtazMN()->GetCount(); ++e)
                        dreviny += As<TEtaz>(psk->GetEtazMN()->GetElement(e))->GetDrevinaMN()->GetCount();
                }
            }
        }
        return {dreviny, bezlesi, jine};
    }
};

TEST_F(StandardDriver, AMissingDirectoryIsShownAndNothingIsRead) {
    celek->ObnovANactiVse();
    EXPECT_EQ(sluzby.Texts(), Strs{"Adresář ISkarn \"" + d.Path("STD") + "\" neexistuje."});
    // The list is there but empty; a missing one would read "nil".
    EXPECT_EQ(Seznam(), Strs{});
    EXPECT_EQ(celek->SouboryStandardu(), nullptr);
    EXPECT_TRUE(celek->JeKonecDat());
    EXPECT_EQ(Oddeleni(1), nullptr);
}

TEST_F(StandardDriver, TheDirectoryIsAskedForWhenTheChoiceIsLeftToTheUser) {
    Adresar98();
    // The finder is replaced for this one call and put back straight after, since the lambda
    // refers to this test's scratch directory.
    auto predchozi = NastavVyhledavacAdresare([&](const TDotazNaAdresar&) { return d.Path("STD"); });
    // This exact text in place of a path makes the unit ask for the directory; the answer then
    // replaces it.
    celek->AdresarStandardu = "Vyber si sam.";
    celek->NactiLHC();
    NastavVyhledavacAdresare(predchozi);
    EXPECT_EQ(celek->AdresarStandardu, d.Path("STD"));
    EXPECT_EQ(Seznam(), (Strs{"  1", "  2", "  3", "  4", "  5"}));
}

TEST_F(StandardDriver, ListsEveryCompartmentOfTheThreeFilesWithItsFirstRow) {
    Adresar98();
    celek->NactiLHC();
    EXPECT_EQ(Seznam(), (Strs{"  1", "  2", "  3", "  4", "  5"}));
    ASSERT_TRUE(celek->SeznamPP && celek->SeznamBZL && celek->SeznamJP);
    // Four rows give three entries, because the two species of compartment 1 share the entry of
    // its first row. The key is the number padded to three places, then "=" and the row's offset.
    ASSERT_EQ(celek->SeznamPP->Radky.size(), 3u);
    EXPECT_EQ(celek->SeznamPP->Radky[0].substr(0, 4), "  1=");
    EXPECT_EQ(celek->SeznamPP->Radky[2].substr(0, 4), "  5=");
    EXPECT_EQ(celek->SeznamJP->Radky.size(), 2u);
    // The offsets are where the rows start.
    TPrenasecZeStandarduData pp(d.Path("STD/PP.FST"));
    // Compartment 2 starts on the third row of the file, after the two of compartment 1, so three
    // reads leave SeekRadku at its start.
    pp.NactiDalsiRadek();
    pp.NactiDalsiRadek();
    pp.NactiDalsiRadek();
    EXPECT_EQ(celek->SeznamPP->Radky[1], "  2=" + rtl::IntToStr(pp.SeekRadku));
    ASSERT_FALSE(okna.empty());
    EXPECT_EQ(okna.front().titulek, "Načítám seznam oddělení v ISKARN");
    // The window's range is the number of rows in PP.FST.
    EXPECT_EQ(okna.front().maximum, 4);
}

TEST_F(StandardDriver, TheListingMovesItsWindowEveryFiftyRows) {
    Radky pp;
    // Rows 0 to 59 belong to compartment 1 and the rest to compartment 2.
    for (int i = 0; i < 120; ++i) pp.push_back({i < 60 ? "1" : "2", "a", "1", "1", "0", "SM", "10"});
    Adresar98("STD", pp);
    celek->VytvorSeznamyOddeleniIS();  // nothing without open files
    EXPECT_TRUE(okna.empty());
    // The listing does nothing while the files are closed, so a failed opening must end the test
    // here.
    ASSERT_TRUE(celek->OtevriStandardIS98());
    celek->VytvorSeznamyOddeleniIS();
    ASSERT_EQ(okna.size(), 1u);
    EXPECT_EQ(okna[0].maximum, 120);
    // Of 120 rows only the 50th and the 100th move the window; the last twenty do not reach
    // another step.
    EXPECT_EQ(okna[0].pozice, (std::vector<int>{50, 100}));
}

TEST_F(StandardDriver, ACompartmentTakesItsRowsFromPPThenBZLThenJP) {
    Adresar98();
    celek->ObnovANactiVse();
    TOddeleni* prvni = lhc()->GetOddeleni();
    ASSERT_NE(prvni, nullptr);
    EXPECT_EQ(prvni->ODD, 1);
    EXPECT_EQ(Pocty(*prvni), (std::vector<std::size_t>{2, 1, 1}));
    // The first pass has already logged compartment 1, so the log is emptied to hold the second
    // reading alone.
    prubeh.radky.clear();
    auto jedna = Oddeleni(1);
    ASSERT_NE(jedna, nullptr);
    Strs poradi;
    // Other messages may stand between these, so only the lines about rows being set are compared,
    // in their order.
    for (const auto& t : prubeh.radky)
        if (t.rfind("Z IS karn nastavuju", 0) == 0) poradi.push_back(t);
    EXPECT_EQ(poradi, (Strs{"Z IS karn nastavuju PP \"1,a,1,1,0,SM\"", "Z IS karn nastavuju PP \"1,a,1,1,0,BK\"",
                            "Z IS karn nastavuju BZL\"1,a,1,Bezlesi \"1\"", "Z IS karn nastavuju JINY POZ \"1,a,1,JINY \"1\""}));
    ASSERT_FALSE(okna.empty());
    EXPECT_EQ(okna.back().titulek, "Načítám  z ZUZOVO98 oddělení 1");
    EXPECT_EQ(okna.back().maximum, 1000);
    EXPECT_EQ(okna.back().left, 200);
    EXPECT_EQ(okna.back().top, 200);
    // The unit holds what it held.
    EXPECT_EQ(lhc()->GetOddeleniMN()->GetCount(), 1);
    EXPECT_EQ(lhc()->GetOddeleni(), prvni);
}

TEST_F(StandardDriver, CompartmentsAreReadByNumberInAnyOrder) {
    Adresar98();
    celek->ObnovANactiVse();
    TOddeleni* drzene = lhc()->GetOddeleni();
    struct Pripad {
        std::int32_t cislo;
        std::vector<std::size_t> pocty;  // species, unstocked, other land
    };
    // The order 5, 2, 4, 3, 1 jumps back and forth in the files, so a reader that only went
    // forward would miss rows. Compartments 3 and 4 have no row in PP.FST at all.
    for (const Pripad& p : {Pripad{5, {1, 0, 0}}, Pripad{2, {1, 0, 0}}, Pripad{4, {0, 0, 1}}, Pripad{3, {0, 1, 0}},
                            Pripad{1, {2, 1, 1}}}) {
        auto o = Oddeleni(p.cislo);
        ASSERT_NE(o, nullptr) << p.cislo;
        EXPECT_EQ(o->ODD, p.cislo);
        EXPECT_EQ(Pocty(*o), p.pocty) << p.cislo;
        EXPECT_EQ(lhc()->GetOddeleni(), drzene) << p.cislo;
        EXPECT_EQ(lhc()->GetOddeleniMN()->GetCount(), 1);
    }
    // Other land of a stand without designation.
    auto ctyri = Oddeleni(4);
    // The row of compartment 4 has empty DIL and POR, and an empty part is stored as "-".
    EXPECT_EQ(ctyri->Dilec()->DIL, "-");
    // A number in none of the lists gives null and leaves the held compartment alone.
    EXPECT_EQ(Oddeleni(7), nullptr);
    EXPECT_EQ(lhc()->GetOddeleni(), drzene);
}

TEST_F(StandardDriver, TheNewerFormFillsOnlyEmptyCodeListsAndSetsTheHeadAgain) {
    Adresar98();
    d.Write("STD/Cis_054.FST", CiselnikFst("OLH", {"KOD", "POPIS"}, {{"1", "a"}, {"2", "b"}}));
    d.Write("STD/Cis_055.FST", CiselnikFst("KU", {"KOD", "POPIS"}, {{"612345", "Čtvrť"}}));
    d.Write("STD/Maj.FST", DataFst({"MAJ_KOD", "MAJ_NAZ"}, {{"7", "Obec"}}));
    TCiselQuira* cq = celek->CiselQuira();
    // Put in before the reading: this list is then not empty, so the two rows of Cis_054.FST are
    // passed over and the count stays 1. The other two lists start empty and take their single
    // row.
    cq->GetOLHMN()->SetNovyPrvekVzdy("stary");
    celek->ObnovANactiVse();
    EXPECT_EQ(cq->GetOLHMN()->GetCount(), 1);
    EXPECT_EQ(cq->GetKatastryMN()->GetCount(), 1);
    EXPECT_EQ(cq->GetmajetkyMN()->GetCount(), 1);
    EXPECT_EQ(lhc()->LHC_KOD, 512301);
    EXPECT_EQ(lhc()->LHC_NAZ, "Žďárský");
    EXPECT_EQ(lhc()->PUVOD_DAT, "IS 98");
    // Changed by hand to show that reading any compartment sets the head from LHC.FST again.
    lhc()->LHC_NAZ = "jiný";
    Oddeleni(2);
    EXPECT_EQ(lhc()->LHC_NAZ, "Žďárský");
}

TEST_F(StandardDriver, TheOlderFormReadsItsHeadFromTheStandRows) {
    // There is no LHC.FST here; the unit's code and name are columns of the stand rows themselves.
    d.Write("STD/PP.FST", DataFst({"LHC_KOD", "LHC_NAZ", "ODD", "POR", "DR_ZKR"}, {{"77", "Ořechová", "3", "1", "SM"}}));
    d.Write("STD/JP.FST", DataFst({"ODD", "JP", "MAJ_KOD"}, {{"3", "1", "12"}}));
    // Kind 3 is the older form; the fixture's own unit is of kind 4 and is replaced before
    // anything is read.
    celek = NovyCelek(3);
    celek->ObnovANactiVse();
    EXPECT_EQ(lhc()->LHC_KOD, 77);
    EXPECT_EQ(lhc()->LHC_NAZ, "Ořechová");
    EXPECT_EQ(lhc()->PUVOD_DAT, "IS 97");
    ASSERT_NE(lhc()->GetOddeleni(), nullptr);
    // One species from PP.FST, nothing unstocked because BZL.FST is absent, and one other land
    // whose file has no POR column.
    EXPECT_EQ(Pocty(*lhc()->GetOddeleni()), (std::vector<std::size_t>{1, 0, 1}));
}

// The walk goes on from the compartment the head read: a file that lacks the first compartment
// still gives its rows of the later ones.
TEST_F(StandardDriver, TheWalkReadsEveryCompartmentWithAllItsRows) {
    // Compartment 1 is missing from BZL.FST and JP.FST, compartment 2 needs rows from two files,
    // and number 4 is in none, so the walk has to pass from 3 to 5.
    d.Write("STD/PP.FST", DataFst(kSloupcePP, {{"1", "a", "1", "1", "0", "SM", "100"}, {"2", "a", "1", "1", "0", "BK", "100"}}));
    d.Write("STD/BZL.FST", DataFst({"ODD", "DIL", "POR", "BZL"}, {{"2", "a", "1", "1"}}));
    d.Write("STD/JP.FST", DataFst({"ODD", "DIL", "POR", "JP"}, {{"3", "a", "1", "1"}, {"5", "a", "1", "1"}}));
    celek->ObnovANactiVse();
    EXPECT_TRUE(celek->MaCteniDalsihoOddeleni());
    std::vector<std::pair<std::int32_t, std::vector<std::size_t>>> videne;
    // Numbers and counts are noted during the visit instead of keeping the compartment itself.
    ProjdiOddeleniTax(*celek, [&](TOddeleni& o) { videne.emplace_back(o.ODD, Pocty(o)); });
    const std::vector<std::pair<std::int32_t, std::vector<std::size_t>>> ocekavane{
            {1, {1, 0, 0}}, {2, {1, 1, 0}}, {3, {0, 0, 1}}, {5, {0, 0, 1}}};
    EXPECT_EQ(videne, ocekavane);
    EXPECT_TRUE(celek->JeKonecDat());
}

TEST_F(StandardDriver, ASecondPassListsTheSameCompartments) {
    Adresar98();
    celek->ObnovANactiVse();
    const Strs prvni = Seznam();
    celek->ObnovANactiVse();
    EXPECT_EQ(Seznam(), prvni);
    EXPECT_EQ(lhc()->GetOddeleni()->ODD, 1);
    EXPECT_EQ(okna.front().titulek, "Načítám seznam oddělení v ISKARN");
}

TEST_F(StandardDriver, TheListsAreStoredWithADirectoryItemAndReadBack) {
    Adresar98();
    const std::string pom = d.Mkdir("POM");
    TEntity drzitel;
    auto* polozka = new TpolozkaSeznamuCelku();
    drzitel.SetNextElement(polozka);
    // With this directory set on the unit's item, the reading leaves its four lists there for a
    // later unit.
    polozka->AdresarPomDat_SC = pom;
    celek->SetPolozkaSeznamu(polozka);
    celek->ObnovANactiVse();
    for (const char* f : {"OddSezn.QRM", "PPFST.QRM", "BZLFST.QRM", "JPFST.QRM"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(pom) / f)) << f;
    const Strs seznam = Seznam();
    const Strs pp = celek->SeznamPP->Radky;

    auto druhy = NovyCelek(4);
    druhy->SetPolozkaSeznamu(polozka);
    // Emptied so that the loop below sees the second unit's windows only. No window with the
    // listing title means that the lists came from the stored files.
    okna.clear();
    druhy->ObnovANactiVse();
    for (const auto& o : okna) EXPECT_NE(o.titulek, "Načítám seznam oddělení v ISKARN");
    EXPECT_EQ(druhy->SeznamOddeleni()->Radky, seznam);
    EXPECT_EQ(druhy->SeznamPP->Radky, pp);
    // Compartment 3 has a row in BZL.FST alone, so finding it shows that the offsets read back
    // still point at the right row.
    std::unique_ptr<TOddeleni> tri(druhy->NactiOddeleni(3));
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(Pocty(*tri), (std::vector<std::size_t>{0, 1, 0}));
}

// A row that fails stops the compartment; the unit keeps what it held and nothing leaks.
TEST_F(StandardDriver, AFailingRowReachesTheCallerAndTheUnitKeepsItsCompartment) {
    // The value "1x" is no number, but it stands in compartment 2. The first pass reads
    // compartment 1 only and succeeds.
    d.Write("STD/PP.FST", DataFst({"ODD", "ETAZ", "VEK"}, {{"1", "0", "40"}, {"2", "0", "1x"}}));
    celek->ObnovANactiVse();
    TOddeleni* drzene = lhc()->GetOddeleni();
    ASSERT_NE(drzene, nullptr);
    EXPECT_THROW(celek->NactiOddeleni(2), rtl::EConvertError);
    EXPECT_EQ(lhc()->GetOddeleni(), drzene);
    EXPECT_EQ(lhc()->GetOddeleniMN()->GetCount(), 1);
}

// ---- the whole road ------------------------------------------------------------------------------

TEST_F(StandardDriver, BothFormsAreRecognisedAndReadWhole) {
    Adresar98("IS98");
    d.Write("IS98/KATALOG.FST", "2000\r\n");
    // The numbers 9 and 12 come from PP.FST and 3 from JP.FST. The list is ordered across the
    // files, and the padding to three places lets " 12" follow "  9".
    d.Write("IS97/PP.FST", DataFst({"LHC_KOD", "LHC_NAZ", "ODD", "POR", "DR_ZKR"},
                                   {{"77", "Čtvrť", "9", "1", "SM"}, {"77", "Čtvrť", "12", "1", "BK"}}));
    d.Write("IS97/JP.FST", DataFst({"ODD", "JP"}, {{"3", "1"}}));
    struct Pripad {
        const char* adresar;
        std::uint8_t druh;
        const char* nazev;
        Strs seznam;
    };
    for (const Pripad& p : {Pripad{"IS98", 8, "Žďárský", {"  1", "  2", "  3", "  4", "  5"}},
                            Pripad{"IS97", 3, "Čtvrť", {"  3", "  9", " 12"}}}) {
        // Only the path is given; the kind is found from the files of the directory, 8 for the one
        // with KATALOG.FST and 3 for the one without.
        TCelyCelek cely(d.Path(p.adresar));
        EXPECT_EQ(cely.Celek().GetZdrojDat(), p.druh) << p.adresar;
        EXPECT_EQ(cely.Celek().GetLHC()->LHC_NAZ, p.nazev);
        EXPECT_EQ(cely.Seznam(), p.seznam);
        // The walk must visit as many compartments as the list names.
        EXPECT_EQ(cely.Pocty().oddeleni, static_cast<int>(p.seznam.size()));
    }
    TCelyCelek cely(d.Path("IS98"));
    const TPoctyCelku pocty = cely.Pocty();
    // The sums over all compartments equal the rows of the files: four in PP.FST, two in BZL.FST
    // and two in JP.FST.
    EXPECT_EQ(pocty.dreviny, 4);
    EXPECT_EQ(pocty.bezlesi, 2);
    EXPECT_EQ(pocty.jinePozemky, 2);
}

TEST_F(StandardDriver, Lhc2qrmWritesTheFixtureWhole) {
    // The tool is looked for beside the directory of the test outputs; a build without it skips
    // the test instead of failing it.
    const std::filesystem::path nastroj = std::filesystem::path(QUIRA_TEST_OUTPUT_DIR).parent_path() / "lhc2qrm";
    if (!std::filesystem::exists(nastroj)) GTEST_SKIP() << "lhc2qrm is not built";
    Adresar98("IS98");
    d.Write("IS98/KATALOG.FST", "1998\r\n");
    const std::string vystup = d.Path("out.txt");
    // Paths are quoted for the shell, and the error output goes into the same file, so a failed
    // run explains itself.
    const std::string prikaz = nastroj.string() + " --program-dir '" + d.Prog() + "' '" + d.Path("IS98") + "' '" +
                               d.Path("unit.qrm") + "' > '" + vystup + "' 2>&1";
    const int rc = std::system(prikaz.c_str());
    std::ifstream f(vystup);
    // Read before the return code is checked, because the text is the message of that check.
    const std::string text((std::istreambuf_iterator<char>(f)), {});
    ASSERT_EQ(rc, 0) << text;
    EXPECT_TRUE(std::filesystem::exists(d.Path("unit.qrm")));
    // The line end belongs to the search: without it "compartments 5" would also match 50.
    EXPECT_NE(text.find("compartments 5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("species 4\n"), std::string::npos) << text;
    EXPECT_NE(text.find("unstocked land 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("other land 2\n"), std::string::npos) << text;
}

}  // namespace
