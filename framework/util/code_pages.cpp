#include "framework/util/code_pages.h"

#include <algorithm>

const std::array<unsigned char, 38> kCzechLetters1250 = {
    0xC1, 0xC9, 0xCD, 0xC5, 0xD3, 0xC0, 0xDA, 0xDD, 0xE1, 0xE9, 0xED, 0xE5, 0xF3,
    0xE0, 0xFA, 0xFD, 0xC8, 0xCF, 0xCC, 0xBC, 0xD2, 0xD6, 0xD8, 0x8A, 0x8D, 0xD9,
    0x8E, 0xE8, 0xEF, 0xEC, 0xF2, 0xF6, 0xF8, 0x9A, 0x9D, 0xF9, 0x9E, 0xBE};
const std::array<unsigned char, 38> kCzechLetters852 = {
    0xB5, 0x90, 0xD6, 0x91, 0xE0, 0xE8, 0xE9, 0xED, 0xA0, 0x82, 0xA1, 0x92, 0xA2,
    0xEA, 0xA3, 0xEC, 0xAC, 0xD2, 0xB7, 0x95, 0xD5, 0xE2, 0xFC, 0xE6, 0x9B, 0xDE,
    0xA6, 0x9F, 0xD4, 0xD8, 0xE5, 0x94, 0xFD, 0xE7, 0x9C, 0x85, 0xA7, 0x96};
const std::array<unsigned char, 38> kCzechLettersKamenicky = {
    0x8F, 0x90, 0x8B, 0x4C, 0x95, 0xAB, 0x97, 0x9D, 0xA0, 0x82, 0xA1, 0x8D, 0xA2,
    0xAA, 0xA3, 0x98, 0x80, 0x85, 0x89, 0x9C, 0xA5, 0xA7, 0x9E, 0x9B, 0x86, 0xA6,
    0x92, 0x87, 0x83, 0x88, 0xA4, 0x94, 0xA9, 0xA8, 0x9F, 0x96, 0x91, 0x8C};

namespace {

int IndexIn(const std::array<unsigned char, 38>& table, unsigned char c) {
    auto it = std::find(table.begin(), table.end(), c);
    return it == table.end() ? -1 : static_cast<int>(it - table.begin());
}

}  // namespace

bool IsCP852Text(std::string_view bytes) {
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c > 128 && IndexIn(kCzechLetters852, c) < 0) return false;
    }
    return true;
}

int DetectCodePage(std::string_view bytes) {
    struct Candidate {
        const std::array<unsigned char, 38>* table;
        int code;
        bool alive;
    };
    Candidate cands[] = {{&kCzechLetters1250, 1250, true},
                         {&kCzechLetters852, 852, true},
                         {&kCzechLettersKamenicky, 1, true}};
    int result = 2;
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 128) continue;
        for (auto& k : cands)
            if (k.alive && IndexIn(*k.table, c) < 0) k.alive = false;
        result = 3;
        int alive = 0, code = 0;
        for (auto& k : cands)
            if (k.alive) {
                ++alive;
                code = k.code;
            }
        if (alive == 1) return code;
    }
    return result;
}

std::string CP852ToCP1250(std::string_view bytes) {
    std::string out(bytes);
    for (char& ch : out) {
        int i = IndexIn(kCzechLetters852, static_cast<unsigned char>(ch));
        if (i >= 0) ch = static_cast<char>(kCzechLetters1250[static_cast<size_t>(i)]);
    }
    return out;
}
