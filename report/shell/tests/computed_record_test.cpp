// The record of the computed unit: the check of a table against the loaded unit, and the
// writer's keys read back by prefix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/os/ini_file.h"
#include "platform/rtl/strings.h"
#include "report/shell/computed_record.h"
#include "report/shell/report_state.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// The unit loaded here is what JeSpoctena compares a record with. It lives in globals, so they are
// reset both before and after each test.
struct Zaznam : ::testing::Test {
    fs::path koren = testsupport::ScratchDir();
    void SetUp() override {
        ObnovStavSestav();
        // File names are appended directly to this value, so it must end with a separator.
        AdresarTabulek = koren.string() + "/";
        KodLHC = "512301";
        NazevLHC = "Ořechová";
        PlatnostOd = "2021";
        PlatnostDo = "2030";
    }
    void TearDown() override { ObnovStavSestav(); }
    void Zapis(const std::map<std::string, std::string>& klice) {
        // WriteString adds to a file that exists, so a key left by the previous case would hide
        // the one that "a key missing" leaves out.
        fs::remove(koren / "Dexa.ini");
        os::TIniFile ini(AdresarTabulek + "Dexa.ini");
        for (const auto& [k, v] : klice) ini.WriteString("Vypoctene LHC", k, v);
    }
};

TEST_F(Zaznam, TheCheckWantsTheFileAndEveryKeyEqualTrimmedWithCaseCounting) {
    const std::map<std::string, std::string> presny = {
        {"A2_LHC_KOD", "512301"}, {"A2_LHC_NAZ", "Ořechová"}, {"A2_LHC_OD", "2021"}, {"A2_LHC_DO", "2030"}};
    struct {
        const char* pripad;
        std::map<std::string, std::string> zmena;
        const char* bezKlice;
        bool soubor;
        bool vysledek;
    } pripady[] = {
        {"exact", {}, nullptr, true, true},
        {"trailing blanks in the record", {{"A2_LHC_NAZ", "Ořechová  "}, {"A2_LHC_KOD", " 512301"}}, nullptr, true, true},
        {"letter case", {{"A2_LHC_NAZ", "ořechová"}}, nullptr, true, false},
        {"another validity", {{"A2_LHC_DO", "2031"}}, nullptr, true, false},
        {"file missing", {}, nullptr, false, false},
        {"a key missing", {}, "A2_LHC_OD", true, false},
        {"another table's record", {}, nullptr, true, true},
    };
    // Each case starts from the matching record, overwrites the keys in zmena and then drops
    // bezKlice, where null drops nothing.
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.pripad);
        auto klice = presny;
        for (const auto& [k, v] : p.zmena) klice[k] = v;
        if (p.bezKlice) klice.erase(p.bezKlice);
        Zapis(klice);
        // The table from the previous case is removed first, so it exists just when soubor asks
        // for it. Its content plays no part: one letter is enough.
        fs::remove(koren / "TABULKA2.DB");
        if (p.soubor) std::ofstream(koren / "TABULKA2.DB") << "x";
        TSpoctenyCelek z;
        EXPECT_EQ(JeSpoctena("A2", "TABULKA2.DB", &z), p.vysledek);
        // The record is handed back trimmed even when the check fails, also with the table
        // missing: " 512301" arrives as "512301".
        EXPECT_EQ(z.Kod, rtl::Trim(klice["A2_LHC_KOD"]));
        // The table may well exist at this point; the answer is no because the keys carry the
        // prefix A2.
        EXPECT_FALSE(JeSpoctena("A3", "TABULKA2.DB")) << "no A3 record";
    }
}

TEST_F(Zaznam, WhatTheRunWritesEachTableReadsBackByItsPrefix) {
    // These values differ from the loaded unit set in SetUp, so reading back "7" and not "512301"
    // shows which of the two the writer takes.
    SpoctenyKodLHC = "7";
    SpoctenyNazevLHC = "Celek";
    SpoctenaPlatnostOd = "2001";
    SpoctenaPlatnostDo = "2010";
    SpoctenyTypDat = "VYM 98";
    JeVybernyLes = true;
    const auto klice = ZaznamSpoctenehoCelku();
    // 39 keys: four unit keys for each of the eight prefixes read back below, and seven more. The
    // places checked next pin the order, with A1_TypDat directly after the four A1 keys and
    // Vyberny_Les at 18.
    ASSERT_EQ(klice.size(), 8u * 4 + 6 + 1);
    EXPECT_EQ(klice[0].first, "A1_LHC_KOD");
    EXPECT_EQ(klice[4], (std::pair<std::string, std::string>{"A1_TypDat", "VYM 98"}));
    EXPECT_EQ(klice[18], (std::pair<std::string, std::string>{"Vyberny_Les", "Ano"}));
    {
        // The inner block ends the life of this object before the record is read back.
        os::TIniFile ini(AdresarTabulek + "Dexa.ini");
        for (const auto& [k, v] : klice) ini.WriteString("Vypoctene LHC", k, v);
    }
    for (const char* prefix : {"A1", "A2", "A3", "A4", "A5", "A6", "PlT", "VYCH"}) {
        const TSpoctenyCelek z = CtiSpoctenyCelek(prefix);
        EXPECT_TRUE(z.Uplny) << prefix;
        // The four fields are joined to compare them at once: "7", "Celek", "2001" and "2010".
        EXPECT_EQ(z.Kod + z.Nazev + z.PlatnostOd + z.PlatnostDo, "7Celek20012010") << prefix;
    }
}

}  // namespace
