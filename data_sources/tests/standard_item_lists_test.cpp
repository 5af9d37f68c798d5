// The item lists of the data standard that the root reads from INI sections.
#include <gtest/gtest.h>

#include "data_sources/forest_unit.h"
#include "data_sources/startup.h"
#include "data_sources/tests/scratch_dir.h"
#include "framework/tools/small_tools.h"
#include "framework/values/type_elements.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

using Texty = std::vector<std::string>;

namespace {

using TCteni = TLesniStringListElement* (TLesniCelek::*)();

// Describes one list getter: the name its child element must carry and whether a refusal is shown
// as a message. Holding the getter as a member pointer lets one loop drive all the lists through
// `celek`.
struct TPripad {
    const char* jmeno;
    TCteni cteni;
    bool zprava;  // for a unit not read from the taxation tables
};

// A list added here also needs its section in the fixture's Ini, and the child count expected by
// the first test must grow with it. For a unit of another origin, a row with true expects nil and
// a message, a row with false expects nil alone.
const TPripad kPripady[] = {
        {"SeznamExportStandard", &TLesniCelek::GetSeznamExportStandard, true},
        {"SeznamStandardPP_FST", &TLesniCelek::GetSeznamStandardPP_FST, true},
        {"SeznamStandardBZL_FST", &TLesniCelek::GetSeznamStandardBZL_FST, false},
        {"SeznamStandardCPP_FST", &TLesniCelek::GetSeznamStandardCPP_FST, false},
        {"SeznamStandardCPB_FST", &TLesniCelek::GetSeznamStandardCPB_FST, false},
        {"SeznamStandardCPJ_FST", &TLesniCelek::GetSeznamStandardCPJ_FST, false},
        {"SeznamStandardJP_FST", &TLesniCelek::GetSeznamStandardJP_FST, true},
        {"SeznamStandardOST_FST", &TLesniCelek::GetSeznamStandardOST_FST, true},
        {"SeznamStandardLHC_FST", &TLesniCelek::GetSeznamStandardLHC_FST, true},
};

class SeznamyStandardu : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterCommonClasses(); }
    ScratchDir dir;
    ui::ScriptedServices ui;
    TLesniCelek celek;

    // An ini file with every section of the lists, each with one item named after the file.
    std::string Ini(const std::string& rel, const std::string& polozka) {
        // The item has the same name in all the sections, so the name read back tells which file a
        // getter went to.
        std::string text;
        for (const char* sekce : {"PolozkyStandardu_ExportDoStandardu", "PolozkyStandarduPP_FST", "PolozkyStandarduBZL_FST",
                                  "PolozkyStandarduCPP_FST", "PolozkyStandarduCPB_FST", "PolozkyStandarduCPJ_FST",
                                  "PolozkyStandarduJP_FST", "PolozkyStandarduOST_FST", "PolozkyStandarduLHC_FST"})
            text += std::string("[") + sekce + "]\r\n" + polozka + "=1\r\n";
        return dir.Write(rel, text);
    }
    // A null list, a list without its inner element and an empty inner list all come back as "",
    // so a failed read shows up as a text mismatch instead of a null dereference.
    static std::string PrvniPolozka(TLesniStringListElement* seznam) {
        TStringListElement* radky = seznam ? seznam->GetStringListElement() : nullptr;
        return radky && radky->GetCount() > 0 ? radky->GetElement(0)->GetName() : "";
    }
};

TEST_F(SeznamyStandardu, AUnitOfTheTaxationTablesReadsEachListOnceIntoANamedChild) {
    celek.JakBylNacten = "Vym98-Paradox";
    celek.AdrStandardIniFile = Ini("std/QVT.INI", "ODD");
    for (const TPripad& p : kPripady) {
        SCOPED_TRACE(p.jmeno);
        TLesniStringListElement* seznam = (celek.*p.cteni)();
        ASSERT_NE(seznam, nullptr);
        EXPECT_EQ(seznam->GetName(), p.jmeno);
        EXPECT_EQ(PrvniPolozka(seznam), "ODD");
        EXPECT_EQ(celek.FindElementByName(p.jmeno), seznam);
        // The second call has to return the child stored by the first. Reading the section again
        // would make another element and raise the count checked below.
        EXPECT_EQ((celek.*p.cteni)(), seznam);
    }
    EXPECT_EQ(celek.GetCount(), 9);
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
}

