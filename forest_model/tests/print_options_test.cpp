/*
 * Checks how option texts turn into three-way values and back, and that an owner transformation
 * leaves a compartment alone when its rows name a different owner. The conversions need no set-up,
 * while the transformation runs on a built unit with registered classes.
 */
#include "forest_model/print_options.h"

#include <gtest/gtest.h>

#include "code_tables/ownerships.h"
#include "forest_model/lhc.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"

TEST(PrintOptions, TextsGiveTheirValuesInAnyCaseAndNothingElseDoes) {
    const struct {
        const char* text;
        TAnoNeRozhodniSeSam hodnota;
    } cases[] = {
        {"tisknout", Ano},       {"TISKNOUT", Ano},       {"NeTiskNout", Ne},   {"podle dat", RozhodniSeSam},
        {" tisknout", RozhodniSeSam}, {"netisknout ", RozhodniSeSam}, {"podle", RozhodniSeSam},
        {"", RozhodniSeSam},     {"ano", RozhodniSeSam},
    };
    // Case is ignored but blanks are not, so " tisknout" is not recognised. An unknown text gives
    // the same value as "podle dat", and a caller cannot tell the two apart.
    for (const auto& c : cases) EXPECT_EQ(StrToAnoNeRozhodniSeSam(c.text), c.hodnota) << '"' << c.text << '"';
}

TEST(PrintOptions, EveryValueRoundTripsThroughItsText) {
    for (auto h : {Ano, Ne, RozhodniSeSam}) EXPECT_EQ(StrToAnoNeRozhodniSeSam(AnoNeRozhodniSeSamToStr(h)), h);
    // Needed beside the round trip, which any unknown text would also pass for this value.
    EXPECT_EQ(AnoNeRozhodniSeSamToStr(RozhodniSeSam), "podle dat");
}

TEST(OwnerTransformation, RowsNamingOtherOwnersLeaveTheCompartmentAsLoaded) {
    RegisterForestClasses();
    ui::ScriptedServices ui;
    testsupport::TJednotka j(testsupport::TRozmery{});
    TLHC* lhc = j.lhc;
    TPorost* porost = lhc->AktualniPorostVzdy();
    porost->MAJ_KOD = "100";
    porost->MAJ_DRUH = 1;
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    skupina->MAJ_KODtransf = "100";
    skupina->MAJ_DRUHtransf = 1;

    TTransforDleMajiteleMN radky;
    radky.SetNovyPrvekVzdy("1");
    auto* radek = radky.Aktualni<TTransforDleMajitele>();
    // The row matches the stand by compartment, part and stand designation, so only the owner, 999
    // of kind 3 against 100 of kind 1, keeps it from applying.
    radek->ODD = lhc->GetOddeleni()->ODD;
    radek->DIL = porost->OwnerDilec()->DIL;
    radek->POR = porost->POR;
    radek->MAJ_KOD = "999";
    radek->MAJ_DRUH = 3;
    radek->TypZmeny = bylNoveZaveden;

    TOddeleni::TransformujDleMajitele(lhc->AktualniOddeleniVzdy(), &radky);
    // A null compartment is accepted and does nothing.
    TOddeleni::TransformujDleMajitele(nullptr, &radky);
    EXPECT_EQ(porost->MAJ_KOD, "100");
    EXPECT_EQ(porost->MAJ_DRUH, 1);
    EXPECT_EQ(skupina->MAJ_KODtransf, "100");
    EXPECT_EQ(skupina->MAJ_DRUHtransf, 1);
    EXPECT_EQ(radky.GetCount(), 1);
    EXPECT_EQ(radek->MAJ_KOD, "999");
    EXPECT_EQ(radek->TypZmeny, bylNoveZaveden);
    EXPECT_TRUE(ui.shown.empty());
}
