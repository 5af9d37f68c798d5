// Reading a forest unit by source kind: the dispatch with its loader seams, the compartment list
// of the newer taxation tables and its stored copy, and the hand-over of the code tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "code_tables/code_tables.h"
#include "code_tables/mzd_table.h"
#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/ovr98.h"
#include "data_sources/source_choice.h"
#include "data_sources/tests/ovr98_fixture.h"
#include "data_sources/unit_list.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "forest_model/stand_elements.h"
#include "framework/core/entity.h"
#include "platform/ui/service/ui_service.h"

using namespace ovr98_test;
using Strs = std::vector<std::string>;

namespace {

// Kind 2 is not in this list because its seams are reached through ZavadecVym98. A kind added here
// is filled by the dispatch test and emptied again in TearDown.
constexpr std::uint8_t kDruhySeSvymZavadecem[] = {1, 3, 4, 5, 8, 9};

// What a progress window was told. It lives outside the window because the code under test owns
// the window and may destroy it before the test looks. A maximum of -1 means that Zobraz was not
// called.
struct ZaznamPrubehu {
    std::string titulek;
    int maximum = -1;
    std::vector<int> pozice;
    int oken = 0;
};

class TZaznamovaOkna : public TOknoPrubehu {
public:
    // Counting in the constructor makes oken the number of windows opened, which the tests read as
    // the number of times a list was built from the table.
    explicit TZaznamovaOkna(ZaznamPrubehu& z) : z_(z) { ++z_.oken; }
    void Zobraz(const std::string& titulek, int maximum) override {
        z_.titulek = titulek;
        z_.maximum = maximum;
    }
    // Positions are appended rather than overwritten, so a test can compare the whole sequence of
    // moves.
    void NastavPrubeh(int pozice) override { z_.pozice.push_back(pozice); }

private:
    ZaznamPrubehu& z_;
};

// Base for tests that fill the seams. The accessors hand out references to state shared by the
// whole program, so whatever a test assigns would otherwise still be there for the next one.
struct Dispatch : ::testing::Test {
    ui::ScriptedServices sluzby;
    void TearDown() override {
        // The lambdas put into the seams hold references to locals of the test body or to the
        // fixture. They must be dropped here, before a later test could call them on objects that
        // no longer exist.
        for (auto d : kDruhySeSvymZavadecem) ZavadecZdroje(d) = {};
        ZavadecVym98() = {};
        OknoPrubehu() = {};
    }
};

// Which seam of which kind each operation reaches; kinds without a loader do nothing.
TEST_F(Dispatch, EachOperationReachesTheLoaderOfItsKind) {
    std::vector<std::string> volano;
    TOddeleni vracene;
    // Each seam notes its own name and kind in one shared list, so a single comparison checks
    // which seam was reached, for which kind and in what order. The text k is captured by value
    // because it ends with each turn of the loop.
    for (auto d : kDruhySeSvymZavadecem) {
        const std::string k = std::to_string(d);
        auto& z = ZavadecZdroje(d);
        z.NactiLHC = [&volano, k](TLesniCelek&) { volano.push_back("LHC" + k); };
        z.NactiZacatek = [&volano, k](TLesniCelek&) { volano.push_back("Zacatek" + k); };
        // This seam leaves its trace in the list itself, not in volano. It is filled for kinds 3,
        // 4 and 8 too, and their expected empty list shows that the dispatch does not ask it
        // there.
        z.NactiSeznamOddeleni = [k](TLesniCelek&, TSeznamRetezcu& s) { s.Pridej("s" + k); };
        // The address of a local element is returned so that the test can recognise it by pointer.
        // The number is noted as well: compartment 5 of kind 1 gives "Odd1:5".
        z.NactiOddeleni = [&volano, &vracene, k](TLesniCelek&, std::int32_t c) {
            volano.push_back("Odd" + k + ":" + std::to_string(c));
            return &vracene;
        };
        z.JeKonecDat = [&volano, k](TLesniCelek&) {
            volano.push_back("Konec" + k);
            return true;
        };
    }
    struct Pripad {
        std::uint8_t druh;
        Strs volani;
        bool oddeleni, konec;
        // An empty value here means a list that exists and has no rows, which differs from having
        // no list.
        Strs seznam;  // {"-"}: no list
    };
    // Kinds 5 and 9 have their LHC and Konec seams filled, yet neither is expected in the calls,
    // and the end of data is false although the seam would answer true. Kinds 6 and 7 reach no
    // seam and return no compartment.
    const Pripad pripady[] = {
        {1, {"LHC1", "Zacatek1", "Odd1:5", "Konec1"}, true, true, {"s1"}},
        {3, {"LHC3", "Zacatek3", "Odd3:5", "Konec3"}, true, true, {}},
        {4, {"LHC4", "Zacatek4", "Odd4:5", "Konec4"}, true, true, {}},
        {5, {"Zacatek5", "Odd5:5"}, true, false, {"s5"}},
        {6, {}, false, false, {"-"}},
        {7, {}, false, false, {"-"}},
        {8, {"LHC8", "Zacatek8", "Odd8:5", "Konec8"}, true, true, {}},
        {9, {"Zacatek9", "Odd9:5"}, true, false, {"s9"}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(int(p.druh));
        // The seams keep writing to the same list, so it is emptied before each kind.
        volano.clear();
        TLesniCelek celek;
        celek.ZdrojDat = p.druh;
        // The order of these four operations is the order expected in volani, so moving one of
        // them means changing the table.
        celek.NactiLHC();
        celek.NactiVse();
        EXPECT_EQ(celek.NactiOddeleni(5) == &vracene, p.oddeleni);
        EXPECT_EQ(celek.JeKonecDat(), p.konec);
        EXPECT_EQ(volano, p.volani);
        celek.NactiSeznamOddeleni();
        TSeznamRetezcu* s = celek.SeznamOddeleni();
        if (p.seznam == Strs{"-"}) {
            EXPECT_EQ(s, nullptr);
        } else {
            // A fatal check, because the next line would follow a null pointer.
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->Radky, p.seznam);
        }
    }
}

// Unfilled seams: the SQL and QVT kinds list nothing and read no compartment before their head.
TEST_F(Dispatch, KindsWithoutTheirLoaderAnswerNothing) {
    for (std::uint8_t d : {1, 3, 4, 5, 8, 9}) {
        TLesniCelek celek;
        celek.ZdrojDat = d;
        celek.NactiLHC();
        celek.NactiVse();
        EXPECT_EQ(celek.NactiOddeleni(1), nullptr) << int(d);
        EXPECT_FALSE(celek.JeKonecDat()) << int(d);
        // The list must exist even though nothing fills it. Callers of these kinds get an empty
        // list, whereas kinds 6 and 7 give a null pointer.
        ASSERT_NE(celek.SeznamOddeleni(), nullptr) << int(d);
        EXPECT_TRUE(celek.SeznamOddeleni()->Radky.empty()) << int(d);
    }
    EXPECT_TRUE(sluzby.Texts().empty());
}

TEST_F(Dispatch, AnUnknownKindShowsItCannotListAndKeepsNoList) {
    TLesniCelek celek;
    celek.ZdrojDat = 7;
    // No load was asked for beforehand: the getter itself tries to build the list, fails, shows
    // one message and returns null.
    EXPECT_EQ(celek.SeznamOddeleni(), nullptr);
    EXPECT_EQ(sluzby.Texts(), Strs{"Neumím načíst seznam oddělení."});
}

TEST_F(Dispatch, OldLhpHeadResetsTheEditionsAndListsNothingBeforeTheHead) {
    TLesniCelek celek;
    celek.ZdrojDat = 0;
    TLHC* lhc = celek.GetLHC();
    // The four flags are raised first, so finding them false afterwards proves that loading the
    // head reset them and that they were not just at their default.
    lhc->VerzeProPark1 = lhc->VerzeProSLPMorvec = lhc->VerzeProDunva = lhc->VerzeProBrodv = true;
    celek.NactiLHC();
    EXPECT_EQ(celek.JakBylNacten, "LHP160");
    EXPECT_FALSE(lhc->VerzeProPark1 || lhc->VerzeProSLPMorvec || lhc->VerzeProDunva || lhc->VerzeProBrodv);
    ASSERT_NE(celek.SeznamOddeleni(), nullptr);
    EXPECT_TRUE(celek.SeznamOddeleni()->Radky.empty());
    EXPECT_FALSE(celek.JeKonecDat());
}

TEST(SortedList, PadsNumbersKeepsNumericOrderAndDropsRepeats) {
    TSeznamRetezcu s;
    // Padding to three characters makes text order equal numeric order: "  7" sorts before " 12"
    // and " 12" before "105", while bare "105" would come before "7". The second "7" is dropped.
    for (const char* c : {"105", "7", "12", "7"}) s.Pridej(CisloOddeleniDoSeznamu(c));
    EXPECT_EQ(s.Radky, (Strs{"  7", " 12", "105"}));
    // With false the list keeps the order of adding and keeps repeats.
    TSeznamRetezcu n(false);
    for (const char* c : {"b", "a", "b"}) n.Pridej(c);
    EXPECT_EQ(n.Radky, (Strs{"b", "a", "b"}));
}

// ---- the newer taxation tables -------------------------------------------------------------

struct Vym98 : Dispatch {
    TAdresareOvr98 adr;
    ZaznamPrubehu prubeh;

