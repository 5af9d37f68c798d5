/*
 * Computes the volume of a mean tree and the matching stock from a species code, a diameter and a
 * height. ObjemoveRovnice refuses sizes outside its range, turns the code into a species index and
 * uses that index both for the volume equations in Volumes and for the stock polynomial in kStock.
 * The raw stock is then scaled by the ratio of tree volume to reference volume.
 * VycetniZakladnaTabulkova runs the same calculation and derives a basal area from it. Nothing is
 * kept between calls.
 */
#include "code_tables/volume_equations.h"

#include <cmath>

#include "platform/rtl/rounding.h"
#include "shared_routines/shared_utils.h"
#include "code_tables/growth_species.h"
#include "platform/rtl/strings.h"

namespace {


// A fifth-degree polynomial in height, so p[0] belongs to the fifth power and p[5] is the
// constant. Above cap the stock continues as a straight line with the given slope.
struct StockPolynomial {
    double p[6];  // p5 .. p0
    double cap;   // 0 = no cap
    double slope;
};

// Rows follow the species index and must stay in the order of the cases in Volumes. DG shares the
// volume equations of JD but has its own row here.
constexpr StockPolynomial kStock[13] = {
    {{-3.337858E-6, 0.0002611765, -0.007342272, 0.4725315, 11.43678, -9.9649}, 45, 38},
    {{-6.23041E-6, 0.0006255685, -0.02900866, 0.9274968, 5.29123, -3.323526}, 40, 23},
    {{-8.223272E-6, 0.000770277, -0.03002448, 0.8720092, 7.304262, -5.010821}, 0, 0},
    {{-7.245857E-6, 0.001006349, -0.05159644, 1.436948, 6.483743, -4.664736}, 0, 0},
    {{4.280925E-6, -0.0007935021, 0.04154725, -0.5505593, 14.23112, -13.42907}, 40, 23},
    {{-1.764446E-5, 0.001914963, -0.07104336, 1.314453, 3.622401, 0.6558711}, 40, 32},
    {{-9.034502E-6, 0.0008566892, -0.03115062, 0.6900244, 4.16648, -4.790424}, 0, 0},
    {{-7.095541E-7, 0.0002476178, -0.01391729, 0.5784896, 3.660323, -1.603128}, 0, 0},
    {{3.148896E-5, -0.002171724, 0.03740009, 0.3607632, 1.149221, 0.1822508}, 0, 0},
    {{-7.142145E-6, 0.0003077536, 0.004553574, 0.2697607, 1.128143, 0.7945997}, 0, 0},
    {{-1.669336E-5, 0.001945142, -0.06856329, 1.239956, 1.17912, -1.810632}, 0, 0},
    {{-9.559409E-6, 0.0005978408, -0.009466462, 0.3806145, 3.173368, 4.506102}, 0, 0},
    {{-6.289606E-7, -5.065974E-5, 0.004575053, 0.1702549, 13.8955, 0.4598147}, 0, 0},
};

double StockAt(const StockPolynomial& sp, double h) {
    return sp.p[0] * Mocnina(h, 5) + sp.p[1] * Mocnina(h, 4) + sp.p[2] * Mocnina(h, 3) +
           sp.p[3] * Mocnina(h, 2) + sp.p[4] * h + sp.p[5];
}

// i must be 0 to 12; ObjemoveRovnice turns higher values away first. The line starts from the
// polynomial's value at the cap, so the stock has no jump there: SM at 50 m gets the stock at 45 m
// plus 38 * 5 = 190.
double RawStock(int i, double h) {
    const StockPolynomial& sp = kStock[i];
    if (sp.cap > 0 && h > sp.cap) return StockAt(sp, sp.cap) + sp.slope * (h - sp.cap);
    return StockAt(sp, h);
}

// Reference volume (v2) and tree volume (v1) of growth-table species i.
void Volumes(int i, double d, double h, double& v2, double& v1) {
    switch (i) {
        case 0:  // SM
            v2 = 4.01384E-5 * Mocnina(d + 1, 1.821816) * Mocnina(h, 1.132062);
            // The subtracted term shrinks as the diameter grows. For 30 cm and 25 m it is about
            // 0.005, taking 0.800 down to 0.795. In small trees such a term can exceed v2, and the
            // caller then raises the negative v1 to zero.
            v1 = v2 - 0.00928540767 * Mocnina(d + 1, -1.02037409) * Mocnina(h, 0.896100664);
            break;
        case 1:  // BO
            v2 = 3.034274E-5 * Mocnina(d + 1, 2.0752378 - 0.0124923 * std::log10(d + 1)) *
                 Mocnina(h, 0.9610277);
            v1 = v2 - 0.071975247126 * Mocnina(d + 1, -2.12448503) * Mocnina(h, 1.37259082);
            break;
        case 2:  // MD
            v2 = (0.000297247 + 5.219852E-5 * Mocnina(d, 1.734207)) * Mocnina(h, 1.159614);
            v1 = v2 - 0.01667506 * Mocnina(h, 1.083725) * Mocnina(d + 1, -1.440381);
            break;
        case 3:   // JD
        case 12:  // DG
            v2 = 4.48581E-5 * Mocnina(d + 1, 1.8401) * Mocnina(h, 1.10613);
            v1 = v2 - 0.0299553985 * Mocnina(d + 1, -1.30154794) * Mocnina(h, 0.739959);
            break;
        case 4: {  // DB
            // Volume in m³ of a cylinder with the tree's diameter in cm and height in m, about
            // 1.767 for 30 and 25. f and g + k are the shares of it that the two volumes take.
            // Their divisions by d and h rely on the caller's lower size limits.
            const double b = 3.1415926 * d * d * h / 40000;
            const double f = 0.462072828 + 0.431461468 / d + 0.74623908 / (d * d) -
                             0.906163094 / (d * d * d) + 0.000995857017 * h -
                             6.72924823E-6 * d * h - 9.81844892E-7 * d * d * h +
                             7.7539933E-9 * d * d * d * h;
            const double g = 0.446734203 + 5.98292446 / h - 2.08602528 / (h * h) -
                             14.9126481 / d + 0.0869829035 * h / d + 0.00105976318 * h * h / d;
            const double k = -26.8673666 / (d * d) + 16.7799101 * h / (d * d) -
                             0.221473958 * h * h / (d * d) + 223.051911 / (d * d * d) -
                             53.892038 * h / (d * d * d) - 1.01188892 * h * h / (d * d * d);
            v2 = f * b;
            v1 = (g + k) * b;
            break;
        }
        case 5: {  // BK
            const double b = 3.1415926 * d * d * h / 40000;
            const double f = 0.676631311 - 0.0142524815 * d + 0.000291806808 * d * d -
                             2.11296852E-6 * d * d * d - 0.00312671449 * h +
                             0.000266625592 * d * h - 5.91398197E-6 * d * d * h +
                             4.18813634E-8 * d * d * d * h;
            const double g = 0.564707688 - 2.32565273 / d + 39.259493 / (d * d) -
                             233.762065 / (d * d * d) - 0.00141540405 * h -
                             1.82856747E-6 * d * h + 6.20653033E-7 * d * d * h -
                             4.76942633E-9 * d * d * d * h;
            v2 = f * b;
            v1 = g * b;
            break;
        }
        case 6: {  // JS
            const double dd = d + 0.8;
            v2 = 3.09165768E-5 * h * Mocnina(dd, 2) + 2.3670006E-7 * Mocnina(h, 2) * Mocnina(dd, 2) -
                 1.70369517E-7 * h * Mocnina(dd, 3);
            // The cubic term outweighs the others in very thick trees, from about dd = 216 at a
            // height of 25. The floor keeps the divisor of the later v1 / v2 positive.
            if (v2 <= 0) v2 = 0.00001;
            v1 = -0.0002 + 4.54715242E-5 * (h - 2) * Mocnina(d - 1, 2) -
                 3.93837738E-8 * Mocnina(h - 2, 2) * Mocnina(d - 1, 2) -
                 7.78230466E-8 * (h - 2) * Mocnina(d - 1, 3);
            break;
        }
        case 7: {  // BR
            v2 = (-0.00023 + 64.34456 * std::exp(-20.41107 * Mocnina(d + 8, -0.2318491))) *
                 Mocnina(h, 1.315372);
            // The height term reaches zero at 4.5 m, just above the lowest height that the caller
            // accepts.
            v1 = (-0.00115 + 31152.38 * std::exp(-23.18602 * Mocnina(d + 5.5, -0.1425706))) *
                 Mocnina(h - 4.5, 1.08471);
            break;
        }
        case 8:  // OL
            v2 = 2.9878649E-5 * Mocnina(d + 1, 2.25569529 - 0.064301769 * std::log(d + 1)) *
                 Mocnina(h, 0.771934004 + 0.063258505 * std::log(h));
            // Below 0.011 the base of the fractional power would be negative, so the tree volume
            // is set to zero directly.
            v1 = v2 >= 0.011 ? 1.00849912 * Mocnina(v2 - 0.011, 0.9928) : 0;
            break;
        case 9:  // TP
            v2 = 2.3284E-5 * Mocnina(d + 1, 1.8703 - 0.0068 * std::log(d + 1)) *
                 Mocnina(h, 1.1769 + 0.0346 * std::log(h));
            v1 = v2 >= 0.01 ? 1.066333 * Mocnina(v2 - 0.01, 1.027266) : 0;
            break;
        case 10:    // HB: the diameter enters as d / 3 * 4
        case 11: {  // AK
            // For HB a diameter of 30 enters both equations as 40, while AK keeps 30. The caller's
            // size limits apply to the unscaled diameter.
            const double e = i == 10 ? d / 3 * 4 : d;
            v2 = (-0.0002 + 0.691360261 * std::exp(-39.2743790041 * Mocnina(e + 12, -0.62254676))) *
                 Mocnina(h, 1.229);
            v1 = (-0.0025 + 1948936330 * std::exp(-34.4449165393 * Mocnina(e + 6, -0.09480205))) *
                 Mocnina(h - 3, 1);
            break;
        }
        default:
            v2 = v1 = 0;
            break;
    }
}

}  // namespace

