// The newer taxation data module's start-up: qdl.ini and the directory question, the three
// databases, phs.ini, MelDRVyhl.DB, the session password, the tear-down and the forest unit
// root that owns the module.
#include <gtest/gtest.h>

#include <fstream>

#include "code_tables/code_tables.h"
#include "code_tables/mzd_table.h"
#include "data_sources/forest_unit.h"
#include "data_sources/ovr98.h"
#include "data_sources/source_choice.h"
#include "data_sources/source_list.h"
#include "data_sources/tests/ovr98_fixture.h"
#include "forest_model/run_state.h"
#include "framework/core/entity.h"
#include "platform/os/ini_file.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

using namespace ovr98_test;
using Strs = std::vector<std::string>;

namespace {

// Starts the newer module on scratch directories and checks what its start-up reads, writes and
// leaves behind. Tests write qdl.ini, phs.ini or MelDRVyhl.DB first, because FormCreate, called by
// Spust, reads them. Results are then looked up in the module, in the run state from StavModelu()
// and in the MZD table. The run state, the MZD table, ZdrojUzVybran and the chooser belong to the
// process and outlast a module, so SetUp and TearDown put them back around each test.
struct Ovr98Start : ::testing::Test {
    TAdresareOvr98 adr;
    ui::ScriptedServices sluzby;
    std::vector<TDotazNaAdresar> dotazy;
    std::string odpoved;  // what the chooser answers
    TVyhledavacAdresare predchozi;

