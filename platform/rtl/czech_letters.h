#pragma once
// The 38 accented Czech and Slovak letters and their bytes in the code pages that the files of
// this domain use. One row per letter; every converter between these code pages looks a byte
// up in one column and takes the same row of another, so where a byte occurs twice in a
// column the first row wins.
#include <array>
#include <cstdint>

namespace rtl {

struct TCzechLetter {
    const char* letter;  // UTF-8
    std::uint8_t cp1250;
    char unaccented;
    std::uint8_t cp852;
    std::uint8_t kamenicky;  // "L" stands for the missing Ĺ
    std::uint8_t dbf;        // the ownership DBF files' own byte
    // Texts inside are UTF-8 and such files come through the code page 1250 boundary, so the
    // 852 and DBF bytes also stand here as the character a 1250 reading gives them (0x90,
    // undefined in 1250, reads as U+0090).
    const char* cp852As1250;
    const char* dbfAs1250;
};

// The 852 bytes are the code page's own (ö 0x94, Ö 0x99; 0x93 and 0xE2 are ô and Ô): the
// files converted from 852 come from other software in real code page 852. The Kamenický
// column keeps pairing Ö with its Ô (0xA7).
// clang-format off
inline constexpr std::array<TCzechLetter, 38> kCzechLetters = {{
    {"\u00C1", 0xC1, 'A', 0xB5, 0x8F, 0xC5, "\u00B5", "\u0139"},  // Á
    {"\u00C9", 0xC9, 'E', 0x90, 0x90, 0xC9, "\u0090", "\u00C9"},  // É
    {"\u00CD", 0xCD, 'I', 0xD6, 0x8B, 0xEF, "\u00D6", "\u010F"},  // Í
    {"\u0139", 0xC5, 'L', 0x91, 0x4C, 0xC5, "\u2018", "\u0139"},  // Ĺ
    {"\u00D3", 0xD3, 'O', 0xE0, 0x95, 0xD3, "\u0155", "\u00D3"},  // Ó
    {"\u0154", 0xC0, 'R', 0xE8, 0xAB, 0xC0, "\u010D", "\u0154"},  // Ŕ
    {"\u00DA", 0xDA, 'U', 0xE9, 0x97, 0xF9, "\u00E9", "\u016F"},  // Ú
    {"\u00DD", 0xDD, 'Y', 0xED, 0x9D, 0xA5, "\u00ED", "\u0104"},  // Ý
    {"\u00E1", 0xE1, 'a', 0xA0, 0xA0, 0xE1, "\u00A0", "\u00E1"},  // á
    {"\u00E9", 0xE9, 'e', 0x82, 0x82, 0xE9, "\u201A", "\u00E9"},  // é
    {"\u00ED", 0xED, 'i', 0xA1, 0xA1, 0xED, "\u02C7", "\u00ED"},  // í
    {"\u013A", 0xE5, 'l', 0x92, 0x8D, 0xE5, "\u2019", "\u013A"},  // ĺ
    {"\u00F3", 0xF3, 'o', 0xA2, 0xA2, 0xF3, "\u02D8", "\u00F3"},  // ó
    {"\u0155", 0xE0, 'r', 0xEA, 0xAA, 0xE0, "\u0119", "\u0155"},  // ŕ
    {"\u00FA", 0xFA, 'u', 0xA3, 0xA3, 0xFA, "\u0141", "\u00FA"},  // ú
    {"\u00FD", 0xFD, 'y', 0xEC, 0x98, 0xFF, "\u011B", "\u02D9"},  // ý
    {"\u010C", 0xC8, 'C', 0xAC, 0x80, 0xC7, "\u00AC", "\u00C7"},  // Č
    {"\u010E", 0xCF, 'D', 0xD2, 0x85, 0xE0, "\u0147", "\u0155"},  // Ď
    {"\u011A", 0xCC, 'E', 0xB7, 0x89, 0xEB, "\u00B7", "\u00EB"},  // Ě
    {"\u013D", 0xBC, 'L', 0x95, 0x9C, 0xBC, "\u2022", "\u013D"},  // Ľ
    {"\u0147", 0xD2, 'N', 0xD5, 0xA5, 0xD1, "\u0150", "\u0143"},  // Ň
    {"\u00D6", 0xD6, 'O', 0x99, 0xA7, 0xD6, "\u2122", "\u00D6"},  // Ö
    {"\u0158", 0xD8, 'R', 0xFC, 0x9E, 0xD8, "\u00FC", "\u0158"},  // Ř
    {"\u0160", 0x8A, 'S', 0xE6, 0x9B, 0xA2, "\u0107", "\u02D8"},  // Š
    {"\u0164", 0x8D, 'T', 0x9B, 0x86, 0xE5, "\u203A", "\u013A"},  // Ť
    {"\u016E", 0xD9, 'U', 0xDE, 0xA6, 0xAA, "\u0162", "\u015E"},  // Ů
    {"\u017D", 0x8E, 'Z', 0xA6, 0x92, 0xC6, "\u00A6", "\u0106"},  // Ž
    {"\u010D", 0xE8, 'c', 0x9F, 0x87, 0xE7, "\u017A", "\u00E7"},  // č
    {"\u010F", 0xEF, 'd', 0xD4, 0x83, 0xE2, "\u00D4", "\u00E2"},  // ď
    {"\u011B", 0xEC, 'e', 0xD8, 0x88, 0xEA, "\u0158", "\u0119"},  // ě
    {"\u0148", 0xF2, 'n', 0xE5, 0xA4, 0xF1, "\u013A", "\u0144"},  // ň
    {"\u00F6", 0xF6, 'o', 0x94, 0x94, 0xF6, "\u201D", "\u00F6"},  // ö
    {"\u0159", 0xF8, 'r', 0xFD, 0xA9, 0x80, "\u00FD", "\u20AC"},  // ř
    {"\u0161", 0x9A, 's', 0xE7, 0xA8, 0xBF, "\u00E7", "\u017C"},  // š
    {"\u0165", 0x9D, 't', 0x9C, 0x9F, 0x9D, "\u015B", "\u0165"},  // ť
    {"\u016F", 0xF9, 'u', 0x85, 0x96, 0xFB, "\u2026", "\u0171"},  // ů
    {"\u017E", 0x9E, 'z', 0xA7, 0x91, 0xE6, "\u00A7", "\u0107"},  // ž
    {"\u013E", 0xBE, 'l', 0x96, 0x8C, 0xBE, "\u2013", "\u013E"},  // ľ
}};
// clang-format on

}  // namespace rtl
