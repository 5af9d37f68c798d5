// The computation run on small units: the passes with the compartment filter, a cancel in pass
// 1, the record in Dexa.ini, the plan period, the forest offices, a failing builder, the check
// outputs of the prumzakm folder and the progress window.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "platform/db/table.h"
#include "platform/os/ini_file.h"
#include "platform/rtl/exception.h"
#include "report/tables/tests/run_fixture.h"

using namespace run_test;

namespace {

// Events recorded before the first compartment. The tests compare them with the first eight events
// of a run, so both the order and the number of names count.
const Strs kZalozeni = {"VytvorSeznamKatastru", "ZalozVychovu40", "ZalozPlochoveTabulky", "ZalozMelioracniDreviny",
                        "ZalozMimoradneTezby", "ZalozTabulkyZalesneni", "ZalozTabulkuGenKlas", "ZalozTabulkyRekapitulace"};
// Events recorded for each compartment after its visits, in this order and each followed by a
// blank and the compartment's number.
const Strs kZaOddelenim = {"ZapisPlochyOddeleni", "SectiTabulku5", "SectiTabulku6", "ZapisVychovu40",
                           "ZapisMelioracniDreviny", "ZapisMimoradneTezby", "ZapisZalesneni", "ZapisFenotypoveTridy"};
// The end of a run's event list, compared as its exact tail. Table 1 is saved after tables 2 to 6,
// and each Rtf event is followed by its own UlozRtf. The last document carries the name and years
// of the test unit, so a change of the fixture's unit changes this list too.
const Strs kZaver = {"UlozTabulku2", "UlozTabulku3", "UlozTabulku4", "UlozTabulku5", "UlozTabulku6",
                     "ZapisSumarPloch", "DokonciVychovu40", "DokonciMelioracniDreviny", "DokonciMimoradneTezby",
                     "DokonciZalesneni", "UzavriTabulkuGenKlas", "UlozTabulku1", "UvolniXls",
                     "RtfMelioracniDreviny", "UlozRtf", "RtfOdchylkyTezby 0", "UlozRtf", "RtfOdchylkyTezby 1", "UlozRtf",
                     "RtfZalesneni 0", "UlozRtf", "RtfZalesneni 1", "UlozRtf", "RtfZalesneni 2", "UlozRtf",
                     "RtfZalesneni 3", "UlozRtf", "RtfZalesneniPoDrevinach", "UlozRtf", "RtfFenotypoveTridy", "UlozRtf",
                     "RtfVychova40 Zkušební celek Čtyři 2021-2030", "UlozRtf"};

// The events whose name begins with the prefix.
Strs Udalosti(const Strs& vse, const std::string& prefix) {
    // rfind with start position 0 can match only at the beginning of the text, which makes it a
    // prefix test. Callers that need a whole name add the blank that ends it, as in "V1 ".
    Strs out;
    std::copy_if(vse.begin(), vse.end(), std::back_inserter(out), [&](const std::string& u) { return u.rfind(prefix, 0) == 0; });
    return out;
}

// The compartments of the visits of a pass, once each, in order.
std::vector<int> Navstivena(const Strs& vse, const std::string& faze) {
    // Only neighbouring repeats are merged. A compartment visited again after another one would
    // appear twice, so the comparison also catches a broken order.
    std::vector<int> out;
    for (const auto& u : Udalosti(vse, faze + " ")) {
        // The number starts at index 3, after a phase name of two characters and a blank. For "V1
        // 5" stoi reads 5, and it stops at the first character that is not a digit.
        const int odd = std::stoi(u.substr(3));
        if (out.empty() || out.back() != odd) out.push_back(odd);
    }
    return out;
}

Strs Sekce(const fs::path& ini, const std::string& sekce) { return os::TIniFile(ini.string()).ReadSection(sekce); }
std::string Hodnota(const fs::path& ini, const std::string& sekce, const std::string& klic) {
    return os::TIniFile(ini.string()).ReadString(sekce, klic, "<none>");
}

// The keys of the record in the order of writing, 40 in all: the time, eight groups of four keys
// for the unit, six further ones of A1 and Vyberny_Les. The options of the etat are not among
// them, because they must outlive a cancelled run.
const Strs kKliceZaznamu = [] {
    Strs k = {"DatetimeName"};
    auto tabulka = [&](const std::string& t) {
        for (const char* p : {"_LHC_KOD", "_LHC_NAZ", "_LHC_OD", "_LHC_DO"}) k.push_back(t + p);
    };
    tabulka("A1");
    for (const char* p : {"A1_TypDat", "A1_LES_URAD", "A1_LES_OBL", "A1_LES_URAD1", "A1_LES_OBL1", "A1_LES_URAD2"})
        k.push_back(p);
    tabulka("A2");
    tabulka("A3");
    // This key stands between the groups A3 and A4, so the groups cannot be made in a single loop.
    k.push_back("Vyberny_Les");
    for (const char* t : {"A4", "A5", "A6", "PlT", "VYCH"}) tabulka(t);
    return k;
}();

// The unit has compartments 3, 5, 7 and 9 and the filter lets in 5 and 7. The filter limits the
// visits alone: the stands, the progress and the tables of a compartment are still done for all
// four.
TEST_F(Vypocet, TheFilterAdmitsItsCompartmentsInBothPassesWhileEveryCompartmentIsCountedAndBuilt) {
    Nacti();
    *LadiciSeznamOddeleni = {"5", "7"};
    std::vector<int> postup;
    // Postup is read at each visit of pass 2. Compartment 3 is not visited but is counted, so the
    // last visit sees 3 and not 2.
    zaznam.priNavsteve2 = [&](TFVypoc& v, TOddeleni&) { postup.push_back(v.Postup); };
    Spust();
    const Strs& u = zaznam.udalosti;
    EXPECT_EQ(Navstivena(u, "V1"), (std::vector<int>{5, 7}));
    EXPECT_EQ(Navstivena(u, "V2"), (std::vector<int>{5, 7}));
    EXPECT_EQ(zaznam.Pocet("ZapisPorostyOddeleni"), 4);
    EXPECT_EQ(postup.back(), 3);  // compartment 7 is the third
    EXPECT_EQ(FHlaska1BezOkna().Progress, 4);
    // The expected list is built compartment by compartment, 4 times 8 events. It would not match
    // a run that did one builder for all compartments before the next.
    Strs oddelenim;
    for (int odd : {3, 5, 7, 9})
        for (const auto& h : kZaOddelenim) oddelenim.push_back(h + " " + std::to_string(odd));
    // The blank after the name keeps events out that merely begin alike. The run's own order is
    // kept, so the comparison covers the sequence as well as the number.
    Strs skutecne;
    for (const auto& h : u)
        if (std::find_if(kZaOddelenim.begin(), kZaOddelenim.end(), [&](const std::string& z) { return h.rfind(z + " ", 0) == 0; }) != kZaOddelenim.end())
            skutecne.push_back(h);
    EXPECT_EQ(skutecne, oddelenim);
    // Preparation first, the closing builders last, in their order.
    EXPECT_EQ(Strs(u.begin(), u.begin() + 8), kZalozeni);
    EXPECT_EQ(Strs(u.end() - static_cast<long>(kZaver.size()), u.end()), kZaver);
    EXPECT_TRUE(ui.Texts().empty());
    EXPECT_FALSE(VypocetBezi);
    EXPECT_EQ(FVypoc, nullptr);
}

// With no compartment there is nothing to visit or to close, yet preparation, recapitulation,
// closing builders and the record must all happen once.
TEST_F(Vypocet, AUnitWithoutCompartmentsSkipsBothPassesAndStillBuildsAndRecords) {
    {
        // The table lives in a block of its own so that it is gone before Nacti loads the unit
        // from the same folder.
        db::TTable t;
        t.TableName = (data / "ODDELENI.DB").string();
        t.Open();
        t.EmptyTable();
    }
    Nacti();
    Spust();
    const Strs& u = zaznam.udalosti;
    EXPECT_TRUE(Udalosti(u, "V1 ").empty());
    EXPECT_TRUE(Udalosti(u, "V2 ").empty());
    EXPECT_EQ(zaznam.Pocet("ZapisPorostyOddeleni"), 0);
    // The builders of a compartment must not run for a compartment number 0 that no row has set.
    EXPECT_EQ(zaznam.Pocet("ZapisPlochyOddeleni 0"), 0);
    for (const auto& h : kZalozeni) EXPECT_EQ(zaznam.Pocet(h), 1) << h;
    for (const char* h : {"UkonciRekapitulaci", "UlozSesit", "UvolniRekapitulaci"}) EXPECT_EQ(zaznam.Pocet(h), 1) << h;
    EXPECT_EQ(Strs(u.end() - static_cast<long>(kZaver.size()), u.end()), kZaver);
    EXPECT_EQ(FHlaska1BezOkna().MaxValue, 0);
    EXPECT_EQ(Hodnota(Tabulky("Dexa.ini"), "Vypoctene LHC", "A1_LHC_KOD"), "512302");
}

// "Zruš" in pass 1: the rest is loaded and counted without visits, the recapitulation is still
// saved and the tables built, but no averages, no pass 2 and no record over the partial tables.
TEST_F(Vypocet, ACancelInPass1LeavesNoRecordOverThePartialTables) {
    // The folder is there on purpose. PRUMZAKM.DB is written only where it exists, so its absence
    // after the run is owed to the cancel and not to a missing folder.
    fs::create_directories(prog / "prumzakm");
    Nacti();
    {
        // An older record is planted first. Its unit keys must be blanked, since the tables they
        // describe are overwritten, while the etat option and the language of the documents must
        // stay.
        os::TIniFile ini(Tabulky("Dexa.ini").string());
        ini.WriteString("Vypoctene LHC", "DatetimeName", "2000010100");
        ini.WriteString("Vypoctene LHC", "A1_LHC_KOD", "999");
        ini.WriteString("Vypoctene LHC", "VYCH_LHC_DO", "2010");
        ini.WriteString("Vypoctene LHC", "Vyberny_Les", "Ano");
        ini.WriteString("Vypoctene LHC", "Etat_32e", "induktivni");
        ini.WriteString("Sestavy", "jazyk", "nemecky");
    }
    zaznam.priNavsteve1 = [](TFVypoc& v, TOddeleni& o) {
        // Both sums get data in pass 1, so the averages would have something to write if the
        // cancel did not stop them.
        v.SeznamUradu->addplo("1", "Úřad", 1.0);
        v.HSDrevPrIntVek->Pricti("245", 5, 3, true, 1.0, 1.0, 9, 9);
        // The button is pressed while compartment 5 is visited. Compartments 7 and 9 are then
        // loaded and counted without a visit, which gives visits {3, 5} but four calls of
        // ZapisPorostyOddeleni.
        if (o.ODD == 5) FHlaska1BezOkna().BitBtn1Click();
    };
    Spust();
    const Strs& u = zaznam.udalosti;
    EXPECT_EQ(Navstivena(u, "V1"), (std::vector<int>{3, 5}));
    EXPECT_EQ(zaznam.Pocet("ZapisPorostyOddeleni"), 4);
    EXPECT_TRUE(Udalosti(u, "V2").empty());
    EXPECT_TRUE(Udalosti(u, "ZapisPlochyOddeleni").empty());
    for (const char* h : {"UkonciRekapitulaci", "UlozSesit"}) EXPECT_EQ(zaznam.Pocet(h), 1) << h;
    EXPECT_EQ(Strs(u.end() - static_cast<long>(kZaver.size()), u.end()), kZaver);
    EXPECT_FALSE(fs::exists(prog / "prumzakm" / "PRUMZAKM.DB"));
    const fs::path ini = Tabulky("Dexa.ini");
    // The time is replaced by that of the cancelled run and is the one record key that keeps a
    // value.
    EXPECT_NE(Hodnota(ini, "Vypoctene LHC", "DatetimeName"), "2000010100");
    EXPECT_EQ(Hodnota(ini, "Vypoctene LHC", "DatetimeName"), DatetimeName);
    for (const auto& k : kKliceZaznamu)
        if (k != "DatetimeName") EXPECT_EQ(Hodnota(ini, "Vypoctene LHC", k), "") << k;
    EXPECT_EQ(Hodnota(ini, "Vypoctene LHC", "Etat_32e"), "induktivni");
    EXPECT_EQ(Hodnota(ini, "Sestavy", "jazyk"), "nemecky");
    EXPECT_EQ(Hodnota(ini, "Program", "Jmeno"), "<none>");
    EXPECT_EQ(SpoctenyLesniUrad, "");
    // The office met before the cancel still reaches its table, as one row although it was added
    // at more than one visit, but its name does not go into the text for the record.
    EXPECT_EQ(Radky(Tabulky("TabOkresy.DB")), (std::vector<Strs>{{"1", "Úřad"}}));
    EXPECT_FALSE(VypocetBezi);
}


TEST_F(Vypocet, ACompleteRunWritesTheRecordInItsOrder) {
    struct Pripad {
        std::string jazyk, ulozeny;
        bool etat32e;
    };
    // The language is trimmed and put into lower case before it is stored, so " NEMECKY " becomes
    // "nemecky". Without the setting "cesky" is used.
    for (const Pripad& p : {Pripad{"Jazyk= NEMECKY ", "nemecky", true}, Pripad{"Jazyk=cesky", "cesky", false},
                            Pripad{"", "cesky", false}}) {
        SCOPED_TRACE(p.jazyk);
        // The result folder goes away before each case. Keys left in an old Dexa.ini would keep
        // their places, and the order checked below would be that of an earlier run.
        fs::remove_all(data / "Tabulky");
        Qdl("[Sestavy]\r\n" + p.jazyk + "\r\n");
        Nacti();
        FNastVyp.CB32eInd.Checked = p.etat32e;
        FNastVyp.CBPtOInd.Checked = true;
        Spust();
        const fs::path ini = Tabulky("Dexa.ini");
        // The three etat options come after the 40 keys of the record, and they are present even
        // when not chosen, with an empty value.
        Strs klice = kKliceZaznamu;
        for (const char* k : {"Etat_32e", "Etat_32g", "Etat_PtO"}) klice.push_back(k);
        EXPECT_EQ(Sekce(ini, "Vypoctene LHC"), klice);
        const std::string cas = Hodnota(ini, "Vypoctene LHC", "DatetimeName");
        EXPECT_EQ(cas.size(), 10u);
        EXPECT_TRUE(std::all_of(cas.begin(), cas.end(), ::isdigit));
        for (const char* t : {"A1", "A2", "A3", "A4", "A5", "A6", "PlT", "VYCH"}) {
            EXPECT_EQ(Hodnota(ini, "Vypoctene LHC", std::string(t) + "_LHC_KOD"), "512302");
            EXPECT_EQ(Hodnota(ini, "Vypoctene LHC", std::string(t) + "_LHC_NAZ"), "Zkušební celek Čtyři");
            EXPECT_EQ(Hodnota(ini, "Vypoctene LHC", std::string(t) + "_LHC_OD"), "2021");
            EXPECT_EQ(Hodnota(ini, "Vypoctene LHC", std::string(t) + "_LHC_DO"), "2030");
        }
        EXPECT_EQ(Hodnota(ini, "Vypoctene LHC", "A1_TypDat"), celek->GetLHC()->PUVOD_DAT);
        EXPECT_EQ(Hodnota(ini, "Vypoctene LHC", "Vyberny_Les"), "Ne");
        EXPECT_EQ(Hodnota(ini, "Sestavy", "jazyk"), p.ulozeny);
        EXPECT_EQ(Nemecky, p.ulozeny == "nemecky");
        EXPECT_EQ(Hodnota(ini, "Vypoctene LHC", "Etat_32e"), p.etat32e ? "induktivni" : "");
        EXPECT_EQ(Hodnota(ini, "Vypoctene LHC", "Etat_32g"), "");
        EXPECT_EQ(Hodnota(ini, "Vypoctene LHC", "Etat_PtO"), "induktivni");
        EXPECT_EQ(Hodnota(ini, "Program", "Jmeno"), "report_tables_tests");
        EXPECT_EQ(Hodnota(ini, "Program", "Verze"), "1.2.3.4");
        // The next case loads the unit anew, so what this one loaded is released and its events
        // are cleared.
        celek.reset();
        glo.reset();
        zaznam.udalosti.clear();
    }
}

TEST_F(Vypocet, ThePlanPeriodComesFromTheValidityYears) {
    Nacti();
    struct Pripad {
        const char *od, *do_;
        double T;
    };
    // The period is the last year less the first plus one: 2022 - 2013 + 1 = 10, and a single year
    // gives 1. Reversed years would give -8, and 10 is used instead. A year that is not a number
    // counts as 0, hence 2013 - 0 + 1 = 2014.
    for (const Pripad& p : {Pripad{"2013", "2022", 10}, Pripad{"2013", "2013", 1}, Pripad{"2022", "2013", 10},
                            Pripad{"x", "2013", 2014}}) {
        SCOPED_TRACE(std::string(p.od) + "-" + p.do_);
        PlatnostOd = p.od;
        PlatnostDo = p.do_;
        // -1 cannot come from the cases, so it would show that pass 1 made no visit.
        double T = -1;
        zaznam.priNavsteve1 = [&](TFVypoc& v, TOddeleni&) { T = v.T; };
        Spust();
        EXPECT_EQ(T, p.T);
    }
}

// The offices in ascending order of area; four names to a text, each followed by ", " unless
// it is the list's last; from the thirteenth on none.
TEST_F(Vypocet, TheForestOfficesGoToTabOkresyByAreaAndTheirNamesIntoTheRecord) {
    Nacti();
    // The hook reads this number by reference, so the second run below gets three offices from the
    // same hook.
    int pocet = 14;
    zaznam.priNavsteve2 = [&](TFVypoc& v, TOddeleni& o) {
        // The hook runs at each visit of pass 2. The test of Count lets it fill the list once,
        // otherwise the areas would be added again.
        if (o.ODD != 3 || v.SeznamUradu->Count() > 0) return;
        for (int i = 1; i <= pocet; ++i)
            v.SeznamUradu->addplo(" " + std::to_string(100 + i), " Úřad " + std::to_string(i) + " ", 100.0 - i);
        v.SeznamOblasti->addplo("40", "Oblast", 1.0);
    };
    Spust();
    const auto radky = Radky(Tabulky("TabOkresy.DB"));
    ASSERT_EQ(radky.size(), 14u);
    // Office i has the area 100 - i, so office 14 with 86 comes first and office 1 with 99 last.
    // The name is trimmed, the code keeps its leading blank.
    EXPECT_EQ(radky.front(), (Strs{" 114", "Úřad 14"}));
    EXPECT_EQ(radky.back(), (Strs{" 101", "Úřad 1"}));
    // Three texts of four names take twelve offices. The thirteenth and fourteenth, offices 2 and
    // 1, are in the table only, and the third text still ends with ", " because the list goes on
    // after it.
    EXPECT_EQ(SpoctenyLesniUrad, "Úřad 14, Úřad 13, Úřad 12, Úřad 11, ");
    EXPECT_EQ(SpoctenyLesniUrad1, "Úřad 10, Úřad 9, Úřad 8, Úřad 7, ");
    EXPECT_EQ(SpoctenyLesniUrad2, "Úřad 6, Úřad 5, Úřad 4, Úřad 3, ");
    EXPECT_EQ(SpoctenaLesniOblast, "Oblast");
    EXPECT_EQ(Radky(Tabulky("TabOblasti.DB")), (std::vector<Strs>{{"40", "Oblast"}}));
    const fs::path ini = Tabulky("Dexa.ini");
    // Read back from the ini file, the text has lost the blank at its end but not the comma.
    EXPECT_EQ(Hodnota(ini, "Vypoctene LHC", "A1_LES_URAD2"), "Úřad 6, Úřad 5, Úřad 4, Úřad 3,");

    pocet = 3;
    Spust();
    EXPECT_EQ(Radky(Tabulky("TabOkresy.DB")).size(), 3u);
    // With three offices the first text ends without a separator, and the second must be empty,
    // with nothing left from the run before.
    EXPECT_EQ(SpoctenyLesniUrad, "Úřad 3, Úřad 2, Úřad 1");
    EXPECT_EQ(SpoctenyLesniUrad1, "");
}

// A second command during a run does nothing; a builder that raises ends the run with its
// message and leaves the program ready for the next run.
TEST_F(Vypocet, ARunIsNotReenteredAndAFailingBuilderEndsItCleanly) {
    Nacti();
    // The form seen at the first visit. It also serves as a flag, so the nested command is given
    // once and not at each further visit of compartment 3.
    TFVypoc* behem = nullptr;
    zaznam.priNavsteve1 = [&](TFVypoc& v, TOddeleni& o) {
        if (o.ODD != 3 || behem) return;
        behem = FVypoc.get();
        SpustVypocet();
        EXPECT_EQ(FVypoc.get(), behem);
        EXPECT_TRUE(VypocetBezi);
    };
    zaznam.priUdalosti = [](const std::string& u) {
        // Raised from the middle of the closing builders: table 2 is already saved, table 4 must
        // not be reached.
        if (u == "UlozTabulku3") throw rtl::Exception("Tabulku 3 nelze zapsat.");
    };
    Spust();
    // One preparation shows that the nested command did not start a run of its own.
    EXPECT_EQ(zaznam.Pocet("VytvorSeznamKatastru"), 1);
    EXPECT_EQ(zaznam.Pocet("UlozTabulku4"), 0);
    EXPECT_EQ(ui.Texts(), Strs{"Tabulku 3 nelze zapsat."});
    EXPECT_FALSE(VypocetBezi);
    EXPECT_FALSE(FHlaska1BezOkna().Visible);
    // The databases must be disconnected on the failing path too, as the next run opens them
    // again.
    EXPECT_FALSE(glo->DBPracovni.Connected());
    EXPECT_FALSE(glo->DBCiselnik.Connected());
    EXPECT_FALSE(glo->DBPHS.Connected());
    EXPECT_EQ(FVypoc, nullptr);
    EXPECT_EQ(Hodnota(Tabulky("Dexa.ini"), "Vypoctene LHC", "A1_LHC_KOD"), "");

    // FVypoc is null here, so SpustVypocet makes the form itself. That form does not report to
    // zaznam, so the hook that raises at UlozTabulku3 is not called and the run can finish.
    SpustVypocet();  // the program's own form
    EXPECT_EQ(Hodnota(Tabulky("Dexa.ini"), "Vypoctene LHC", "A1_LHC_KOD"), "512302");
    // The one message is still that of the failed run.
    EXPECT_EQ(ui.Texts().size(), 1u);
    EXPECT_EQ(FVypoc, nullptr);
}

TEST_F(Vypocet, TheTimingFileIsWrittenOnlyWithThePrumzakmFolder) {
    Nacti();
    Spust();
    EXPECT_FALSE(fs::exists(prog / "prumzakm"));
    EXPECT_TRUE(ui.Texts().empty());
    EXPECT_EQ(zaznam.Pocet("ZalozProbProc"), 0);

    fs::create_directories(prog / "prumzakm");
    zaznam.udalosti.clear();
    // The same key is added at each visit, so the visits are summed and PRUMZAKM.DB ends with a
    // single row.
    zaznam.priNavsteve1 = [](TFVypoc& v, TOddeleni&) { v.HSDrevPrIntVek->Pricti("245", 5, 3, true, 1.0, 1.0, 9, 9); };
    Spust();
    // Binary mode keeps the "\r" of each line end. getline removes only the "\n", so the check of
    // the last character can see it.
    std::ifstream f(prog / "prumzakm" / "CasVyp.txt", std::ios::binary);
    Strs radky;
    for (std::string r; std::getline(f, r);) radky.push_back(r);
    ASSERT_EQ(radky.size(), 3u);
    const char* popisy[] = {" Start : ", " Po 1. fazi : ", " Po 2. fazi : "};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(radky[i].rfind(popisy[i], 0), 0u) << radky[i];
        // d.m.yyyy h:mm:ss
        EXPECT_GE(radky[i].size(), std::string(popisy[i]).size() + 16) << radky[i];
        EXPECT_EQ(radky[i].back(), '\r');
    }
    EXPECT_EQ(zaznam.Pocet("ZalozProbProc"), 1);
    EXPECT_EQ(zaznam.Pocet("ZavriProbProc"), 1);
    EXPECT_EQ(Radky(prog / "prumzakm" / "PRUMZAKM.DB").size(), 1u);
    EXPECT_TRUE(ui.Texts().empty());
}

