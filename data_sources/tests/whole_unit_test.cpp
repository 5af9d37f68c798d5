// A whole unit read from its data directory and kept in one model file.
#include "data_sources/whole_unit.h"

#include <algorithm>
#include <gtest/gtest.h>

#include "data_sources/forest_unit.h"
#include "data_sources/startup.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/source_choice.h"
#include "data_sources/tests/ovr98_fixture.h"
#include "forest_model/forest_classes.h"
#include "forest_model/run_state.h"
#include "forest_model/element_files.h"
#include "forest_model/lhc.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "platform/rtl/convert.h"
#include "test_support/bytes.h"
#include "test_support/forest_unit.h"

using ovr98_test::TAdresareOvr98;
using ovr98_test::TRadek;

namespace {

db::Value C(double v) { return db::Value(v); }

// Newer taxation tables of compartments 12, 7 and 3, read by stand-in loaders in the kind-2
// seam: each compartment gets one sub-compartment "a" with a stand "1" of two stand groups.
struct WholeUnit : ::testing::Test {
    ui::ScriptedServices ui;
    TAdresareOvr98 adr;
    void SetUp() override {
        RegisterCommonClasses();
        ObnovStavModelu();
        // This flag outlives a test, so it is cleared both here and in TearDown; otherwise the
        // source chosen by one test would carry over into the next.
        ZdrojUzVybran = false;
        adr.Ciselniky();
        // The compartments are entered as 12, 7, 3 on purpose: a unit that kept the order of the
        // table instead of sorting would fail the checks for 3, 7, 12.
        adr.Radky(adr.Data("ODDELENI.DB"), {{{"ID", C(1)}, {"ODD", C(12)}}, {{"ID", C(2)}, {"ODD", C(7)}},
                                            {{"ID", C(3)}, {"ODD", C(3)}}});
        adr.Radky(adr.Data("LHC.DB"), {{{"ID", C(1)}, {"LHC_KOD", C(512301)}}});
        ZavadecVym98().NactiPolozkyLHC_db98 = [](TLesniCelek& celek, TOvr98&) { celek.GetLHC()->LHC_NAZ = "Ořechová"; };
        // Captures the fixture, so a test can change chybejici between two loads without setting
        // the loader again. The number may come padded, as in "  7", hence the Trim before each
        // conversion.
        ZavadecVym98().NactiOddeleniPodleCisla_db98 = [this](const std::string& cislo, TOvr98&, bool) -> TOddeleni* {
            if (rtl::StrToInt(rtl::Trim(cislo)) == chybejici) return nullptr;
            auto* oddeleni = new TOddeleniMoje();
            oddeleni->SetODD(rtl::StrToInt(rtl::Trim(cislo)));
            oddeleni->DilecMN()->SetNovyPrvek("a");
            TDilec* dilec = oddeleni->DilecMN()->GetDilec();
            dilec->SetDIL("a");
            // One stand with group 1 holding layers 1 and 2 and group 2 holding layer 1, so each
            // compartment adds two groups and three layers to the counts.
            testsupport::PostavPorosty(*dilec, {{"1:1,2", "2:1"}});
            return oddeleni;
        };
    }
    void TearDown() override {
        // The loaders live outside the fixture and one of them holds its address, so they must be
        // dropped before the fixture goes.
        ZavadecVym98() = {};
        ZdrojUzVybran = false;
        ObnovStavModelu();
    }
    std::string Zdroj() const { return adr.Data().parent_path().string(); }
    std::string Soubor(const std::string& jmeno) const { return (adr.koren / jmeno).string(); }
    // Number of the compartment the loader reports as unreadable by returning null; -1 matches
    // none of them.
    int chybejici = -1;
};

TEST_F(WholeUnit, TheRootHoldsTheHeadAndEveryCompartmentInListOrder) {
    TCelyCelek celek(Zdroj());
    EXPECT_EQ(celek.Seznam(), (std::vector<std::string>{"  3", "  7", " 12"}));
    EXPECT_EQ(celek.Celek().GetLHC()->LHC_NAZ, "Ořechová");
    TOwnerEntity& koren = celek.Koren();
    ASSERT_EQ(koren.GetCount(), 4);
    EXPECT_EQ(koren.GetElement(0), celek.Celek().GetLHC());
    std::vector<int> cisla;
    // Element 0 is the head, so the compartments start at index 1.
    for (int i = 1; i < koren.GetCount(); ++i) cisla.push_back(As<TOddeleni>(koren.GetElement(i))->ODD);
    EXPECT_EQ(cisla, (std::vector<int>{3, 7, 12}));
    // Which stands and species hold the sets a count reads: counting makes none of them.
    auto sady = [&] {
        // Gathered only through getters that may answer null, so that taking this snapshot does
        // not itself create the sets it looks for.
        std::vector<bool> jsou;
        for (int i = 1; i < koren.GetCount(); ++i)
            for (TElement* d : As<TOddeleni>(koren.GetElement(i))->DilecMN()->Prvky<TElement>())
                for (TPorost* por : As<TDilec>(d)->GetPorostMN()->Prvky<TPorost>()) {
                    jsou.insert(jsou.end(), {por->BezlesiMNKdyzJe() != nullptr, por->JinyPozemekMNKdyzJe() != nullptr,
                                             por->OstatniMNKdyzJe() != nullptr});
                    for (TPorostniSkupina* s : por->GetPorostniSkupinaMN()->Prvky<TPorostniSkupina>())
                        for (TEtaz* e : s->GetEtazMN()->Prvky<TEtaz>())
                            for (TDrevina* dr : e->GetDrevinaMN()->Prvky<TDrevina>())
                                jsou.push_back(dr->PoskozeniMNKdyzJe() != nullptr);
                }
        return jsou;
    };
    const std::vector<bool> predtim = sady();
    const TPoctyCelku p = celek.Pocty();
    EXPECT_EQ(sady(), predtim);
    // At least one set has to be absent beforehand; if all were present, equal snapshots could not
    // show that counting creates nothing.
    EXPECT_NE(std::count(predtim.begin(), predtim.end(), false), 0);
    EXPECT_EQ(p.oddeleni, 3);
    EXPECT_EQ(p.dilce, 3);
    EXPECT_EQ(p.porosty, 3);
    // Three compartments with two groups and three layers each give 6 groups here and 9 layers
    // below.
    EXPECT_EQ(p.skupiny, 6);
    EXPECT_EQ(p.etaze, 9);
    std::vector<std::string> faze;
    for (const auto& f : celek.Faze()) faze.push_back(f.nazev);
    EXPECT_EQ(faze, (std::vector<std::string>{"VyberZdrojDat", "NactiLHC", "SeznamOddeleni", "NactiOddeleni"}));
    EXPECT_GT(SpickaPametiKB(), 0);
}

TEST_F(WholeUnit, TheModelFileReadsBackAndASecondRunWritesTheSameBytes) {
    {
        // The inner scope destroys this unit before the second is built, so the second run has to
        // read everything again from the directory.
        TCelyCelek celek(Zdroj());
        celek.Uloz(Soubor("a.qrm"));
        EXPECT_EQ(celek.Faze().back().nazev, "TSave");
    }
    TCelyCelek znovu(Zdroj());
    znovu.Uloz(Soubor("b.qrm"));
    EXPECT_EQ(testsupport::ReadBytes(Soubor("a.qrm")), testsupport::ReadBytes(Soubor("b.qrm")));
    std::unique_ptr<TElement> nacteny(NactiPrvekZeSouboru(Soubor("a.qrm"), true));
    auto* koren = As<TEntity>(nacteny.get());
    ASSERT_NE(koren, nullptr);
    ASSERT_EQ(koren->GetCount(), 4);
    // With the head at index 0, index 3 is the third compartment of the sorted list 3, 7, 12.
    EXPECT_EQ(As<TOddeleni>(koren->GetElement(3))->ODD, 12);
    // A finished save must not leave its partial file beside the model file.
    EXPECT_FALSE(std::filesystem::exists(Soubor("a.qrm.part")));
}

TEST_F(WholeUnit, FailuresRaiseAClearMessageAndWriteNothing) {
    std::filesystem::create_directories(Soubor("prazdny"));
    struct Pripad {
        std::string adresar, zprava;
        int chybejici = -1;
    };
    // The first two cases fail on the directory itself. The third uses a good directory and makes
    // the loader refuse compartment 7; the message quotes the number padded, as the list holds it.
    const Pripad pripady[] = {
        {Soubor("chybi"), "no directory " + Soubor("chybi")},
        {Soubor("prazdny"), "no forest unit data recognised in " + Soubor("prazdny")},
        {Zdroj(), "compartment \"  7\" of the list cannot be read from " + Zdroj(), 7},
    };
    for (const auto& p : pripady) {
        // Must be set before the unit is constructed, because the constructor does the reading.
        chybejici = p.chybejici;
        try {
            TCelyCelek celek(p.adresar);
            ADD_FAILURE() << p.adresar << " read";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message, p.zprava);
        }
    }
    // Back to no missing compartment; otherwise the next load would throw because of compartment 7
    // and prove nothing about the request to end.
    chybejici = -1;
    // A loader that asks the program to end fails the load.
    ZavadecVym98().NactiPolozkyLHC_db98 = [](TLesniCelek&, TOvr98&) { ui::RequestTerminate(); };
    EXPECT_THROW(TCelyCelek{Zdroj()}, rtl::Exception);
    ZavadecVym98().NactiPolozkyLHC_db98 = {};
    // A file that cannot be written leaves nothing behind.
    TCelyCelek celek(Zdroj());
    // The directory "chybi" does not exist, so the save has to fail, and it must not create the
    // directory on the way.
    EXPECT_ANY_THROW(celek.Uloz(Soubor("chybi/x.qrm")));
    EXPECT_FALSE(std::filesystem::exists(Soubor("chybi")));
}

}  // namespace
