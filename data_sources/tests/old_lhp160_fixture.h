#pragma once
// Old LHP 160 data written by the tests: 160-character records from named fields, their text
// files, description files and the same records as a dBASE table.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/rtl/code_page.h"
#include "platform/rtl/strings.h"

namespace lhp160_test {

// Widths of the fields D1 .. D65 in record order; the positions follow from them.
inline constexpr std::array<int, 65> kSirky = {
    5, 1, 2, 2, 1, 2, 3, 1, 2, 3,  // D1-D10
    2, 2, 1, 1, 5, 3, 4, 3, 3, 5,  // D11-D20
    3, 2, 3, 3, 4, 2, 2, 2, 1, 4,  // D21-D30
    3, 5, 2, 2, 2, 2, 1, 2, 4, 5,  // D31-D40
    3, 4, 2, 4, 2, 1, 4, 2, 1, 4,  // D41-D50
    2, 1, 4, 2, 1, 4, 2, 2, 1, 2,  // D51-D60
    1, 1, 2, 2, 1,                 // D61-D65
};

inline int Pozice(int pole) {
    int pozice = 1;
    for (int i = 1; i < pole; ++i) pozice += kSirky[static_cast<std::size_t>(i - 1)];
    return pozice;
}

// One record by field number; fields not given are blank.
using TZaznam = std::map<int, std::string>;

inline std::string Radek(const TZaznam& zaznam) {
    std::string radek;
    for (int pole = 1; pole <= 65; ++pole) {
        const int sirka = kSirky[static_cast<std::size_t>(pole - 1)];
        std::string hodnota = zaznam.count(pole) ? zaznam.at(pole) : std::string();
        EXPECT_LE(rtl::Length(hodnota), sirka) << "D" << pole;
        while (rtl::Length(hodnota) < sirka) hodnota += ' ';
        radek += hodnota;
    }
    return radek;
}

inline void ZapisBajty(const std::filesystem::path& soubor, const std::string& bajty) {
    std::filesystem::create_directories(soubor.parent_path());
    std::ofstream(soubor, std::ios::binary) << bajty;
}

// Lines in code page 1250, each ended by CR LF.
inline void ZapisText(const std::filesystem::path& soubor, const std::vector<std::string>& radky) {
    std::string bajty;
    for (const auto& r : radky) bajty += rtl::EncodeText(rtl::kCodePage1250, r) + "\r\n";
    ZapisBajty(soubor, bajty);
}

inline void ZapisZaznamy(const std::filesystem::path& soubor, const std::vector<TZaznam>& zaznamy) {
    std::vector<std::string> radky;
    for (const auto& z : zaznamy) radky.push_back(Radek(z));
    ZapisText(soubor, radky);
}

// Description records of 9 lines, each a length byte and 88 bytes.
inline void ZapisPopisy(const std::filesystem::path& soubor, const std::vector<std::vector<std::string>>& popisy) {
    std::string bajty;
    for (const auto& popis : popisy) {
        for (std::size_t i = 0; i < 9; ++i) {
            const std::string text = i < popis.size() ? rtl::EncodeText(rtl::kCodePage1250, popis[i]) : std::string();
            bajty += static_cast<char>(text.size());
            bajty += text + std::string(88 - text.size(), '\x07');
        }
    }
    ZapisBajty(soubor, bajty);
}

inline void Zapis16(std::string& s, std::size_t at, std::uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}

// The records as a dBASE table of 65 character columns D1 .. D65 in code page 1250.
inline void ZapisDbf(const std::filesystem::path& soubor, const std::vector<TZaznam>& zaznamy) {
    std::string hlava(32, '\0');
    hlava[0] = 0x03;
    hlava[1] = 126;
    hlava[2] = 12;
    hlava[3] = 16;
    const auto pocet = static_cast<std::uint32_t>(zaznamy.size());
    for (int i = 0; i < 4; ++i) hlava[static_cast<std::size_t>(4 + i)] = static_cast<char>((pocet >> (8 * i)) & 0xFF);
    Zapis16(hlava, 8, 32 + 65 * 32 + 1);
    Zapis16(hlava, 10, 1 + 160);
    hlava[29] = static_cast<char>(0xC8);  // code page 1250
    std::string bajty = hlava;
    for (int pole = 1; pole <= 65; ++pole) {
        std::string popis(32, '\0');
        const std::string jmeno = "D" + std::to_string(pole);
        popis.replace(0, jmeno.size(), jmeno);
        popis[11] = 'C';
        popis[16] = static_cast<char>(kSirky[static_cast<std::size_t>(pole - 1)]);
        bajty += popis;
    }
    bajty += '\r';
    for (const auto& z : zaznamy) bajty += ' ' + rtl::EncodeText(rtl::kCodePage1250, Radek(z));
    bajty += '\x1a';
    ZapisBajty(soubor, bajty);
}

// The record every loader test starts from: compartment 12, sub-compartment "a", owner 112/034,
// stand group "01 " of age 45 with one spruce and one afforestation with fir.
inline TZaznam VzorovyZaznam() {
    return {{1, "ABCDE"}, {2, "1"},      {3, "23"},     {4, "45"},    {5, "6"},   {7, " 12"}, {8, "a"},
            {10, "112"},  {31, "034"},   {16, "01 "},   {17, "0250"}, {18, "045"}, {19, "123"}, {59, "1"},
            {20, "12010"}, {23, "SM "},  {32, "00500"}, {43, "20"},   {48, "10"}, {49, "1"},  {50, "0050"}};
}

// The worked record with some fields replaced.
inline TZaznam Zaznam(std::initializer_list<std::pair<const int, std::string>> zmeny) {
    TZaznam z = VzorovyZaznam();
    for (const auto& [pole, hodnota] : zmeny) z[pole] = hodnota;
    return z;
}

}  // namespace lhp160_test
