// Upgrades of older layouts of the newer taxation tables, run by the data module's start-up.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "code_tables/mzd_table.h"
#include "data_sources/ovr98.h"
#include "data_sources/source_choice.h"
#include "data_sources/tests/ovr98_fixture.h"
#include "data_sources/tests/paradox_fixture.h"
#include "forest_model/run_state.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/memory_tables.h"

using namespace ovr98_test;
using Strs = std::vector<std::string>;

namespace {

// Every file below a folder with its bytes and time.
using TObsah = std::map<std::string, std::pair<std::string, fs::file_time_type>>;
TObsah Obsah(const fs::path& slozka) {
    TObsah o;
    for (const auto& e : fs::recursive_directory_iterator(slozka)) {
        if (!e.is_regular_file() || rtl::UpperCase(e.path().extension().string()) == ".LCK") continue;  // locks of open tables
        std::ifstream f(e.path(), std::ios::binary);
        o[fs::relative(e.path(), slozka).string()] = {std::string(std::istreambuf_iterator<char>(f), {}), e.last_write_time()};
    }
    return o;
}

// Names of the files that differ between the two (added, removed or changed).
Strs Rozdil(const TObsah& a, const TObsah& b) {
    Strs r;
    for (const auto& [cesta, obsah] : a)
        if (!b.count(cesta) || b.at(cesta) != obsah) r.push_back(cesta);
    for (const auto& [cesta, obsah] : b)
        if (!a.count(cesta)) r.push_back(cesta);
    return r;
}

// Only the files of one table (its bare name before the first dot).
TObsah Tabulky(const TObsah& o, const std::set<std::string>& jmena) {
    TObsah v;
    for (const auto& [cesta, obsah] : o)
        if (jmena.count(cesta.substr(0, cesta.find('.')))) v[cesta] = obsah;
    return v;
}

std::vector<fs::path> Zalohy(const fs::path& slozka) {
    std::vector<fs::path> z;
    for (const auto& e : fs::directory_iterator(slozka))
        if (e.is_directory() && e.path().filename().string().starts_with("ZALOHA_")) z.push_back(e.path());
    return z;
}

struct Ovr98Upravy : ::testing::Test {
    TAdresareOvr98 adr;
    ui::ScriptedServices sluzby;

    void SetUp() override {
        ObnovStavModelu();
        ZdrojUzVybran = false;
        adr.Ciselniky();
        std::ofstream(adr.koren / "prog" / "qdl.ini") << "[DATABASE]\nDATA=PATH=" << adr.Data().parent_path().string()
                                                        << "\nMANAGER=NE\n";
    }
    void TearDown() override {
        PredPrikazemUpravy() = nullptr;
        ObnovStavModelu();
        ObnovNahradniTabulkuMZD();
    }
    void NarodniPark() const { std::ofstream(adr.Phs("phs.ini")) << "[ObecneParametry]\nVerzeProNarodniPark=ANO\n"; }

    // The table made again in an older layout: without the columns, with texts of other
    // lengths, keeping its keys; then the rows.
    void Starsi(const fs::path& soubor, const Strs& bez, const std::map<std::string, int>& delky = {},
                const std::vector<TRadek>& radky = {}) const {
        db::TTable t;
        t.TableName = soubor.string();
        t.UpdateFieldDefs();
        t.UpdateIndexDefs();
        auto pole = t.FieldDefs.Items;
        const auto indexy = t.IndexDefs.Items;
        std::erase_if(pole, [&](const db::TFieldDef& f) {
            return std::any_of(bez.begin(), bez.end(), [&](const std::string& b) { return b == f.Name; });
        });
        for (auto& f : pole)
            if (delky.count(f.Name)) f.Size = delky.at(f.Name);
        t.DeleteTable();
        t.FieldDefs.Items = pole;
        t.IndexDefs.Items = indexy;
        t.CreateTable();
        adr.Radky(soubor, radky);
    }