TEST_F(SeznamyStandardu, OtherUnitsGetTheMessageOrNilAndNothingIsKept) {
    celek.AdrStandardIniFile = Ini("std/QVT.INI", "ODD");
    // Neither an empty origin nor "LHP160" counts as the taxation tables, although the ini file is
    // present and complete in both cases.
    for (const char* jak : {"", "LHP160"}) {
        celek.JakBylNacten = jak;
        for (const TPripad& p : kPripady) {
            SCOPED_TRACE(std::string(p.jmeno) + " " + jak);
            // A refusal is not remembered: the second try must again return nil and, for the rows
            // with true, show the message again. Clearing the messages before each call keeps one
            // call's text out of the next comparison.
            for (int pokus = 0; pokus < 2; ++pokus) {
                ui.shown.clear();
                EXPECT_EQ((celek.*p.cteni)(), nullptr);
                EXPECT_EQ(ui.Texts(), p.zprava ? Texty{"Nevím jak byl načten lesní celek."} : Texty{});
            }
        }
    }
    EXPECT_EQ(celek.GetCount(), 0);
}

TEST_F(SeznamyStandardu, TheExportListPrefersTheFileBesideThePrograms) {
    celek.JakBylNacten = "Vym97-Paradox";
    const std::string qvt = Ini("std/qvt.ini", "QVT");
    // The file was written as qvt.ini but is addressed as QVT.INI, so on a case-sensitive file
    // system the "QVT" expected below is only reached by a lookup that ignores letter case.
    celek.AdrStandardIniFile = dir.Path("std/QVT.INI");
    Ini("prog/UnivExp.ini", "UNIV");
    EXPECT_EQ(PrvniPolozka(celek.GetSeznamExportStandard()), "UNIV");
    // The other lists keep to the standard's file.
    EXPECT_EQ(PrvniPolozka(celek.GetSeznamStandardPP_FST()), "QVT");
    EXPECT_EQ(celek.AdrStandardIniFile, dir.Path("std/QVT.INI"));
}

TEST_F(SeznamyStandardu, WithoutTheProgramsFileTheExportListComesFromAQvtIniStoredUpperCased) {
    celek.JakBylNacten = "Vym97-Paradox";
    Ini("std/qvt.ini", "QVT");
    celek.AdrStandardIniFile = dir.Path("std/qvt.ini");
    // Asking for the file name has a side effect: the root's own AdrStandardIniFile is replaced by
    // the upper-cased path, which the next check reads back.
    EXPECT_EQ(celek.SouborSeznamuExportu(), rtl::AnsiUpperCase(dir.Path("std/qvt.ini")));
    EXPECT_EQ(celek.AdrStandardIniFile, rtl::AnsiUpperCase(dir.Path("std/qvt.ini")));
    // Found on disk in spite of its letters.
    EXPECT_EQ(PrvniPolozka(celek.GetSeznamExportStandard()), "QVT");
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
}

TEST_F(SeznamyStandardu, AMissingFileOrSectionIsNamedOnceAndGivesAnEmptyList) {
    celek.JakBylNacten = "Vym98-Paradox";
    celek.AdrStandardIniFile = dir.Write("std/jiny.ini", "[Jina]\r\nA=1\r\n");
    TLesniStringListElement* seznam = celek.GetSeznamStandardJP_FST();
    ASSERT_NE(seznam, nullptr);
    // The child itself exists but has no inner string list, so callers have to test
    // GetStringListElement() for null even when the getter returned an element.
    EXPECT_EQ(seznam->GetStringListElement(), nullptr);
    EXPECT_EQ(ui.Texts(), Texty{"Chybí soubor \"" + celek.AdrStandardIniFile + "\" nebo v něm sekce \"PolozkyStandarduJP_FST\"."});
    // The empty child is stored like a filled one. The repeated call finds it and does not go back
    // to the file, which is why the message count stays at one.
    EXPECT_EQ(celek.GetSeznamStandardJP_FST(), seznam);
    EXPECT_EQ(ui.shown.size(), 1u);
}

}  // namespace
