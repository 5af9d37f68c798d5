/*
 * Tells Czech code pages apart by which letter tables contain the bytes above 128, and converts
 * 852 to 1250 through the shared letter positions of the tables.
 */
#include "framework/util/code_pages.h"

#include <algorithm>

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
        // From the first such byte on the answer can no longer be 2. It stays 3 if all tables drop
        // out or if several are still possible at the end.
        result = 3;
        int alive = 0, code = 0;
        for (auto& k : cands)
            if (k.alive) {
                ++alive;
                code = k.code;
            }
        // Returns as soon as one table is left; the remaining bytes are not checked against it.
        if (alive == 1) return code;
    }
    return result;
}

std::string CP852ToCP1250(std::string_view bytes) {
    std::string out(bytes);
    for (char& ch : out) {
        int i = IndexIn(kCzechLetters852, static_cast<unsigned char>(ch));
        // Bytes not found in the 852 table are kept as they are.
        if (i >= 0) ch = static_cast<char>(kCzechLetters1250[static_cast<size_t>(i)]);
    }
    return out;
}