    void SetUp() override {
        // The model state, the replacement MZD table and the source flag outlive a test, so they
        // are reset both before and after.
        ObnovStavModelu();
        ObnovNahradniTabulkuMZD();
        ZdrojUzVybran = false;
        adr.Ciselniky();
        // The DATA path written here is the value of Zdroj(), which the head test later expects
        // back in AdresarStandardu.
        std::ofstream(adr.koren / "prog" / "qdl.ini", std::ios::binary)
            << "[DATABASE]\nDATA=PATH=" << Zdroj() << "\nMANAGER=NE\n";
        OknoPrubehu() = [this] { return std::make_unique<TZaznamovaOkna>(prubeh); };
    }
    void TearDown() override {
        // The base goes first because it drops the window factory, which holds a pointer to this
        // fixture.
        Dispatch::TearDown();
        ZdrojUzVybran = false;
        ObnovStavModelu();
        ObnovNahradniTabulkuMZD();
    }
    std::string Zdroj() const { return adr.Data().parent_path().string(); }
    void Oddeleni(const std::vector<int>& cisla) const {
        std::vector<TRadek> radky;
        // The size is read before the row is added, so keys run 1, 2, 3. Rows stay in the order
        // given, which lets a test supply unsorted and repeated numbers.
        for (int c : cisla) radky.push_back({{"ID", C(double(radky.size() + 1))}, {"ODD", C(c)}});
        adr.Radky(adr.Data("ODDELENI.DB"), radky);
    }
};

TEST_F(Vym98, CompartmentsAreListedPaddedInNumericOrderOnce) {
    // Four rows with 12 twice give three entries, but the progress maximum stays 4 because it
    // counts rows. Fewer than ten rows means that no position is reported.
    Oddeleni({7, 12, 105, 12});
    TLesniCelek celek;
    celek.ZdrojDat = 2;
    ASSERT_NE(celek.SeznamOddeleni(), nullptr);
    EXPECT_EQ(celek.SeznamOddeleni()->Radky, (Strs{"  7", " 12", "105"}));
    EXPECT_EQ(prubeh.titulek, "Načítám  seznam oddělení z ziri98");
    EXPECT_EQ(prubeh.maximum, 4);
    EXPECT_TRUE(prubeh.pozice.empty());
}

TEST_F(Vym98, ProgressMovesEveryTenthRowAndEveryRefreshRebuilds) {
    std::vector<int> cisla;
    for (int i = 1; i <= 25; ++i) cisla.push_back(i);
    Oddeleni(cisla);
    TLesniCelek celek;
    celek.ZdrojDat = 2;
    celek.ObnovSeznamOddeleni();
    EXPECT_EQ(prubeh.maximum, 25);
    // With 25 rows the bar moves at 10 and 20. The last five rows cause no move, so it does not
    // finish on the maximum.
    EXPECT_EQ(prubeh.pozice, (std::vector<int>{10, 20}));
    EXPECT_EQ(celek.SeznamOddeleni()->Radky.size(), 25u);

    // The row is added through the unit's own module, so the second refresh can find it only by
    // walking the table again.
    TOvr98& m = *celek.Ovr98();
    m.TB_ODD.Append();
    m.TB_ODD.FieldByName("ODD").SetValue(C(300));
    m.TB_ODD.Post();
    celek.ObnovSeznamOddeleni();
    // Two refreshes opened two windows. The getter calls between them opened none, so they
    // answered from the list already kept.
    EXPECT_EQ(prubeh.oken, 2);
    EXPECT_EQ(celek.SeznamOddeleni()->Radky.size(), 26u);
    EXPECT_EQ(celek.SeznamOddeleni()->Radky.back(), "300");
}

TEST_F(Vym98, TheHeadTakesTheModulesEditionsMzdModeAndDataDirectory) {
    Oddeleni({7, 12});
    int hlav = 0;
    ZavadecVym98().NactiPolozkyLHC_db98 = [&](TLesniCelek& c, TOvr98& m) {
        ++hlav;
        EXPECT_EQ(&m, c.Ovr98());
    };
    // The reader takes the number from the row the table stands on, so the compartment it makes
    // reveals the table's position at the moment of the call.
    ZavadecVym98().NactiOddeleni_db98 = [](TOvr98& m, bool) {
        auto* o = new TOddeleni();
        o->SetODD(m.TB_ODD.FieldByName("ODD").AsInteger());
        return o;
    };
    TLesniCelek celek;
    celek.ZdrojDat = 2;
    TOvr98& m = *celek.Ovr98();
    // Two of the four edition flags are raised and two are not. If one were copied to the wrong
    // place, at least one of the checks below would fail.
    m.VerzeProNarodniPark = true;
    m.VerzeProDUNVA = true;
    m.ZpusobVyplneniPovinnehoMZD = dleBorvan;
    // Emptied so that the text checked after the load must come from this load.
    celek.JakBylNacten.clear();

    celek.ObnovANactiVse();
    EXPECT_EQ(hlav, 1);
    EXPECT_EQ(celek.JakBylNacten, "Vym98-Paradox");
    TLHC* lhc = celek.GetLHC();
    EXPECT_TRUE(lhc->VerzeProPark1);
    EXPECT_FALSE(lhc->VerzeProSLPMorvec);
    EXPECT_TRUE(lhc->VerzeProDunva);
    EXPECT_FALSE(lhc->VerzeProBrodv);
    EXPECT_EQ(lhc->ZpusobVyplneniPovinnehoMZD, dleBorvan);
    EXPECT_EQ(celek.AdresarStandardu, Zdroj());
    // The first compartment is current and the table stays on it.
    EXPECT_EQ(lhc->AktualniOddeleniVzdy()->ODD, 7);
    EXPECT_EQ(m.TB_ODD.RecNo(), 1);
    EXPECT_FALSE(celek.JeKonecDat());
    EXPECT_EQ(celek.GetCiselnik()->Tabulka("Tb_LT"), &m.Tb_LT);

    EXPECT_EQ(celek.NactiOddeleni(12), nullptr);  // the by-number reader is not set
    // The number arrives as text. std::stoi skips leading blanks, so the stub accepts both "12"
    // and a padded " 12".
    ZavadecVym98().NactiOddeleniPodleCisla_db98 = [](const std::string& cislo, TOvr98&, bool bezBarev) {
        EXPECT_TRUE(bezBarev);
        auto* o = new TOddeleni();
        o->SetODD(std::stoi(cislo));
        return o;
    };
    // The caller owns the compartment read by number, so the test has to delete it.
    std::unique_ptr<TOddeleni> o(celek.NactiOddeleni(12));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->ODD, 12);
    // Last stands on a valid row. Only the step beyond it sets the table's end, which is what
    // JeKonecDat reports for this kind.
    m.TB_ODD.Last();
    m.TB_ODD.Next();
    EXPECT_TRUE(celek.JeKonecDat());
}

