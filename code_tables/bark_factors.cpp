/*
 * Converts volumes between with-bark and without-bark by one of two fixed factors, and reads a
 * relative site index from a built-in table. Both paths begin with the growth-table index of the
 * species: the bark routines reduce it to a conifer test that picks the factor, the site index
 * uses it to pick a row letter. No state is kept between calls.
 */
#include "code_tables/bark_factors.h"

#include "platform/rtl/rounding.h"
#include "code_tables/growth_species.h"
#include "platform/rtl/strings.h"

namespace {

// Multiplying takes the bark off, dividing puts it on: 100 without bark becomes 110 for a conifer
// and 115 for a broadleaf.
constexpr double kConiferFactor = 0.90909;
constexpr double kBroadleafFactor = 0.86956;

double BarkFactor(bool jehlicnan) { return jehlicnan ? kConiferFactor : kBroadleafFactor; }

// The code must arrive as a string_view: a bare string literal would convert to bool and pick the
// overload above.
double BarkFactor(std::string_view kod) { return BarkFactor(JeJehlicnanRustTab(kod)); }

// Rows A..Y of the relative site index (Y without T), columns for absolute 10..41.
constexpr signed char kRelRows[24][16] = {
    /* A */ {9, 9, 9, 7, 7, 6, 5, 4, 3, 3, 2, 1, 1, 1, 1, 1},
    /* B */ {9, 9, 9, 8, 7, 6, 5, 5, 4, 3, 2, 1, 1, 1, 1, 1},
    /* C */ {9, 9, 9, 8, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1},
    /* D */ {9, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1},
    /* E */ {9, 9, 8, 7, 7, 6, 5, 3, 2, 1, 1, 1, 1, 1, 1, 1},
    /* F */ {9, 9, 8, 8, 7, 6, 5, 4, 3, 1, 1, 1, 1, 1, 1, 1},
    /* G */ {9, 9, 9, 9, 7, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1},
    /* H */ {9, 9, 9, 9, 8, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1},
    /* I */ {9, 9, 8, 7, 6, 6, 5, 4, 2, 1, 1, 1, 1, 1, 1, 1},
    /* J */ {9, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1},
    /* K */ {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 3},
    /* L */ {9, 9, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1},
    /* M */ {9, 9, 9, 8, 7, 6, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1},
    /* N */ {9, 8, 7, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1},
    /* O */ {9, 9, 8, 7, 6, 5, 5, 4, 2, 1, 1, 1, 1, 1, 1, 1},
    /* P */ {9, 9, 8, 7, 7, 6, 5, 4, 2, 1, 1, 1, 1, 1, 1, 1},
    /* Q */ {3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 1, 1, 1, 1, 1, 1},
    /* R */ {5, 5, 5, 5, 5, 5, 4, 3, 2, 2, 1, 1, 1, 1, 1, 1},
    /* S */ {3, 3, 3, 3, 3, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    /* U */ {9, 9, 9, 8, 7, 7, 6, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    /* V */ {9, 8, 8, 7, 6, 6, 5, 4, 1, 1, 1, 1, 1, 1, 1, 1},
    /* W */ {9, 9, 9, 9, 9, 9, 9, 9, 8, 7, 6, 1, 1, 1, 1, 1},
    /* X */ {9, 9, 8, 7, 6, 4, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    /* Y */ {9, 9, 8, 6, 5, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1},
};

constexpr int RowOf(char letter) {
    // T is not a row: the rows after S shift down by one.
    return letter <= 'S' ? letter - 'A' : letter - 'A' - 1;
}

// Row letters by growth-table index 0..12 and age class (<=50, 51..60, 61..80, >80).
constexpr char kRowChoice[13][4] = {
    {'A', 'A', 'B', 'C'}, {'D', 'D', 'E', 'F'}, {'I', 'J', 'J', 'J'}, {'G', 'H', 'H', 'H'},
    {'N', 'N', 'O', 'P'}, {'L', 'L', 'L', 'M'}, {'Q', 'Q', 'Q', 'Q'}, {'S', 'S', 'S', 'S'},
    {'R', 'R', 'R', 'R'}, {'W', 'W', 'W', 'W'}, {'X', 'Y', 'Y', 'Y'}, {'U', 'V', 'V', 'V'},
    {'K', 'K', 'K', 'K'},
};

}  // namespace

bool JeJehlicnanRustTab(std::string_view kod) {
    const int i = IndexDrevinyRustTab(kod);
    return i < 4 || i == 12;
}

int OdectiKuru(int objem, std::string_view kod) {
    return rtl::RoundHalfEvenToInt(objem * BarkFactor(kod));
}

double OdectiKuruF(std::string_view kod, double objem) { return objem * BarkFactor(kod); }

// Rounding on each side means this does not exactly undo OdectiKuru: for a conifer 5 gives 4.545,
// so 5, and 5 back gives 5.5000055, so 6.
int PrictiKuru(int objem, std::string_view kod) {
    return rtl::RoundHalfEvenToInt(objem / BarkFactor(kod));
}

int OdectiKuruDruhu(int objem, bool jehlicnan) { return rtl::RoundHalfEvenToInt(objem * BarkFactor(jehlicnan)); }

int PrictiKuruDruhu(int objem, bool jehlicnan) { return rtl::RoundHalfEvenToInt(objem / BarkFactor(jehlicnan)); }

int RelativniBonita(std::string_view kod, int vek, int bonitaAbsolutni) {
    int i = IndexDrevinyRustTab(kod);
    // kRowChoice ends at index 12, so 13 and 14 have to be folded into a row that exists.
    if (i == 13 || i == 14) i = 0;
    if (rtl::Trim(kod) == "OS") i = 7;
    // Two neighbouring values share a column: 10 and 11 give 1, 40 and 41 give 16; outside 10..41
    // the result is 0.
    const int column = (bonitaAbsolutni - 8) / 2;
    if (column < 1 || column > 16) return 0;
    const int ageClass = vek <= 50 ? 0 : vek <= 60 ? 1 : vek <= 80 ? 2 : 3;
    // For index 0, age 55 and site index 24 the age class is 1, the letter A and the column 8,
    // which reads 4.
    return kRelRows[RowOf(kRowChoice[i][ageClass])][column - 1];
}
