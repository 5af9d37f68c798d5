/*
 * Tests the items of the unit list and the set that holds them, mostly through properties
 * addressed by name, where a text stands for a stored number or switch. It also covers elements
 * and lists that are created on first request and then reused, and the link by which an attached
 * item supplies the root's directories.
 */
#include "data_sources/unit_list.h"

#include <gtest/gtest.h>

#include "data_sources/forest_unit.h"
#include "data_sources/tests/scratch_dir.h"
#include "framework/core/properties.h"
#include "framework/geometry/graphic_elements.h"
#include "framework/tools/small_tools.h"
#include "framework/values/type_elements.h"

namespace {

TEST(UnitList, ColourNamesBothWays) {
    TpolozkaSeznamuCelku p;
    const struct {
        std::int32_t barva;
        const char* nazev;
    } barvy[] = {{32768, "zelená"}, {65535, "žlutá"}, {12632256, "šedá"}, {16777215, "bílá"}, {255, "neznam"}};
    for (const auto& b : barvy) {
        p.Barva = b.barva;
        EXPECT_EQ(GetPropertyValueByName(&p, "ColorStr_SC"), b.nazev) << b.barva;
        // 255 has no name of its own: it reads as "neznam" and is left out of the way back. The
        // others are written over a colour of 0, so a setter that did nothing would be noticed.
        if (b.barva != 255) {
            p.Barva = 0;
            SetPropertyByName(&p, "ColorStr_SC", b.nazev);
            EXPECT_EQ(p.Barva, b.barva) << b.nazev;
        }
    }
    for (const char* jina : {"fialová", "Zelená", ""}) {
        // Starting from green shows that an unknown name really stores white instead of leaving
        // the colour alone. "Zelená" falls among the unknown names, so the comparison minds letter
        // case.
        p.Barva = 32768;
        SetPropertyByName(&p, "ColorStr_SC", jina);
        EXPECT_EQ(p.GetColorStr_SC(), "bílá") << jina;
    }
}

TEST(UnitList, SwitchTextsAndUnitCode) {
    TpolozkaSeznamuCelku p;
    SetPropertyByName(&p, "VychDo40Str_SC", "NETISKNOUT");
    EXPECT_EQ(p.VychDo40_SC, Ne);
    p.RamcSmern_SC = RozhodniSeSam;
    EXPECT_EQ(GetPropertyValueByName(&p, "RamcSmerStr_SC"), "podle dat");
    SetPropertyByName(&p, "AdresaNeniSoucastiJmenaStr_SC", "tisknout");
    EXPECT_EQ(p.AdresaNeniSoucastiJmena_SC, Ano);

    p.LHC_KOD_Sc = 123;
    EXPECT_EQ(GetPropertyValueByName(&p, "LHC_KOD_nebo_P0110_KOD_SC"), "123");
    // Once the second code is set it takes precedence: 45 is returned although the first code
    // still holds 123.
    p.LHC_KOD_P0110_SC = 45;
    EXPECT_EQ(p.GetLHC_KOD_nebo_P0110_KOD_SC(), 45);
}

TEST(UnitList, RasterColourGetsOneDollarAndRectangleIsMadeOnce) {
    TAdresarRastru r;
    EXPECT_EQ(r.GetBarvaRastru(), "");
    SetPropertyByName(&r, "BarvaRastru", "FF00");
    EXPECT_EQ(GetPropertyValueByName(&r, "BarvaRastru"), "$FF00");
    // The dollar is added once; reading the value again must not give "$$FF00".
    EXPECT_EQ(r.GetBarvaRastru(), "$FF00");

    TObdelniky o;
    TRectEntity* rect = o.GetRecEnti();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(o.GetRecEnti(), rect);
    EXPECT_EQ(o.GetCount(), 1);
    TObdelniky s;
    // A rectangle already attached as the next element is returned as it is, and no second one is
    // made.
    auto* vlastni = new TRectEntity();
    s.SetNextElement(vlastni);
    EXPECT_EQ(s.GetRecEnti(), vlastni);
}

TEST(UnitList, SetReadsItsQdlSectionsOnce) {
    ScratchDir d;
    d.Write("prog/qdl.ini", "[ProhledavaneDisky]\r\nC=ANO\r\nD=NE\r\n[NacitaneFormaty]\r\nLHP160=ANO\r\n");
    TpolozkaSeznamuCelkuMN seznam;
    TLesniStringListElement* disky = seznam.GetProhledavaneDisky();
    ASSERT_NE(disky, nullptr);
    ASSERT_NE(disky->GetStringListElement(), nullptr);
    EXPECT_EQ(disky->GetStringListElement()->GetCount(), 2);
    EXPECT_EQ(seznam.GetProhledavaneDisky(), disky);
    ASSERT_NE(seznam.GetNacitaneFormaty()->GetStringListElement(), nullptr);
    EXPECT_EQ(seznam.GetNacitaneFormaty()->GetStringListElement()->GetCount(), 1);
    // The lists are remembered, as the equal pointers show, but not as children of the set, so its
    // count covers list items alone.
    EXPECT_EQ(seznam.GetCount(), 0);
}

TEST(UnitList, AttachedItemGivesTheRootItsDirectories) {
    TLesniCelek celek;
    celek.SetAdresarMapy("vlastni");
    TpolozkaSeznamuCelku polozka;
    polozka.AdresarMapy_SC = "mapy";
    polozka.AdresarPomDat_SC = "pom";
    celek.SetPolozkaSeznamu(&polozka);
    EXPECT_EQ(celek.GetPolozkaSeznamu(), &polozka);
    EXPECT_EQ(celek.GetAdresarMapy(), "mapy");
    EXPECT_EQ(celek.GetPHSNazev(), "pom");
    // While an item is attached, the setter writes through to it. The value must also survive
    // detaching: the root then answers "nove", not its earlier "vlastni".
    celek.SetAdresarMapy("nove");
    EXPECT_EQ(polozka.AdresarMapy_SC, "nove");
    // `celek` is declared first and so outlives `polozka`; detaching leaves the root without a
    // pointer to an item that is destroyed before it.
    celek.SetPolozkaSeznamu(nullptr);
    EXPECT_EQ(celek.GetAdresarMapy(), "nove");
}

}  // namespace