// ---- stored lists --------------------------------------------------------------------------

TEST_F(Vym98, TheListIsStoredWithADirectoryItemAndReadBackPadded) {
    Oddeleni({7, 12, 105});
    const fs::path pom = adr.koren / "POM";
    fs::create_directories(pom);
    // Declared outside both inner blocks, so the directory item outlives the unit that writes the
    // list and is still there for the one that reads it.
    TEntity drzitel;
    auto* polozka = new TpolozkaSeznamuCelku();
    drzitel.SetNextElement(polozka);
    polozka->AdresarPomDat_SC = pom.string();
    {
        TLesniCelek celek;
        celek.ZdrojDat = 2;
        celek.SetPolozkaSeznamu(polozka);
        celek.SeznamOddeleni();
    }
    EXPECT_TRUE(fs::exists(pom / "OddSezn.QRM"));
    EXPECT_FALSE(fs::exists(pom / "BZLFST.QRM"));  // the row-position lists are still empty
    {
        // Read back without the data: no module, no progress window.
        TLesniCelek celek;
        // Kind 7 cannot build a list, so a list that is not null must have come from the stored
        // file. The window count stays at the 1 left by the first unit.
        celek.ZdrojDat = 7;
        celek.SetPolozkaSeznamu(polozka);
        ASSERT_NE(celek.SeznamOddeleni(), nullptr);
        EXPECT_EQ(celek.SeznamOddeleni()->Radky, (Strs{"  7", " 12", "105"}));
        EXPECT_EQ(prubeh.oken, 1);
        EXPECT_TRUE(sluzby.Texts().empty());

        TSeznamRetezcu radky;
        // On reading, the part before the equals sign is padded, so "7=02" comes back as "  7=02".
        // A line without the sign comes back unchanged.
        for (const char* r : {"7=02", "12=03", "bez rovnitka"}) radky.Pridej(r);
        celek.UlozSeznamDoSouboru(&radky, "\\JPFST.QRM");
        std::unique_ptr<TSeznamRetezcu> zpet;
        celek.NactiSeznam(zpet, "\\JPFST.QRM", true);
        ASSERT_NE(zpet, nullptr);
        EXPECT_EQ(zpet->Radky, (Strs{"  7=02", " 12=03", "bez rovnitka"}));
        // A missing file sets the pointer to null and does not leave the list of the previous call
        // in it.
        celek.NactiSeznam(zpet, "\\CHYBI.QRM", true);
        EXPECT_EQ(zpet, nullptr);
    }
}