    void SetUp() override {
        ObnovStavModelu();
        ObnovNahradniTabulkuMZD();
        // A true value left from an earlier test would suppress the directory question.
        ZdrojUzVybran = false;
        adr.Ciselniky();
        predchozi = NastavVyhledavacAdresare([this](const TDotazNaAdresar& d) {
            dotazy.push_back(d);
            return odpoved;
        });
    }
    void TearDown() override {
        // The chooser captures this fixture, so the previous one has to return before the fixture
        // is gone.
        NastavVyhledavacAdresare(predchozi);
        ZdrojUzVybran = false;
        ObnovStavModelu();
        ObnovNahradniTabulkuMZD();
    }
    fs::path Qdl() const { return adr.koren / "prog" / "qdl.ini"; }
    void Qdl(const std::string& obsah) const { std::ofstream(Qdl(), std::ios::binary) << obsah; }
    // Data() without a file name ends in a separator, and parent_path only takes that off:
    // .../LHP/ZDROJ/ becomes .../LHP/ZDROJ.
    std::string Zdroj() const { return adr.Data().parent_path().string(); }
    std::string Data() const { return "PATH=" + Zdroj(); }
    // Written in binary mode so that the line ends reach the file just as the test gives them.
    void Phs(const std::string& obsah) const { std::ofstream(adr.Phs("phs.ini"), std::ios::binary) << obsah; }
    std::unique_ptr<TOvr98> Spust() const {
        auto m = std::make_unique<TOvr98>();
        m->FormCreate();
        return m;
    }
    // MelDRVyhl.DB with rows of (oHS, LT, hDR, p, DR).
    void MelDRVyhl(const std::vector<std::tuple<int, std::string, std::string, int, std::string>>& radky) const {
        db::TTable t;
        t.TableName = adr.Phs("MelDRVyhl.DB").string();
        // A second call in one test replaces the table, so rows of the first call do not mix with
        // the new ones.
        if (t.Exists()) t.DeleteTable();
        t.FieldDefs.Add("oHS", db::ftInteger);
        t.FieldDefs.Add("LT", db::ftString, 80);
        t.FieldDefs.Add("hDR", db::ftString, 10);
        t.FieldDefs.Add("p", db::ftInteger);
        t.FieldDefs.Add("DR", db::ftString, 80);
        t.CreateTable();
        t.Open();
        for (const auto& [ohs, lt, hdr, p, dr] : radky) {
            t.Append();
            t.FieldByName("oHS").SetAsInteger(ohs);
            t.FieldByName("LT").SetAsString(lt);
            t.FieldByName("hDR").SetAsString(hdr);
            t.FieldByName("p").SetAsInteger(p);
            t.FieldByName("DR").SetAsString(dr);
            t.Post();
        }
    }
};

TEST(Ovr98Paths, OwnerDataLieBesideTheDataDirectory) {
    // The last folder of the path gives way to PHS and the rest stays as it is: C:\LHC becomes
    // C:\PHS, and the backslash inside "a\b" is kept.
    const std::pair<const char*, const char*> pripady[] = {
        {"PATH=C:\\LHP\\DATA\\ZDROJ", "PATH=C:\\LHP\\DATA\\PHS"},
        {"PATH=C:\\LHC", "PATH=C:\\PHS"},
        {"PATH=/home/u/data/zdroj", "PATH=/home/u/data/PHS"},
        {"PATH=/srv/a\\b/zdroj", "PATH=/srv/a\\b/PHS"},
    };
    for (auto [data, phs] : pripady) EXPECT_EQ(CestaVlastnickychDat(data), phs) << data;
}

// Only MANAGER exactly "NE", or a source already chosen, skips the question.
TEST_F(Ovr98Start, TheDirectoryIsAskedUnlessManagerIsExactlyNe) {
    struct Pripad {
        const char* manager;  // nullptr: no key
        bool uzVybran;
        // "ANO" would lead to the question by itself; here the source already chosen prevents it.
        bool pta;
    } pripady[] = {{"ne", false, true}, {" NE", false, true}, {nullptr, false, true}, {"NE", false, false}, {"ANO", true, false}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.manager ? p.manager : "(none)");
        dotazy.clear();
        Qdl("[DATABASE]\nDATA=" + Data() + "\n" + (p.manager ? "MANAGER=\"" + std::string(p.manager) + "\"\n" : ""));
        ZdrojUzVybran = p.uzVybran;
        // Two steps up from .../LHP/PHS/ lead to .../LHP, so the answer is the fixture's real data
        // folder and the start-up can open its tables.
        odpoved = adr.Phs().parent_path().parent_path().string() + "/ZDROJ";
        auto m = Spust();
        // An assertion that stops the test, since dotazy[0] is read below.
        ASSERT_EQ(dotazy.size(), p.pta ? 1u : 0u);
        const std::string data = os::TIniFile(Qdl().string()).ReadString("DATABASE", "DATA", "");
        if (p.pta) {
            const TDotazNaAdresar& d = dotazy[0];
            EXPECT_EQ(d.start, Zdroj());
            EXPECT_EQ(d.caption, "Vyhledej adresář dat ziri.");
            EXPECT_EQ(d.maska, "*.DB");
            EXPECT_NE(d.rozvrzeni, 1);
            EXPECT_FALSE(d.sAliasem);
            EXPECT_FALSE(d.sNovymAdresarem);
            EXPECT_EQ(data, "PATH=" + odpoved);
            EXPECT_EQ(m->AdresarZdroje(), odpoved);
            EXPECT_TRUE(m->TB_LHC.Active());
        } else {
            // Without a question the DATA line stays as it was written.
            EXPECT_EQ(data, Data());
            EXPECT_EQ(m->AdresarZdroje(), Zdroj());
        }
    }
}

TEST_F(Ovr98Start, ACancelledChoiceEndsTheProgramWritingAndConnectingNothing) {
    // MANAGER=ANO does not skip the question. The backslash path is expected back as the starting
    // folder, without its "PATH=" prefix.
    Qdl("[DATABASE]\r\nDATA=PATH=C:\\LHP\\ZDROJ\r\nMANAGER=ANO\r\n");
    const std::string pred = Bajty(Qdl());
    odpoved = NicSeNevybralo;
    // The module is a local variable so that its databases can still be examined after FormCreate
    // has thrown.
    TOvr98 m;
    EXPECT_THROW(m.FormCreate(), rtl::EProgramExit);
    EXPECT_EQ(sluzby.Texts(), Strs{"Neúspěšné otevření souboru s údaji."});
    // Comparing bytes also shows a rewrite that would change only the line ends.
    EXPECT_EQ(Bajty(Qdl()), pred);
    EXPECT_FALSE(m.DB_zr98.Connected());
    EXPECT_FALSE(m.DB_ph98.Connected());
    EXPECT_FALSE(m.Db_cisel98.Connected());
    EXPECT_EQ(dotazy.at(0).start, "C:\\LHP\\ZDROJ");
}

