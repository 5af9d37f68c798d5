#include "forest_model/print_options.h"

#include <gtest/gtest.h>

TEST(PrintOptions, TextsGiveTheirValuesInAnyCaseAndNothingElseDoes) {
    const struct {
        const char* text;
        TAnoNeRozhodniSeSam hodnota;
    } cases[] = {
        {"tisknout", Ano},       {"TISKNOUT", Ano},       {"NeTiskNout", Ne},   {"podle dat", RozhodniSeSam},
        {" tisknout", RozhodniSeSam}, {"netisknout ", RozhodniSeSam}, {"podle", RozhodniSeSam},
        {"", RozhodniSeSam},     {"ano", RozhodniSeSam},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToAnoNeRozhodniSeSam(c.text), c.hodnota) << '"' << c.text << '"';
}

TEST(PrintOptions, EveryValueRoundTripsThroughItsText) {
    for (auto h : {Ano, Ne, RozhodniSeSam}) EXPECT_EQ(StrToAnoNeRozhodniSeSam(AnoNeRozhodniSeSamToStr(h)), h);
    EXPECT_EQ(AnoNeRozhodniSeSamToStr(RozhodniSeSam), "podle dat");
}
