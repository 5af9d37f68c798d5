// forest_tables RUSTTAB_CSV OBJULT_DIR: writes the growth table (as pxload CSV) and the
// two-way volume tables that ship with the programs, both computed from the volume equations
// of the code tables, so that the shipped tables and the equations agree.
//
// The output is deterministic (whole numbers only). Its copies in resources/ciselnik/RustTab.csv
// and resources/ObjULT/ are checked against a fresh run by the test forest_tables.Reproducible;
// after a change of the equations or of this generator, run it over those paths again.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "code_tables/growth_species.h"
#include "code_tables/species_table.h"
#include "code_tables/volume_equations.h"
#include "platform/rtl/rounding.h"

namespace {

namespace fs = std::filesystem;

struct Failure {
    std::string Message;
};

// Height over age of a stand of a given absolute site index (its height at age 100), and the
// mean diameter that goes with a height.
struct TRust {
    const char* kod;       // growth-table code
    const char* rovnice;   // species whose volume equations give the stock
    double faktorZasoby;   // stock of the equations' species scaled to this group
    double k, p;           // height curve h(t) = SI * ((1 - e^-kt) / (1 - e^-100k))^p
    double dNaH;           // mean diameter in cm per m of height
};

constexpr TRust kRust[] = {
    {"SM", "SM ", 1.00, 0.025, 1.6, 1.20},
    {"BO", "BO ", 1.00, 0.030, 1.3, 1.20},
    {"BK", "BK ", 1.00, 0.020, 1.5, 1.30},
    {"DB", "DB ", 1.00, 0.025, 1.3, 1.45},
    {"XXX", "SM ", 0.60, 0.030, 1.2, 1.15},
};

double Vyska(const TRust& r, double bonita, double vek) {
    if (vek <= 0) return 0;
    return bonita * std::pow((1 - std::exp(-r.k * vek)) / (1 - std::exp(-100 * r.k)), r.p);
}

// Stock of the main stand in m³/ha at full stocking.
double Zasoba(const TRust& r, double bonita, double vek) {
    const double h = Vyska(r, bonita, vek);
    double v1 = 0, v2 = 0, z = 0, z0 = 0;
    ObjemoveRovnice(r.rovnice, v1, v2, h * r.dNaH, h, z, z0);
    return z * r.faktorZasoby;
}

// Total production: the stock plus what the thinnings took, a share that grows with age.
double CelkovaProdukce(const TRust& r, double bonita, double vek) {
    return Zasoba(r, bonita, vek) * (1 + 0.7 * (1 - std::exp(-vek / 50.0)));
}

int Cele(double x) { return rtl::RoundHalfEvenToInt(x); }

// Rows keyed (code, site index, age class, age): the current increment of the age class
// (read at age class + 5) and the stock and total production at that age (read at the
// rotation period, the age class raised to 40 at least).
void ZapisRustTab(const fs::path& soubor) {
    std::ostringstream out;
    out << "DREVINA:A3,BON_A:S,VEK_TR:S,VEK:S,BEZNPRIR:I,Z_HR_H:I,CELKPROD:I\n";
    for (const TRust& r : kRust) {
        for (int bonita = 10; bonita <= 40; bonita += 2) {
            for (int trida = 0; trida <= 120; trida += 10) {
                const int bezny = Cele((CelkovaProdukce(r, bonita, trida + 10) - CelkovaProdukce(r, bonita, trida)) / 10);
                for (int vek = 5; vek <= 130; vek += 5) {
                    if (trida < 40 && vek != trida + 5) continue;
                    out << r.kod << ',' << bonita << ',' << trida << ',' << vek << ',' << bezny << ','
                        << Cele(Zasoba(r, bonita, vek)) << ',' << Cele(CelkovaProdukce(r, bonita, vek)) << '\n';
                }
            }
        }
    }
    std::ofstream f(soubor, std::ios::binary);
    f << out.str();
    if (!f) throw Failure{"cannot write " + soubor.string()};
}

// Volume tables: one per code, from the equations of a species, scaled for the age families.
struct TTabulka {
    const char* kod;
    const char* rovnice;
    double faktor;
};

constexpr TTabulka kTabulky[] = {
    {"SM", "SM ", 1.00},  {"JD_41", "JD ", 1.04}, {"JD_81", "JD ", 1.00}, {"JD_121", "JD ", 0.97},
    {"BO_41", "BO ", 1.03}, {"BO_81", "BO ", 0.98}, {"MD", "MD ", 1.00},  {"DG", "DG ", 1.00},
    {"DB", "DB ", 1.00},  {"BK", "BK ", 1.00},    {"JS", "JS ", 1.00},    {"BR", "BR ", 1.00},
    {"OL", "OL ", 1.00},  {"TP", "TP ", 1.00},    {"HB", "HB ", 1.00},    {"AK", "AK ", 1.00},
};

constexpr int kPrvniTloustka = 10, kPosledniTloustka = 80, kKrokTloustky = 2;
constexpr int kPrvniVyska = 6, kPosledniVyska = 45;

double ObjemStromu(const TTabulka& t, double d, double h) {
    double v1 = 0, v2 = 0, z = 0, z0 = 0;
    ObjemoveRovnice(t.rovnice, v1, v2, d, h, z, z0);
    return v1 * t.faktor;
}

// Tab-separated cells of a line, ended CR LF as the reader expects.
void Radek(std::ostream& out, const std::string& prvni, const std::vector<std::string>& bunky) {
    out << prvni;
    for (const auto& b : bunky) out << '\t' << b;
    out << "\r\n";
}

std::vector<std::string> Hlavicka() {
    std::vector<std::string> v;
    for (int h = kPrvniVyska; h <= kPosledniVyska; ++h) v.push_back(std::to_string(h));
    return v;
}

// Heights that go with a diameter in a stand: outside this band the equations are used beyond
// the trees they were fitted on.
bool VPasmu(int d, int h) { return 3 * h >= d && h <= d + 12; }

// The cells of one diameter line, each a whole number of hundredths, filled from the first
// height in the band that gives a volume up to the last before one that gives none, so that a
// line has no gap the reader would take for its end.
std::vector<std::string> Bunky(const TTabulka& t, double (*hodnota)(const TTabulka&, double, double), int d) {
    std::vector<std::string> bunky;
    bool zacato = false, skonceno = false;
    for (int h = kPrvniVyska; h <= kPosledniVyska; ++h) {
        const int v = skonceno || !VPasmu(d, h) ? 0 : Cele(hodnota(t, d, h) * 100);
        if (v > 0) zacato = true;
        else if (zacato) skonceno = true;
        bunky.push_back(v > 0 && !skonceno ? std::to_string(v) : std::string());
    }
    return bunky;
}

// Form height (volume over basal area) at the last diameter, which the reader uses above it.
double TvarovaVyska(const TTabulka& t, double d, double h) {
    return ObjemStromu(t, d, h) / (std::numbers::pi * d * d / 40000);
}

void Zapis(const fs::path& soubor, const std::string& obsah) {
    std::ofstream f(soubor, std::ios::binary);
    f << obsah;
    if (!f) throw Failure{"cannot write " + soubor.string()};
}

void ZapisObjULT(const fs::path& slozka) {
    fs::create_directories(slozka);
    std::ostringstream vv;
    Radek(vv, "tabulka", Hlavicka());
    for (const TTabulka& t : kTabulky) {
        std::ostringstream out;
        Radek(out, "d/h", Hlavicka());
        for (int d = kPrvniTloustka; d <= kPosledniTloustka; d += kKrokTloustky) {
            const auto bunky = Bunky(t, ObjemStromu, d);
            // Every line is indexed from the first line's first height: it must be the header's.
            if (d == kPrvniTloustka && bunky.front().empty())
                throw Failure{std::string("table ") + t.kod + " has no volume at the first diameter and height"};
            Radek(out, std::to_string(d), bunky);
        }
        Zapis(slozka / (std::string("HT_") + t.kod + ".txt"), out.str());
        Radek(vv, t.kod, Bunky(t, TvarovaVyska, kPosledniTloustka));
    }
    Zapis(slozka / "HT_VV.txt", vv.str());

    // Every species of the built-in table with a growth-table species that has equations; the
    // age families of fir and pine are chosen by the reader from "JD" and "BO".
    std::ostringstream druhy;
    for (int i = 1; i <= kPocetDrevinTabulky; ++i) {
        const std::string kod = ZkratkaDrevinyTabulky(i);
        const int index = IndexDrevinyRustTab(kod);
        if (index >= 13) continue;
        std::string tabulka;
        ZkratkaDrevinyRustTab(index, tabulka);
        while (!tabulka.empty() && tabulka.back() == ' ') tabulka.pop_back();
        druhy << kod << '=' << tabulka << "\r\n";
    }
    Zapis(slozka / "ULT_Dreviny.txt", druhy.str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: forest_tables RUSTTAB_CSV OBJULT_DIR\n";
        return 2;
    }
    try {
        ZapisRustTab(argv[1]);
        ZapisObjULT(argv[2]);
    } catch (const Failure& f) {
        std::cerr << "forest_tables: " << f.Message << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "forest_tables: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