TEST_F(Ovr98Start, DatabasesLieOnTheDataTheOwnerDataAndTheCodeTables) {
    Qdl("[DATABASE]\nDATA=" + Data() + "\nMANAGER=NE\n");
    // The password may still be in the session from an earlier start. With it removed, the count
    // of 1 below shows that this start-up added it, and added it once.
    db::Session().RemovePassword(db::Session().PasswordSettings.Second);
    auto m = Spust();
    EXPECT_EQ(m->DB_zr98.Params.Lines, Strs{Data()});
    EXPECT_EQ(m->DB_ph98.Params.Lines, Strs{"PATH=" + adr.Phs().parent_path().string()});
    EXPECT_EQ(m->Db_cisel98.Params.Lines, Strs{"PATH=" + (adr.koren / "prog").string() + "\\CISELNIK"});
    EXPECT_TRUE(m->DB_ph98.Connected());
    EXPECT_TRUE(m->Tb_DrevCis.Active());  // found in "ciselnik" whatever the case
    const auto& hesla = db::Session().Passwords();
    EXPECT_EQ(std::count(hesla.begin(), hesla.end(), db::Session().PasswordSettings.Second), 1);
}

// The data directory is the one of the fixture, set up for the whole start-up.
struct Ovr98Phs : Ovr98Start {
    void SetUp() override {
        Ovr98Start::SetUp();
        // MANAGER=NE keeps the chooser out of these tests; a test that needs another qdl.ini
        // writes its own over this one.
        Qdl("[DATABASE]\nDATA=" + Data() + "\nMANAGER=NE\n");
    }
};

TEST_F(Ovr98Phs, WithoutPhsIniEverySettingHasItsDefault) {
    // Both switches are set against their defaults beforehand, so the checks below hold only if
    // the start-up writes the defaults itself.
    StavModelu().PocitatHSdleKLEWinPostaru = false;
    StavModelu().CelOddZahrn = true;
    auto m = Spust();
    const TStavModelu& s = StavModelu();
    EXPECT_FALSE(m->VerzeProNarodniPark || m->VerzeProSLPMorvec || m->VerzeProDUNVA || m->VerzeProBrodenvald);
    EXPECT_EQ(m->ZpusobVyplneniPovinnehoMZD, dleTremsa2011);
    EXPECT_EQ(s.Katastr6mist9Mist, "dleDat");
    EXPECT_FALSE(s.PouzitODVOZ_TEZzHS || s.VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt || s.probirky_Z_Tabulky ||
                 s.ZasetrovatHodnotnePrimesy || s.triditKategoriePredHSdleKLEWIN || s.CelOddZahrn);
    EXPECT_TRUE(s.PocitatHSdleKLEWinPostaru && s.DoplnovatKtgZvlOchrZeSamostTabulek);
    EXPECT_TRUE(s.CiselnikZvlStBezOchrPrir);  // the fixture's folder has ZVL_STBzOchr.DB
    EXPECT_FALSE(m->EtazBezPodilu);
    EXPECT_TRUE(m->PripustitEtazBezPodilu);
}

