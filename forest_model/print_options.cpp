/*
 * Converts the three-valued print option to its text and back through one table indexed by the
 * enum value, so the texts must stay in the order of the enumerators.
 */
#include "forest_model/print_options.h"

#include "platform/rtl/strings.h"

const TEnumInfo& EnumInfo(TAnoNeRozhodniSeSam) {
    static const TEnumInfo info("TAnoNeRozhodniSeSam", {"Ano", "Ne", "RozhodniSeSam"});
    return info;
}

namespace {
const char* const Texty[] = {"tisknout", "netisknout", "podle dat"};
}

void AnoNeRozhodniSeSamToStr(TAnoNeRozhodniSeSam hodnota, std::string& text) {
    // A number past the last enumerator, such as 7, reads as "podle dat" instead of indexing
    // beyond the table.
    text = hodnota <= RozhodniSeSam ? Texty[hodnota] : Texty[RozhodniSeSam];
}

std::string AnoNeRozhodniSeSamToStr(TAnoNeRozhodniSeSam hodnota) {
    std::string text;
    AnoNeRozhodniSeSamToStr(hodnota, text);
    return text;
}

TAnoNeRozhodniSeSam StrToAnoNeRozhodniSeSam(const std::string& text) {
    const std::string maly = rtl::LowerCase(text);
    if (maly == Texty[Ano]) return Ano;
    if (maly == Texty[Ne]) return Ne;
    return RozhodniSeSam;
}