TEST_F(Vym98, WithoutADirectoryItemNothingIsStoredOrRead) {
    Oddeleni({7});
    TLesniCelek celek;
    celek.ZdrojDat = 2;
    celek.SeznamOddeleni();
    celek.UlozSeznamyOddeleni();
    EXPECT_EQ(prubeh.oken, 1);
    // The list in memory is given up although there is nothing to read in its place, so the next
    // getter call opens a second window.
    celek.NactiUlozenySeznamOddeleni();
    EXPECT_EQ(celek.SeznamOddeleni()->Radky, Strs{"  7"});
    EXPECT_EQ(prubeh.oken, 2);  // built again, nothing read
    // Starts with a real list, so that null afterwards shows the call cleared it.
    std::unique_ptr<TSeznamRetezcu> s = std::make_unique<TSeznamRetezcu>();
    celek.NactiSeznam(s, "\\OddSezn.QRM", true);
    EXPECT_EQ(s, nullptr);
}

// ---- hand-over of the code tables ----------------------------------------------------------

TEST_F(Vym98, TheCodeTablesAreTheModulesOwnAndStayWhereTheyWere) {
    // Every handed name and the file of the module's table it must answer.
    const std::map<std::string, std::string> soubory = {
        {"Tb_PorPO", "PorPO.DB"},
        {"Tb_PorPP", "PorPP.DB"},
        {"Tb_PorPR", "PorPR.DB"},
        {"Tb_PorNPP", "PorNPP.DB"},
        {"Tb_PorNPR", "PorNPR.DB"},
        {"Tb_PorSCHU", "PorSCHU.DB"},
        {"Tb_PorEVL", "PorEVL.DB"},
        {"Tb_PorNP", "PorNP.DB"},
        {"Tb_PorCHKO", "PorCHKO.DB"},
        {"Tb_PorKtg", "PorKtg.DB"},
        {"Tb_PorZvl", "PorZvl.DB"},
        {"Tb_HS", "TAB_HS.DB"},
        {"Tb_LT", "CIS_LT.DB"},
        {"Tb_SLT", "Cis_SLT.DB"},
        {"Tb_Ktg", "KATEGORI.DB"},
        {"Tb_PorKtg1", "KATEGPOR.DB"},
        {"tb_PLT_LT", "PLT_LT.DB"},
        {"Tb_PorZvlSt", "ZvlStPOR.DB"},
        {"tb_nal", "CIS_NALEKomb.DB"},
        {"tb_tvar", "TVAR.DB"},
        {"tb_HZ", "ZPUSOB.DB"},
        {"tb_ZJZ", "CIS_ZJZ.DB"},
        {"tb_Druh_vla", "DRUH_VLA.DB"},
        {"Tb_PaOh", "CIS_PAOH.DB"},
        {"tb_LeOb98", "CIS_LEOB.DB"},
        {"tb_LeOb99", "CISLOB99.DB"},
        {"tb_sdr_por", "SDR_POR.DB"},
        {"tb_Druh_poz", "DRUH_POZ.DB"},
        {"tb_Pot_vla", "POT_VLA.DB"},
        {"tb_TeTy1", "CIS_TETY.DB"},
        {"tb_LDU", "CIS_LDU.DB"},
        {"tb_Kval_P", "KVAL_P.DB"},
        {"tb_Duv_tezb", "DUV_TEZB.DB"},
        {"tb_Druh_Zal", "DRUH_ZAL.DB"},
        {"tb_Dan", "CIS_DAN.DB"},
        {"tb_Majetky", "MAJETKY.DB"},
        {"tb_Katastry", "KATASTRY.DB"},
        {"tb_OLH", "OLH.DB"},
        {"tb_genKl", "GEN_KLAS.DB"},
        {"tb_imise98", "IMISE.DB"},
        {"tb_imise99", "IMISE99.DB"},
        {"Tb_puvod", "PUVOD_DR.DB"},
        {"tb_posk", "CISPOSK1.DB"},
        {"tb_DrevCis", "CIS_DREV.DB"},
        {"Tb_OrgUr1", "ORGUR1.DB"},
        {"Tb_OrgUr2", "ORGUR2.DB"},
        {"Tb_OrgUr3", "ORGUR3.DB"},
        {"TB_Mel_Drev", "MEL_DREV.DB"},
        {"TB_Cis_Bezl", "CIS_BEZL.DB"},
        {"TB_Cis_Jine", "Cis_jine.db"},
        {"TB_Zp_TEZBY", "ZP_TEZBY.DB"},
        {"TB_ODVOZ_TEZ", "ODV_TEZ.DB"},
        {"Tb_RustTab", "RustTab.db"}
    };
    {
        // The registry's own list of urgencies, which the hand-over must replace.
        db::TTable t;
        t.TableName = adr.Cis("Cis_nale.db").string();
        t.FieldDefs.Add("KOD", db::ftString, 2);
        t.CreateTable();
    }
    // Held by a bare pointer because the unit has to be deleted in the middle of the test, while
    // its registry is still examined afterwards.
    auto* celek = new TLesniCelek();
    TEntity drzitel;  // keeps the registry beyond the root
    tciselnik* ciselnik = celek->GetCiselnik();
    drzitel.SetNextElement(ciselnik);
    // Asking first shows that the registry already has a table under this name, so the hand-over
    // has to replace one and not just fill a gap.
    db::TTable* vlastniNal = ciselnik->Tabulka("tb_nal");
    ASSERT_NE(vlastniNal, nullptr);
    // These three names are outside the hand-over. Their tables are noted now and must be the same
    // objects afterwards.
    db::TTable* ostatni = ciselnik->Tabulka("TB_Cis_Ost");
    db::TTable* podob = ciselnik->Tabulka("tb_Podob");
    db::TTable* statZkr = ciselnik->Tabulka("tb_ZVL_StatZkr");

    TOvr98& m = *celek->Ovr98();
    // One table is closed on purpose, so the snapshot covers a closed table too. A row number is
    // taken just from open ones.
    m.Tb_LT.Close();
    std::map<const db::TTable*, std::pair<bool, int>> stav;
    for (db::TTable* t : m.VsechnyTabulky()) stav[t] = {t->Active(), t->Active() ? t->RecNo() : 0};

    PrevezmiCiselnikyVym98(*ciselnik, m);
    for (const auto& [vlastnost, soubor] : soubory) {
        db::TTable* t = ciselnik->Tabulka(vlastnost);
        ASSERT_NE(t, nullptr) << vlastnost;
        EXPECT_EQ(fs::path(t->TableName).filename().string(), soubor) << vlastnost;
    }
    // A matching file name could also belong to another table object on the same file, so these
    // entries are compared by address.
    EXPECT_EQ(ciselnik->Tabulka("tb_nal"), &m.Tb_Nal);
    EXPECT_EQ(ciselnik->Tabulka("tb_ZVL_Stat"), &m.Tb_Zvl_Stat);  // its file is the module's choice
    EXPECT_EQ(ciselnik->Tabulka("Tb_PorKtg1"), &m.TB_porKTG1);
    EXPECT_EQ(ciselnik->Tabulka("Tb_RustTab"), &m.Tb_RustTab);
    EXPECT_EQ(ciselnik->Tabulka("TB_Cis_Ost"), ostatni);
    EXPECT_EQ(ciselnik->Tabulka("tb_Podob"), podob);
    EXPECT_EQ(ciselnik->Tabulka("tb_ZVL_StatZkr"), statZkr);
    for (db::TTable* t : m.VsechnyTabulky())
        EXPECT_EQ(stav[t], std::make_pair(t->Active(), t->Active() ? t->RecNo() : 0)) << t->Name;

    // Every handed name answers a module table; none stays pointing once the root is gone.
    const auto modulu = m.VsechnyTabulky();
    for (const auto& [vlastnost, soubor] : soubory)
        EXPECT_NE(std::find(modulu.begin(), modulu.end(), ciselnik->Tabulka(vlastnost)), modulu.end()) << vlastnost;
    delete celek;
    for (const auto& [vlastnost, soubor] : soubory) {
        // Nil or the registry's own table; reading a freed one would stop the sanitizer run.
        db::TTable* t = ciselnik->Tabulka(vlastnost);
        EXPECT_EQ(std::find(modulu.begin(), modulu.end(), t), modulu.end()) << vlastnost;
        if (t) (void)t->Active();
    }
}

}  // namespace
