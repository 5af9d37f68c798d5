/*
 * Checks how a query column takes its export flag and value kind as text, and that a set of
 * columns survives being saved to a model file and read back. Values are written by property name
 * or setter and compared with what the readers return. Saving and loading need the classes
 * registered first, which the fixture does for each test.
 */
#include "forest_model/query_columns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "forest_model/element_files.h"
#include "framework/core/properties.h"
#include "framework/modelfile/model_reader.h"
#include "framework/registry/class_registry.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/scratch_dir.h"

namespace {

class QueryColumns : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreClasses();
        RegisterModelFileClasses();
        RegisterForestBaseClasses();
        RegisterQueryColumnClasses();
    }
    ui::ScriptedServices services;
};

TEST_F(QueryColumns, ExportFlagIsAnoOrNe) {
    struct Case {
        const char* written;
        const char* stored;
    };
    TKolonkaDotazu k;
    // Blanks and case do not matter and "a" alone is enough for yes. Any other text here, the
    // empty one included, is stored as "NE" instead of being refused.
    for (const Case& c : {Case{" ano ", "ANO"}, Case{"Ano", "ANO"}, Case{"a", "ANO"}, Case{"Ne", "NE"},
                          Case{"x", "NE"}, Case{"", "NE"}, Case{"  ", "NE"}}) {
        SetPropertyByName(&k, "Exportovat", c.written);
        EXPECT_EQ(GetPropertyValueByName(&k, "Exportovat"), c.stored) << '"' << c.written << '"';
    }
}

TEST_F(QueryColumns, ValueKindByExactName) {
    TKolonkaDotazu k;
    EXPECT_EQ(k.GetTypeKind_nazev(), "Unknown");
    k.SetTypeKind_nazev("float");
    EXPECT_EQ(k.GetTypeKind_nazev(), "Unknown");
    k.SetTypeKind_nazev("Float");
    EXPECT_EQ(k.GetTypeKind_nazev(), "Float");
    EXPECT_EQ(k.Druh(), 4);
    // A name that is not known leaves the earlier kind in place, just as "float" in small letters
    // left "Unknown" above.
    k.SetTypeKind_nazev("Nic");
    EXPECT_EQ(k.GetTypeKind_nazev(), "Float");
    k.SetTypeKind_nazev("DynArray");
    EXPECT_EQ(k.Druh(), 17);
}

TEST_F(QueryColumns, SetNamesItsColumnsAndKeepsThemInAModelFile) {
    auto set = std::make_unique<TKolonkaDotazuMN>();
    set->Nazev = "Dotaz";
    set->OdkudPochazi = "odnikud";
    // Writing this property creates a column and makes it current. The column's name is the set's
    // prefix, a blank and the written text.
    SetPropertyByName(set.get(), "NovyPrvek", "plocha");
    auto* k = set->Aktualni<TKolonkaDotazu>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->GetName(), "KOL_DOT plocha");
    k->Kolonka = "PLOCHA";
    k->Objekt = "TPorost";
    k->Podminka = "PLOCHA > 0";
    k->SetExportovat("ano");
    k->SetTypeKind_nazev("Float");
    k->DelkaFtString = 12;

    const std::string path = (testsupport::ScratchDir() / "dotaz.qrm").string();
    UlozMnozinuDoSouboru(set.get(), path, 0);
    // A failed save would be told to the user in a message, so none shown means the file was
    // written.
    ASSERT_TRUE(services.shown.empty()) << services.LastText();

    // The caller owns the loaded element. The pointers below only look into it.
    std::unique_ptr<TElement> loaded(NactiPrvekZeSouboru(path, true));
    auto* back = As<TKolonkaDotazuMN>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->PredponaName, "KOL_DOT");
    EXPECT_EQ(back->Nazev, "");  // not kept in the file
    EXPECT_EQ(back->OdkudPochazi, "");
    // The column is found again by its full name, so prefix and name must both survive the file.
    auto* kb = As<TKolonkaDotazu>(back->FindElementByName("KOL_DOT plocha"));
    ASSERT_NE(kb, nullptr);
    EXPECT_EQ(kb->Kolonka, "PLOCHA");
    EXPECT_EQ(kb->Objekt, "TPorost");
    EXPECT_EQ(kb->Podminka, "PLOCHA > 0");
    EXPECT_EQ(kb->GetExportovat(), "ANO");
    EXPECT_EQ(kb->GetTypeKind_nazev(), "Float");
    EXPECT_EQ(kb->DelkaFtString, 12);
}

}  // namespace