// Every key turned from its default reaches its own switch.
TEST_F(Ovr98Phs, EveryKeyOfPhsIniSetsItsOwnSwitch) {
    // Yes is recognised in any letter case and with blanks around or inside: " ano ", "A N O" and
    // "Ano" all switch on. "ANO1" is not yes, so a switch that is on by default goes off, just as
    // with "NE" and "ne".
    Phs("[ObecneParametry]\r\nVerzeProNarodniPark=\" ano \"\r\nVerzeProSLPMorvec=A N O\r\nVerzeProDUNVA=Ano\r\n"
        "Katastr6mist9Mist=dle9\r\nVerzeProBrodenvald=ANO\r\nODVOZ_TEZzHS=ano\r\n"
        "VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt=ano\r\nZpusobVyplneniPovinnehoMZD=dleBorvan\r\n"
        "probirky_Z_Tabulky=ano\r\nZasetrovatHodnotnePrimesy=ano\r\nPocitatHSdleKLEWinPostaru=NE\r\n"
        "triditKategoriePredHSdleKLEWIN=ano\r\nDoplnovatKtgZvlOchrZeSamostTabulek=ANO1\r\nCelOddZahrn=ano\r\n"
        "CiselnikZvlStBezOchrPrir=ne\r\n");
    // With these settings Tb_tety1 reads TechnTyp.db, which has to exist in the code tables before
    // the start-up opens it.
    fs::copy_file(adr.Cis("CIS_TETY.DB"), adr.Cis("TechnTyp.db"));
    auto m = Spust();
    const TStavModelu& s = StavModelu();
    EXPECT_TRUE(m->VerzeProNarodniPark && m->VerzeProSLPMorvec && m->VerzeProDUNVA && m->VerzeProBrodenvald);
    EXPECT_EQ(m->Tb_tety1.TableName, "TechnTyp.db");
    EXPECT_EQ(m->ZpusobVyplneniPovinnehoMZD, dleBorvan);
    EXPECT_EQ(s.Katastr6mist9Mist, "dle9");
    EXPECT_TRUE(s.PouzitODVOZ_TEZzHS && s.VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt && s.probirky_Z_Tabulky &&
                s.ZasetrovatHodnotnePrimesy && s.triditKategoriePredHSdleKLEWIN && s.CelOddZahrn);
    EXPECT_FALSE(s.PocitatHSdleKLEWinPostaru);
    EXPECT_FALSE(s.DoplnovatKtgZvlOchrZeSamostTabulek);
    EXPECT_FALSE(s.CiselnikZvlStBezOchrPrir);
    // With its switch off the module takes the special statuses from ZVL_STAT.DB.
    EXPECT_EQ(m->Tb_Zvl_Stat.TableName, "ZVL_STAT.DB");
}

TEST_F(Ovr98Phs, TheMzdModeIsComparedExactly) {
    // Unlike the yes/no keys, this one allows no other case and no blanks: "DLEBORVAN" and "
    // dleBorvan" both end as normalne. An unknown text therefore differs from a missing key, which
    // gives dleTremsa2011.
    const std::pair<const char*, TZpusobVyplneniPovinnehoMZD> pripady[] = {
        {"normalne", normalne}, {"dleTremsa2011", dleTremsa2011}, {"DLEBORVAN", normalne}, {" dleBorvan", normalne}};
    for (auto [text, ocekavany] : pripady) {
        Phs(std::string("[ObecneParametry]\nZpusobVyplneniPovinnehoMZD=\"") + text + "\"\n");
        auto m = Spust();
        EXPECT_EQ(m->ZpusobVyplneniPovinnehoMZD, ocekavany) << text;
    }
}

TEST_F(Ovr98Phs, ASpecialStatusTableMissingFromTheCodeTablesTurnsItsSwitchOff) {
    Phs("[ObecneParametry]\nCiselnikZvlStBezOchrPrir=ANO\n");
    // The key still says ANO, so only the missing file can turn the switch off.
    fs::remove(adr.Cis("ZVL_STBzOchr.DB"));
    auto m = Spust();
    EXPECT_FALSE(StavModelu().CiselnikZvlStBezOchrPrir);
}