TEST_F(Vypocet, TheProgressWindowShowsThePhasesTheGaugeAndTheBarkNotice) {
    Nacti();
    for (bool kura : {true, false}) {
        SCOPED_TRACE(kura);
        PocitatSKurou = kura;
        // A fresh window for each case, because Texty collects the messages and would otherwise
        // still hold those of the case before.
        FHlaska1BezOkna() = THlaska1BezOkna();
        std::vector<bool> casovac;
        // lsKurou starts as the opposite of what is expected, so a run without visits would fail
        // here and not pass by chance.
        bool zobrazeno = false, lsKurou = !kura;
        zaznam.priNavsteve1 = [&](TFVypoc& v, TOddeleni&) {
            zobrazeno = FHlaska1BezOkna().Visible;
            lsKurou = FHlaska1BezOkna().LSKurouVisible;
            casovac.push_back(v.Timer1.Enabled);
            // The tick is called by hand to check its effect at a known moment: the gauge takes
            // over the current Postup.
            v.Timer1Timer();
            EXPECT_EQ(FHlaska1BezOkna().Progress, v.Postup);
        };
        zaznam.priNavsteve2 = [&](TFVypoc& v, TOddeleni&) { casovac.push_back(v.Timer1.Enabled); };
        Spust();
        EXPECT_TRUE(zobrazeno);
        EXPECT_EQ(lsKurou, kura);
        EXPECT_FALSE(casovac.empty());
        EXPECT_TRUE(std::all_of(casovac.begin(), casovac.end(), [](bool b) { return b; }));
        // The four texts in the order shown, one for the start, one for each pass and one for the
        // closing builders.
        EXPECT_EQ(FHlaska1BezOkna().Texty, (Strs{"Probíhá výpočet", "Probíhá výpočet - 1. fáze", "Probíhá výpočet - 2. fáze",
                                                 "Dokončují se finální sestavy XLS a RTF"}));
        EXPECT_EQ(FHlaska1BezOkna().MaxValue, 4);
        EXPECT_FALSE(FHlaska1BezOkna().Visible);
        EXPECT_EQ(FHlaska1BezOkna().Text, "");
    }
}

}  // namespace
