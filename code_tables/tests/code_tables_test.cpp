/*
 * Checks how tciselnik hands out code tables by name, using small Paradox files written into a
 * scratch programs' directory. TSlozkaProgramu is built before the registry, because its
 * constructor sets the application directory under which the "ciselnik" folder is looked up.
 * Tabulka opens a table at the first request and Obal gives the wrapper over it, while
 * NastavTabulku, PrevezmiTabulku and ZapomenTabulku change what a name yields afterwards.
 */
#include "code_tables/code_tables.h"

#include <gtest/gtest.h>

#include "code_tables/database_class.h"
#include "framework/core/properties.h"
#include "code_tables/tests/code_table_dir.h"
#include "data_sources/forest_unit.h"
#include "platform/ui/service/ui_service.h"

namespace {

using code_tables_test::TSlozkaProgramu;

TEST(CodeTableRegistry, AMissingFileIsTriedOnce) {
    TSlozkaProgramu programy;
    tciselnik ciselnik;
    EXPECT_EQ(ciselnik.Tabulka("tb_nal"), nullptr);
    // Written only after the first miss, so a registry that looked again would now find the file.
    programy.KodPopis("Cis_nale.db", {{"1", "naléhavé"}});
    EXPECT_EQ(ciselnik.Tabulka("tb_nal"), nullptr);
    // Another registry opens the file, so it was the flag that kept the first one nil.
    tciselnik dalsi;
    ASSERT_NE(dalsi.Tabulka("TB_NAL"), nullptr);
    EXPECT_TRUE(dalsi.Tabulka("tb_nal")->Active());
    // Names are compared without regard to letter case, and repeated requests return the same
    // object rather than a second open table.
    EXPECT_EQ(dalsi.Tabulka("tb_nal"), dalsi.Tabulka("Tb_Nal"));
}

TEST(CodeTableRegistry, ShortSpecialStatusesFallBackToTheirOwnCopyOfTheLongOnes) {
    TSlozkaProgramu programy;
    programy.KodPopis("zvl_stat.db", {{"1", "les ochranný"}});
    tciselnik ciselnik;
    // Only zvl_stat.db exists, so the short name falls back to it, but through a separate TTable:
    // moving one cursor leaves the other alone.
    db::TTable* kratke = ciselnik.Tabulka("tb_ZVL_StatZkr");
    ASSERT_NE(kratke, nullptr);
    EXPECT_NE(kratke, ciselnik.Tabulka("tb_ZVL_Stat"));
    EXPECT_EQ(kratke->TableName, programy.Cesta("ZVL_STAT.DB"));

    programy.KodPopis("ZVL_St_Zkr.DB", {{"1", "ochr."}});
    // A new registry is needed, since the first already holds the fallback under this name and
    // would not look for the newly written file.
    tciselnik sVlastnim;
    ASSERT_NE(sVlastnim.Tabulka("tb_ZVL_StatZkr"), nullptr);
    EXPECT_EQ(sVlastnim.Tabulka("tb_ZVL_StatZkr")->TableName, programy.Cesta("ZVL_St_Zkr.DB"));
}

TEST(CodeTableRegistry, WritingNilKeepsATriedNameEmptyAndLetsAnUntriedOneOpen) {
    TSlozkaProgramu programy;
    programy.KodPopis("tvar.db", {{"1", "les vysoký"}});
    programy.KodPopis("Zpusob.db", {{"1", "podrostní"}});
    tciselnik ciselnik;
    ASSERT_NE(ciselnik.Tabulka("tb_tvar"), nullptr);
    // tb_tvar has been opened, so its one try is spent and nil stays. tb_HZ was never requested;
    // writing nil to it does not count as a try, and the next request opens Zpusob.db.
    ciselnik.NastavTabulku("tb_tvar", nullptr);
    EXPECT_EQ(ciselnik.Tabulka("tb_tvar"), nullptr);
    ciselnik.NastavTabulku("tb_HZ", nullptr);
    EXPECT_NE(ciselnik.Tabulka("tb_HZ"), nullptr);
}

TEST(CodeTableRegistry, WithoutTheFolderEveryLazyTableIsNil) {
    TSlozkaProgramu programy(false);
    tciselnik ciselnik;
    // A known name without a file answers nil rather than raising, even tb_ZVL_StatZkr, whose
    // fallback is absent too.
    for (const char* jmeno : {"Tb_LT", "tb_ZVL_StatZkr", "tb_KU6b", "Tb_RustTab", "tb_DrevCis", "TB_ODVOZ_TEZ"})
        EXPECT_EQ(ciselnik.Tabulka(jmeno), nullptr) << jmeno;
}

TEST(CodeTableRegistry, AnUnknownNameRaisesNamingIt) {
    TSlozkaProgramu programy;
    tciselnik ciselnik;
    try {
        ciselnik.Tabulka("tb_Neni");
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_NE(e.Message.find("tb_Neni"), std::string::npos) << e.Message;
    }
    // A wrapper's name is no place for a table, so handing one over under it raises, even when the
    // table is nil.
    EXPECT_THROW(ciselnik.PrevezmiTabulku("Tb_LTClass", nullptr), rtl::Exception);
}

TEST(CodeTableRegistry, AHandedOverTableStaysItsOwners) {
    TSlozkaProgramu programy;
    programy.KodPopis("Cis_nale.db", {{"1", "z adresáře"}});
    programy.KodPopis("CIS_NALEKomb.DB", {{"1", "z modulu"}});
    db::TTable modul;
    modul.TableName = programy.Cesta("CIS_NALEKomb.DB");
    modul.Open();
    {
        // The inner block destroys the registry before modul, so the checks after it show that a
        // handed-over table is neither closed nor freed with the registry.
        tciselnik ciselnik;
        EXPECT_EQ(ciselnik.Tabulka("Tb_HS"), nullptr);
        db::TTable* vlastni = ciselnik.Tabulka("tb_nal");
        ASSERT_NE(vlastni, nullptr);
        ciselnik.PrevezmiTabulku("tb_nal", &modul);
        ciselnik.PrevezmiTabulku("Tb_HS", &modul);
        EXPECT_EQ(ciselnik.Tabulka("tb_nal"), &modul);
        EXPECT_TRUE(vlastni->Active());  // out of reach, still open
        // One call empties both names that held modul. tb_nal then yields nil and does not go back
        // to the table it had opened itself.
        ciselnik.ZapomenTabulku(&modul);
        EXPECT_EQ(ciselnik.Tabulka("tb_nal"), nullptr);
        EXPECT_EQ(ciselnik.Tabulka("Tb_HS"), nullptr);
        // Handed over once more so that the registry still holds modul when it is destroyed.
        ciselnik.PrevezmiTabulku("tb_nal", &modul);
    }
    ASSERT_TRUE(modul.Active());
    modul.First();
    EXPECT_EQ(modul.FieldByName("POPIS").AsString(), "z modulu");
}

TEST(CodeTableRegistry, AWrapperIsMadeOnceAsAChild) {
    TSlozkaProgramu programy;
    programy.KodPopis("CISManag.DB", {{"A", "aktivní"}, {"B", "bez zásahu"}});
    tciselnik ciselnik;
    // Counted beforehand: the property and Obal must together add exactly one child, not one each.
    const int deti = ciselnik.GetCount();
    auto* obal = As<TDatabaseClass>(GetObjectPropertyByName(&ciselnik, "Tb_TypManagClass"));
    ASSERT_NE(obal, nullptr);
    EXPECT_EQ(obal, ciselnik.Obal("TB_TYPMANAGCLASS"));
    EXPECT_EQ(ciselnik.GetCount(), deti + 1);
    EXPECT_EQ(obal->GetName(), "TypManag");
    // Not read yet: the wrapper takes the file the registry would open.
    EXPECT_EQ(obal->DataSource, programy.Cesta("CISManag.DB"));
    EXPECT_EQ(obal->DataSourcePath, "");
    EXPECT_EQ(obal->GetCount(), 2);
    EXPECT_EQ(obal->FindElementByName("b")->GetPropertyText("POPIS"), "bez zásahu");
    // Its dataset is its own: the registry's table keeps its record.
    db::TTable* tabulka = ciselnik.Tabulka("tb_TypManag");
    // Puts the registry's cursor on "B"; the wrapper then goes to position 0, which is "A", and
    // the registry's table must still read "B".
    tabulka->Last();
    obal->GetElement(0);
    EXPECT_EQ(tabulka->FieldByName("KOD").AsString(), "B");
}

TEST(CodeTableRegistry, WrapperNamesAndFieldsAsListed) {
    TSlozkaProgramu programy;
    tciselnik ciselnik;
    // The folder is empty here, so names and key fields come with the wrapper and do not depend on
    // a table that opens.
    TDatabaseClass* rust = ciselnik.Obal("Tb_RustTabClass");
    EXPECT_EQ(rust->GetName(), "TDatabaseClass");
    EXPECT_EQ(rust->AdressField, "");
    EXPECT_EQ(rust->NameField, "");
    TDatabaseClass* dreviny = ciselnik.Obal("Tb_DrevCisClass");
    EXPECT_EQ(dreviny->AdressField, "");
    EXPECT_EQ(dreviny->NameField, "CKOD");
    EXPECT_NE(As<TDatabaseMel_DrevClass>(ciselnik.Obal("Tb_Mel_DrevClass")), nullptr);
    EXPECT_EQ(ciselnik.Obal("Tb_PorKtgClass")->AdressField, "ID");
    EXPECT_EQ(ciselnik.Obal("Tb_BiotopClass")->GetName(), "popis");
}

TEST(CodeTableRegistry, AWrapperOverAnEmptyHeldTableCannotOpen) {
    TSlozkaProgramu programy;
    ui::ScriptedServices ui;
    tciselnik ciselnik;
    // Nothing was handed over as Tb_HS, so the wrapper gets an empty DataSource; it reports no
    // elements and beeps instead of raising.
    TDatabaseClass* hs = ciselnik.Obal("Tb_HSClass");
    EXPECT_EQ(hs->DataSource, "");
    EXPECT_EQ(hs->GetCount(), 0);
    EXPECT_EQ(hs->GetElement(0), nullptr);
    EXPECT_GE(ui.beeps, 1);
}

TEST(CodeTableRegistry, WrappersWorkInPaths) {
    TSlozkaProgramu programy;
    programy.KodPopis("Cis_LT.db", {{"1B", "kyselá buková"}, {"3C", "svěží jedlobuková"}});
    TLesniCelek celek;
    // The path goes from the unit to the registry, its wrapper, the element and a field; "3c"
    // finds the record keyed "3C".
    EXPECT_EQ(celek.GetPathValue("Ciselnik.Tb_LTClass.FindElementByName(3c).POPIS"), "svěží jedlobuková");
    EXPECT_EQ(celek.GetPathValue("Ciselnik.Tb_LTClass.Name"), "LT");
}

}  // namespace
