#include "data_sources/forms/tabulka_form.h"

#include <gtest/gtest.h>

#include "data_sources/tests/ovr98_fixture.h"
#include "platform/db/tests/fixtures.h"
#include "platform/paradox/table.h"
#include "platform/ui/application.h"
#include "platform/ui/service/ui_service.h"
#include "platform/ui/testing.h"

using namespace ovr98_test;
using Strs = std::vector<std::string>;

namespace {

struct TabulkaForm : ::testing::Test {
    void SetUp() override {
        ui::EnsureApplication();
        adr.Ciselniky();
    }
    TAdresareOvr98 adr;
    ui::ScriptedServices sluzby;
};

// A missing list of forest administrations is offered in the form; a row without POPIS is
// refused there and kept for correction; what was typed is in the file afterwards.
TEST_F(TabulkaForm, CreatedListIsFilledInTheForm) {
    PripojTabulkaForm();
    Strs popisky;
    int pokusu = 0;
    ui::testing::WhenModal([&](ui::TForm& form) {
        auto& f = dynamic_cast<TTabulkaForm&>(form);
        popisky.push_back(f.Label1->Caption());
        EXPECT_EQ(f.Caption(), "Tabulka");
        f.DBGrid1->SetCell(0, 0, "1");
        f.Close();  // POPIS is required: refused, the form stays
        ++pokusu;
        f.DBGrid1->SetCell(1, 0, "Správa Sever");
        ui::testing::SavePng(f, std::string(QUIRA_TEST_OUTPUT_DIR) + "/forms", "TTabulkaForm");
        f.Close();
    });
    {
        auto m = adr.Modul();
        m->OtevriCiselniky();
    }
    ZobrazTabulkuKVyplneni() = nullptr;
    EXPECT_EQ(popisky, Strs{"Zapiš čiselník správ( lesních závodů )."});
    EXPECT_EQ(pokusu, 1);
    ASSERT_GE(sluzby.shown.size(), 1u);
    EXPECT_NE(sluzby.shown[0].message.text.find("POPIS"), std::string::npos) << sluzby.shown[0].message.text;
    db::TTable org;
    org.TableName = adr.Phs("ORGUR1.DB").string();
    org.Open();
    EXPECT_EQ(dbtest::Column(org, "POPIS"), Strs{"Správa Sever"});
}

// A row the file refuses (another program changed it meanwhile) is shown with its table and
// the cause, and the file keeps what the other program wrote.
TEST_F(TabulkaForm, FailedWriteIsShownAndChangesNothing) {
    adr.Radky(adr.Data("ODDELENI.DB"), {{{"ID", C(10)}, {"VAZBA", C(1)}, {"ODD", C(12)}}});
    auto m = adr.Modul();
    m->OtevriTabulky();
    TTabulkaForm f;
    f.DBGrid1->SetDataSource(&m->DTZ_ODD);
    {
        auto px = paradox::Table::Open(adr.Data("ODDELENI.DB"), paradox::OpenMode::Shared);
        paradox::Record r = px.ReadAll()[0];
        r[2] = std::int64_t{14};
        px.Update(0, r);
    }
    const int odd = m->TB_ODD.FieldByName("ODD").Index();
    EXPECT_TRUE(f.DBGrid1->SetCell(odd, 0, "13"));
    EXPECT_FALSE(f.DBGrid1->PostPending());
    ASSERT_EQ(sluzby.shown.size(), 1u);
    EXPECT_NE(sluzby.LastText().find("ODDELENI.DB"), std::string::npos) << sluzby.LastText();
    EXPECT_NE(sluzby.LastText().find("changed by another user"), std::string::npos) << sluzby.LastText();
    EXPECT_EQ(m->TB_ODD.FieldByName("ODD").AsInteger(), 14);
    f.DBGrid1->SetDataSource(nullptr);
}

}  // namespace
