#pragma once
// Two-way volume tables (diameter x height) read at start from the folder "ObjULT" of the
// programs' directory, and the volume of a mean tree interpolated in them.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/exception.h"

// A volume-table file that is missing, unreadable or holds a cell that is no number.
class ETabulkaULT : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// One diameter line of a volume table.
struct TTloustka {
    double Tloustka = 0;
    int PrvniIndex = -1;     // first filled cell, counted from the first header height as 0
    int PosledniIndex = -1;  // last filled cell
    double PrvniVyska = 0;   // header height of the first filled cell
    double PosledniVyska = 0;
    double KrokVysky = 0;    // header difference at the first filled cell
    // Cell / 100 when filled; -1 for an empty cell before the first filled one, -2 after it.
    std::vector<double> Hodnoty;
};

class TDrevinaULT {
public:
    explicit TDrevinaULT(std::string kod);
    ~TDrevinaULT();

    // One volume table from the lines of its file (header line first).
    void NactiTabulku(const std::vector<std::string>& radky);
    void UvolniRadky();

    std::string Kod;
    std::string JmenoSouboru;
    double PrvniTloustka = 0;
    double PosledniTloustka = 0;
    double KrokTloustky = 0;
    double PrvniVyska = 0;
    double KrokVysky = 0;
    std::vector<TTloustka> Radky;

    int TvarovaPrvniIndex = 0;
    int TvarovaPosledniIndex = -1;
    double TvarovaPrvniVyska = 0;
    double TvarovaPosledniVyska = 0;
    double TvarovaKrok = 0;
    std::vector<double> TvaroveVysky;  // form heights in m
};

std::filesystem::path AdresarObjULT();
// Reads every file of the folder; raises ETabulkaULT when one is missing or bad, after which
// no table is loaded.
void NactiTabulkyULT();
void NactiSeznamTabulekULT();
void NactiHT_VV();
void UvolniTabulkyULT();
const std::vector<std::unique_ptr<TDrevinaULT>>& TabulkyULT();
int IndexTabulkyULT(std::string_view kod);

// Volume of the mean tree in m³; stav is -1 when no volume could be computed, else 0.
double ObjemULT(std::string_view kod, int vek, int& stav, double tloustka, double vyska);
double ObjemZTabulkyULT(std::string_view tabulka, int& stav, double tloustka, double vyska);
double InterpolovanaHodnotaULT(std::string_view tabulka, int& stav, double tloustka, double vyska);
// Volume at a grid point divided by d² · h / 10000.
double RedukovanaHodnotaULT(const TDrevinaULT& tabulka, double d, double h);
