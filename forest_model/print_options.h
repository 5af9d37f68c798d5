#pragma once
// The three-valued print option of an entry in the list of forest units, shown and stored as
// its text.
#include <string>

#include "framework/core/persistent.h"

enum TAnoNeRozhodniSeSam : std::uint8_t { Ano, Ne, RozhodniSeSam };
const TEnumInfo& EnumInfo(TAnoNeRozhodniSeSam);

// "tisknout", "netisknout", "podle dat".
void AnoNeRozhodniSeSamToStr(TAnoNeRozhodniSeSam hodnota, std::string& text);
std::string AnoNeRozhodniSeSamToStr(TAnoNeRozhodniSeSam hodnota);
// The whole text lower-cased (A to Z only), not trimmed; any other text gives RozhodniSeSam.
TAnoNeRozhodniSeSam StrToAnoNeRozhodniSeSam(const std::string& text);