// All four results are set on every path, to zero when the size or species is refused. Note the
// order: the tree volume comes first here, but Volumes takes the reference volume first.
void ObjemoveRovnice(std::string_view kod, double& objemStromu, double& objemSrovnavaci,
                     double tloustka, double vyska, double& zasobaTabulkova, double& zasobaSurova) {
    double d = tloustka;
    double h = vyska;
    // Accepts 6 by 6 and 10 by 4 but not 9 by 5. Because the condition is negated, a NaN size is
    // refused as well.
    if (!((d >= 6 && h >= 6) || (d >= 10 && h >= 4))) {
        objemStromu = objemSrovnavaci = zasobaTabulkova = zasobaSurova = 0;
        return;
    }
    const int i = IndexDrevinyRustTab(rtl::Copy(kod, 1, 3));
    if (i >= 13) {
        objemStromu = objemSrovnavaci = zasobaTabulkova = zasobaSurova = 0;
        return;
    }
    // Short, thick birches are computed as a small tree of the lowest height class.
    if (i == 7 && rtl::RoundHalfEven(h) <= 4 && rtl::RoundHalfEven(d) >= 12) {
        // Rounding sends halves to even, so a height of 4.5 and a diameter of 11.5 still fall
        // under this rule. At 5 m the term h - 4.5 is positive, and the raw stock below is also
        // taken at the new height.
        h = 5;
        d = 10;
    }
    double v2 = 0, v1 = 0;
    Volumes(i, d, h, v2, v1);
    const double z0 = RawStock(i, h);
    // A zero reference volume leaves nothing to scale the stock by.
    double z = v2 != 0 ? z0 * v1 / v2 : 0;
    // Only spruce loses a stock below 5. The ratio above uses v1 before it is raised to zero, so a
    // negative tree volume gives a negative z, which is cleared two lines on. v2 and z0 are
    // returned unclamped.
    if (i == 0 && z < 5) z = 0;
    if (v1 < 0) v1 = 0;
    if (z < 0) z = 0;
    objemStromu = v1;
    objemSrovnavaci = v2;
    zasobaTabulkova = z;
    zasobaSurova = z0;
}

double VycetniZakladnaTabulkova(std::string_view kod, double tloustka, double vyska) {
    double v1 = 0, v2 = 0, z = 0, z0 = 0;
    ObjemoveRovnice(kod, v1, v2, tloustka, vyska, z, z0);
    // Refused sizes and species come back with v1 = 0 and leave here, before the division by v2.
    if (v1 <= 0.0001) return 0;
    // Raw stock over reference volume is a number of trees, multiplied by the cross-section of one
    // in m². SM at 30 and 25 gives 525.99 / 0.8 * 900 / 40000 * 3.14159, about 46.47. tloustka is
    // the caller's diameter, even for birches computed at 10.
    return z0 / v2 * tloustka * tloustka / 40000 * 3.14159;
}