TEST_F(Ovr98Phs, MzdRowsAreStoredNormalised) {
    // The first row needs upper case, blanks removed and commas added. The second already has its
    // commas, which must not be doubled.
    MelDRVyhl({{13, "5s1 , 5S2", "BK", 30, "bk,jd"}, {21, "1A,", "", 5, ",DB,"}});
    auto m = Spust();
    strlt_MZD r;
    RadekTabulkyMZD(1, r);
    EXPECT_EQ(r.oHS, 13);
    // LT ends with a comma after the last entry, while DR below has one at both ends.
    EXPECT_EQ(r.LT, "5S1,5S2,");
    EXPECT_EQ(r.hDR, "BK");
    EXPECT_EQ(r.p, 30);
    EXPECT_EQ(r.DR, ",BK,JD,");
    RadekTabulkyMZD(2, r);
    EXPECT_EQ(r.LT, "1A,");
    EXPECT_EQ(r.DR, ",DB,");
    // Two rows were loaded, so the third is empty; the end of the table shows as an empty LT.
    RadekTabulkyMZD(3, r);
    EXPECT_EQ(r.LT, "");
    std::string dr;
    int podil = 0;
    // The lookup finds the first row by the entry "5S1" and the species "BK" and returns its
    // share, 30.
    MZDDleLTaHS("5S1", "BK", dr, podil);
    EXPECT_EQ(podil, 30);
}

TEST_F(Ovr98Phs, MoreThan89MzdRowsAreRefusedOneMessageEach) {
    std::vector<std::tuple<int, std::string, std::string, int, std::string>> radky;
    // With 91 rows and room for 89, rows 90 and 91 are refused, which gives the two messages
    // expected below.
    for (int i = 1; i <= 91; ++i) radky.emplace_back(i, "LT" + std::to_string(i), "", i, "DB");
    MelDRVyhl(radky);
    auto m = Spust();
    const std::string zprava = "v tabulce \"" + adr.Phs().parent_path().string() + "\\MelDRVyhl.DB\" nesmí být více než 89 řádků.";
    EXPECT_EQ(sluzby.Texts(), (Strs{zprava, zprava}));
    strlt_MZD r;
    // The last row that fits is still stored; the refused ones do not push it out.
    RadekTabulkyMZD(89, r);
    EXPECT_EQ(r.LT, "LT89,");
}

// The table is the process's: each unit's file replaces the last one's whole.
TEST_F(Ovr98Phs, EachModuleStartsFromTheBuiltInMzdTable) {
    strlt_MZD vestaveny;
    // Read before the first start, while the table is as SetUp restored it, to compare with later.
    RadekTabulkyMZD(1, vestaveny);
    auto radky = [](int n) {
        std::vector<std::tuple<int, std::string, std::string, int, std::string>> r;
        for (int i = 1; i <= n; ++i) r.emplace_back(i, "X" + std::to_string(i), "", 1, "DB");
        return r;
    };
    MelDRVyhl(radky(10));
    // The returned module is freed at once; the rows it loaded remain in the process's table.
    Spust();
    MelDRVyhl(radky(5));
    Spust();
    strlt_MZD r;
    RadekTabulkyMZD(5, r);
    EXPECT_EQ(r.LT, "X5,");
    // Row 6 held "X6," after the first start. It must be empty now, or rows of the previous unit
    // would be used with this one.
    RadekTabulkyMZD(6, r);
    EXPECT_EQ(r.LT, "");
    // A file that exists but has no rows leaves the built-in table in force.
    MelDRVyhl({});
    Spust();
    RadekTabulkyMZD(1, r);
    EXPECT_EQ(r.LT, vestaveny.LT);
    fs::remove(adr.Phs("MelDRVyhl.DB"));
    MelDRVyhl(radky(3));
    Spust();
    // The start with three rows comes first, so the next one, without a file, has something to
    // clear away; entry 0 must then carry the marker.
    fs::remove(adr.Phs("MelDRVyhl.DB"));
    Spust();
    EXPECT_EQ(NahradniTabulkaMZD()[0].LT, kZnackaPrazdneTabulkyMZD);
}