    std::unique_ptr<TOvr98> Spust() const {
        auto m = std::make_unique<TOvr98>();
        m->FormCreate();
        return m;
    }
};

void OcekavejSloupce(db::TTable& t, const Strs& sloupce) {
    ASSERT_TRUE(t.Active()) << t.Name;
    for (const auto& s : sloupce) EXPECT_NE(t.FindField(s), nullptr) << t.Name << " " << s;
}

const Strs kZony = {"EVL_KOD", "PO_KOD", "CHKO_KOD", "CHKO_Z_KOD", "NP_KOD", "NP_Z_KOD", "NPP_KOD", "NPR_KOD", "PP_KOD",
                    "PR_KOD", "SCHU_KOD"};
Strs SBarvami(const Strs& sloupce) {
    Strs v = sloupce;
    for (const auto& s : sloupce) v.push_back(s + "_br");
    return v;
}

TEST_F(Ovr98Upravy, ACurrentDirectoryIsLeftUntouchedAndEveryTableOpens) {
    NarodniPark();
    Spust();  // makes the organisation lists, which the layouts do not ship
    const TObsah data = Obsah(adr.Data()), phs = Obsah(adr.Phs());
    for (int beh = 0; beh < 2; ++beh) {
        auto m = Spust();
        for (db::TTable* t : {&m->TB_LHC, &m->TB_ODD, &m->TB_DL, &m->TB_Porost, &m->TB_SK, &m->TB_ETAZ, &m->TB_DR, &m->Tb_Poskoz,
                              &m->TB_TEZOB, &m->TB_NAVRH, &m->TB_Pror, &m->TB_ZAL, &m->Tb_navrh1, &m->Tb_BZL, &m->Tb_jine,
                              &m->Tb_OST, &m->TB_POR_POZN, &m->TB_PREKRYV1, &m->Tb_ZvlSt, &m->TB_PS_POZN, &m->TB_ID,
                              &m->TB_KATAStry, &m->TB_HS})
            EXPECT_TRUE(t->Active()) << t->Name;
    }
    EXPECT_EQ(Rozdil(Obsah(adr.Data()), data), Strs{});
    EXPECT_EQ(Rozdil(Obsah(adr.Phs()), phs), Strs{});
    EXPECT_TRUE(sluzby.Texts().empty()) << sluzby.LastText();
}

// One directory of an older release: every upgrade that applies to it runs once, the rows
// keep their values, and the backup holds the old files of exactly the tables changed.
TEST_F(Ovr98Upravy, AnOlderDirectoryGetsTheColumnsOfTheCurrentLayout) {
    NarodniPark();
    Starsi(adr.Data("PS.DB"), SBarvami({"CISLO_TEL", "TXTNEPIS", "PocCasti", "MNG_REZIM", "LVS", "PLT", "EVL_KOD", "PO_KOD",
                                         "CHKO_KOD", "CHKO_Z_KOD", "NP_KOD", "NP_Z_KOD", "NPP_KOD", "NPR_KOD", "PP_KOD",
                                         "PR_KOD", "SCHU_KOD"}));
    Starsi(adr.Data("ETAZ.DB"), {"TBH_P", "TBH_P_br", "ProcentoTBH", "ProcentoTBH_br", "KVAL_HS", "KVAL_HS_br", "EtVedle",
                                 "EtVedle_br", "STR_VRS", "PROC_HS"},
           {}, {{{"ID", C(50)}, {"VAZBA", C(40)}, {"ETAZ", T("1")}, {"EKOL_HOD", T("A1")}},
                {{"ID", C(51)}, {"VAZBA", C(40)}, {"ETAZ", T("2")}, {"EKOL_HOD", T("B")}}});
    Starsi(adr.Data("POROST.DB"), {"ZONACE", "CISLO_ZONY", "LES_PODOBL", "LES_PODOBL_br"});
    Starsi(adr.Data("DREVINA.DB"), SBarvami({"GEN_PUVOD", "GEN_PUVOD_OBLAST", "RS_KLON"}));
    Starsi(adr.Data("LHC.DB"), {"LHC_KOD_ID", "KU_DATUM", "LHC_IND_TV", "LHC_IND_TO"}, {}, {{{"ID", C(1)}}});
    const std::string dlouhy(30, 'x');
    Starsi(adr.Data("BEZLESI.DB"), {"CISLO_TEL", "INV_CIS", "INV_CIS_br", "LVS", "LVS_br", "LT", "LT_br", "SLT", "SLT_br"},
           {{"BZL_VYUZ", 30}},
           {{{"ID", C(1)}, {"BZL_VYUZ", T("orná půda")}}, {{"ID", C(2)}, {"BZL_VYUZ", db::Value(dlouhy)}}, {{"ID", C(3)}}});
    Starsi(adr.Data("JINE_POZ.DB"), {"Vyuziti", "Kategorie"});
    Starsi(adr.Data("OST_POZ.DB"), SBarvami(kZony));
    for (const char* f : {"ZvlSt.DB", "ZvlSt.PX"}) fs::remove(adr.Data(f));
    Starsi(adr.Phs("KATASTRY.DB"), {"ORP"});
    Starsi(adr.Phs("TAB_HS.DB"), {"ODVOZ_TEZ", "SEST_DTO"});
    const TObsah data = Obsah(adr.Data()), phs = Obsah(adr.Phs());

    {
        auto m = Spust();
        EXPECT_EQ(sluzby.Texts(), (Strs{"V tabulce jiné vyplňte kolonku Vyuziti.Použijte program Opravy.",
                                        "V tabulce jiné vyplňte kolonku Kategorie. Použijte program Opravy."}));
        OcekavejSloupce(m->TB_SK, SBarvami({"TXTNEPIS", "MNG_REZIM", "LVS", "PLT", "EVL_KOD", "SCHU_KOD"}));
        OcekavejSloupce(m->TB_SK, {"CISLO_TEL", "PocCasti"});
        OcekavejSloupce(m->TB_ETAZ, {"PROC_HS", "TBH_P", "TBH_P_br", "ProcentoTBH", "ProcentoTBH_br", "KVAL_HS", "KVAL_HS_BR",
                                     "EtVedle", "EtVedle_BR", "STR_VRS"});
        OcekavejSloupce(m->TB_Porost, {"ZONACE", "CISLO_ZONY", "LES_PODOBL", "LES_PODOBL_br"});
        OcekavejSloupce(m->TB_DR, SBarvami({"GEN_PUVOD", "GEN_PUVOD_OBLAST", "RS_KLON"}));
        OcekavejSloupce(m->TB_LHC, {"LHC_KOD_ID", "KU_DATUM", "LHC_IND_TV", "LHC_IND_TO"});
        EXPECT_EQ(m->TB_LHC.FieldByName("KU_DATUM").DataType, db::ftDate);
        OcekavejSloupce(m->Tb_BZL, {"CISLO_TEL", "INV_CIS", "INV_CIS_br", "LVS", "LVS_br", "LT", "LT_br", "SLT", "SLT_br"});
        OcekavejSloupce(m->Tb_jine, {"Vyuziti", "Kategorie"});
        OcekavejSloupce(m->Tb_OST, SBarvami(kZony));
        OcekavejSloupce(m->Tb_ZvlSt, {"IZVL_STAT"});
        OcekavejSloupce(m->TB_KATAStry, {"ORP"});
        OcekavejSloupce(m->TB_HS, {"ODVOZ_TEZ", "SEST_DTO"});
        EXPECT_EQ(m->TB_HS.FieldByName("SEST_DTO").Size, 2);

        EXPECT_EQ(m->Tb_BZL.FieldByName("BZL_VYUZ").Size, 70);
        EXPECT_EQ(testsupport::Column(m->Tb_BZL, "BZL_VYUZ"), (Strs{"orná půda", dlouhy, ""}));
        EXPECT_EQ(m->Tb_BZL.FindField("BZL_VYUZ_pom"), nullptr);
        m->TB_ETAZ.SetMasterSource(nullptr);
        EXPECT_EQ(testsupport::Column(m->TB_ETAZ, "STR_VRS"), (Strs{"A1", "B"}));
    }

    // The backup holds the old files of the tables that changed, and only those.
    // ZvlSt.DB, made by this start-up and then given a column, is saved as it was made.
    const std::set<std::string> zmenene = {"PS", "ETAZ", "POROST", "DREVINA", "LHC", "BEZLESI", "JINE_POZ", "OST_POZ"};
    const auto zalohy = Zalohy(adr.Data());
    ASSERT_EQ(zalohy.size(), 1u);
    TObsah zaloha = Tabulky(Obsah(zalohy[0]), zmenene);
    for (auto& [cesta, obsah] : zaloha)
        if (data.count(cesta)) obsah.second = data.at(cesta).second;  // a copy has its own time
    EXPECT_EQ(Rozdil(zaloha, Tabulky(data, zmenene)), Strs{});
    EXPECT_EQ(Obsah(zalohy[0]).size(), zaloha.size() + 2);  // and ZvlSt.DB, ZvlSt.PX
    const auto zalohyPhs = Zalohy(adr.Phs());
    ASSERT_EQ(zalohyPhs.size(), 1u);
    EXPECT_EQ(Obsah(zalohyPhs[0]).size(), Tabulky(phs, {"KATASTRY", "TAB_HS"}).size());

    // A second start-up finds everything in place.
    const TObsah poUprave = Obsah(adr.Data());
    sluzby.shown.clear();
    Spust();
    EXPECT_EQ(Rozdil(Obsah(adr.Data()), poUprave), Strs{});
    EXPECT_EQ(Zalohy(adr.Data()).size(), 1u);
    EXPECT_TRUE(sluzby.Texts().empty()) << sluzby.LastText();
}

TEST_F(Ovr98Upravy, AFailedWideningLeavesTheTableAsItWasAndOpen) {
    Starsi(adr.Data("BEZLESI.DB"), {}, {{"BZL_VYUZ", 30}}, {{{"ID", C(1)}, {"BZL_VYUZ", T("louka")}}});
    const TObsah pred = Tabulky(Obsah(adr.Data()), {"BEZLESI"});
    ASSERT_GE(pred.size(), 2u);  // the table and its primary index
    Strs spustene;
    PredPrikazemUpravy() = [&](const std::string& prikaz) {
        spustene.push_back(prikaz);
        if (prikaz.find("add column BZL_VYUZ") != std::string::npos) throw rtl::Exception("injected");
    };
    auto m = Spust();
    // Tried in both runs of the opening, each time put back.
    const Strs cyklus = {"ALTER TABLE BEZLESI add BZL_VYUZ_pom char(70)", "UPDATE BEZLESI SET BZL_VYUZ_pom = BZL_VYUZ",
                         "ALTER TABLE BEZLESI drop column BZL_VYUZ", "ALTER TABLE BEZLESI add column BZL_VYUZ char(70)"};
    Strs dvakrat = cyklus;
    dvakrat.insert(dvakrat.end(), cyklus.begin(), cyklus.end());
    EXPECT_EQ(spustene, dvakrat);
    EXPECT_EQ(Rozdil(Tabulky(Obsah(adr.Data()), {"BEZLESI"}), pred), Strs{});
    ASSERT_TRUE(m->Tb_BZL.Active());
    EXPECT_EQ(m->Tb_BZL.FieldByName("BZL_VYUZ").Size, 30);
    EXPECT_EQ(testsupport::Column(m->Tb_BZL, "BZL_VYUZ"), Strs{"louka"});
    EXPECT_TRUE(m->TB_ID.Active());  // the start-up went on
}

// A failing step of the storey table shows where it failed and skips the rest of the opening.
TEST_F(Ovr98Upravy, AStoreyFailureShowsItsMarkerAndSkipsTheRest) {
    const struct {
        const char* selze;  // the statement made to fail
        Strs bez;           // columns the storey table lacks besides these
        const char* zprava;
    } pripady[] = {
        {"ADD PROC_HS", {}, "Nemohu otevřít tabulku ETAZ.DB. Chyba na BB5"},
        {"", {"EKOL_HOD"}, "Nemohu otevřít tabulku ETAZ.DB. Chyba na BB7"},  // PROC_HS added, still not open
        {"ADD KVAL_HS INTEGER", {}, "Nemohu otevřít tabulku ETAZ.DB chyba \"ALTER TABLE ETAZ\nADD KVAL_HS INTEGER\" CC6"},
        {"ADD KVAL_HS_BR", {}, "Nemohu otevřít tabulku ETAZ.DB chyba CC10"},
        {"ADD EtVedle_BR", {}, "Nemohu otevřít tabulku ETAZ.DB chyba CC10"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.zprava);
        fs::copy_file(fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path() / "PRAZDDATA" / "ZDROJ" / "ETAZ.DB", adr.Data("ETAZ.DB"),
                      fs::copy_options::overwrite_existing);
        Strs bez = {"PROC_HS", "KVAL_HS", "KVAL_HS_br", "EtVedle", "EtVedle_br"};
        bez.insert(bez.end(), p.bez.begin(), p.bez.end());
        Starsi(adr.Data("ETAZ.DB"), bez);
        sluzby.shown.clear();
        PredPrikazemUpravy() = [&](const std::string& prikaz) {
            if (*p.selze && prikaz.find(p.selze) != std::string::npos) throw rtl::Exception("injected");
        };
        auto m = Spust();
        // Once in each run of the opening (the second run meets what the first one left).
        ASSERT_EQ(sluzby.Texts().size(), 2u);
        EXPECT_EQ(sluzby.Texts()[0], p.zprava);
        EXPECT_FALSE(m->TB_DR.Active());
        EXPECT_FALSE(m->Tb_BZL.Active());
    }
}

// Without the right to write into the data directory its tables cannot even be opened for
// sharing, so the start-up ends with the engine's message before any upgrade, and nothing of
// the directory changes.
TEST_F(Ovr98Upravy, AReadOnlyDataDirectoryStaysAsItIs) {
    Starsi(adr.Data("BEZLESI.DB"), {}, {{"BZL_VYUZ", 30}}, {{{"ID", C(1)}, {"BZL_VYUZ", T("louka")}}});
    Starsi(adr.Data("DREVINA.DB"), SBarvami({"GEN_PUVOD", "GEN_PUVOD_OBLAST", "RS_KLON"}));
    const auto vse = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all;
    source_test::Pruchozi(adr.koren);
    for (const auto& e : fs::recursive_directory_iterator(adr.koren)) fs::permissions(e.path(), vse);
    const auto cteni = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                       fs::perms::others_exec;
    fs::permissions(adr.Data(), cteni);
    for (const auto& e : fs::directory_iterator(adr.Data())) fs::permissions(e.path(), fs::perms::owner_all | fs::perms::others_read);
    const TObsah pred = Obsah(adr.Data());
    const int vysledek = source_test::BezPrav([&] {
        try {
            Spust();
            return 1;
        } catch (const rtl::Exception&) {
            return 0;
        }
    });
    fs::permissions(adr.Data(), vse);
    EXPECT_EQ(vysledek, 0);
    EXPECT_EQ(Rozdil(Obsah(adr.Data()), pred), Strs{});
    EXPECT_TRUE(Zalohy(adr.Data()).empty());
}

}  // namespace