TEST_F(Ovr98Phs, TearDownStoresAPendingEditAndDisconnects) {
    adr.Radky(adr.Data("LHC.DB"), {{{"ID", C(1)}, {"LHC_NAZ", T("Les")}}});
    {
        auto m = Spust();
        ASSERT_TRUE(m->DB_zr98.Connected());
        // The edit is left without Post; FormDestroy has to store it before it disconnects.
        m->TB_LHC.Edit();
        m->TB_LHC.FieldByName("LHC_NAZ").SetAsString("Bor");
        m->FormDestroy();
        EXPECT_FALSE(m->DB_zr98.Connected());
        for (db::TTable* t : m->VsechnyTabulky()) EXPECT_FALSE(t->Active()) << t->Name;
    }
    // A separate table reads the value after the module is gone, so it comes from the file and not
    // from the module's buffer.
    db::TTable lhc;
    lhc.TableName = adr.Data("LHC.DB").string();
    lhc.Open();
    EXPECT_EQ(lhc.FieldByName("LHC_NAZ").AsString(), "Bor");
}

TEST_F(Ovr98Phs, TheRootMakesTheModuleOnceWithoutAskingAndFreesIt) {
    // By itself this setting would bring up the question. The root marks the source as chosen when
    // it makes the module, so nothing is asked.
    Qdl("[DATABASE]\nDATA=" + Data() + "\nMANAGER=ANO\n");
    auto* celek = new TLesniCelek();
    TEntity drzitel;  // keeps the code tables alive beyond the root
    drzitel.SetNextElement(celek->GetCiselnik());
    tciselnik* ciselnik = celek->GetCiselnik();
    TOvr98* m = celek->Ovr98();
    EXPECT_TRUE(ZdrojUzVybran);
    EXPECT_TRUE(dotazy.empty());
    EXPECT_EQ(celek->Ovr98(), m);
    EXPECT_EQ(celek->JakBylNacten, "Vym98-Paradox");
    EXPECT_EQ(celek->GetZdrojNazev(), Zdroj());
    EXPECT_EQ(celek->GetPHSNazev(), adr.Phs().parent_path().string());
    // The code tables now hold a pointer to a table owned by the module. Deleting the root frees
    // the module, so the entry must be gone afterwards or it would point to freed memory.
    ciselnik->PrevezmiTabulku("Tb_HS", &m->TB_HS);
    ASSERT_EQ(ciselnik->Tabulka("Tb_HS"), &m->TB_HS);
    delete celek;
    EXPECT_EQ(ciselnik->Tabulka("Tb_HS"), nullptr);

    // A root that says it read the newer tables makes the module when its directory is read.
    TLesniCelek druhy;
    // Nobody calls Ovr98() on this root; asking for the source name is enough to make the module
    // and take the directory from qdl.ini.
    druhy.JakBylNacten = "Vym98-Paradox";
    EXPECT_EQ(druhy.GetZdrojNazev(), Zdroj());
}

// A table that cannot be opened ends the start-up; the root shows the engine's message and
// keeps the module with what it opened.
TEST_F(Ovr98Phs, TheRootShowsAFailedStartUpAndKeepsTheModule) {
    db::TTable t;
    t.TableName = adr.Data("ODDELENI.DB").string();
    t.UpdateFieldDefs();
    // The definitions are copied while the table still exists, because the next steps delete it
    // and build it again without ODD.
    auto pole = t.FieldDefs.Items;
    std::erase_if(pole, [](const db::TFieldDef& f) { return f.Name == "ODD"; });
    t.DeleteTable();
    t.FieldDefs.Items = pole;
    t.CreateTable();
    TLesniCelek celek;
    TOvr98* m = celek.Ovr98();
    ASSERT_NE(m, nullptr);
    // The failure is shown once and does not reach the caller of Ovr98() as an exception.
    ASSERT_EQ(sluzby.Texts().size(), 1u);
    EXPECT_NE(sluzby.LastText().find("ODD"), std::string::npos) << sluzby.LastText();
    // TB_LHC opens before TB_ODD, so it is already active when the start-up ends.
    EXPECT_TRUE(m->TB_LHC.Active());
    EXPECT_FALSE(m->TB_ODD.Active());
    EXPECT_EQ(celek.JakBylNacten, "Vym98-Paradox");
}

}  // namespace
