#pragma once
// Empirical volume equations of the growth-table species: the mean tree volume, the
// reference volume of the stock equation and the stock per hectare of a fully stocked stand.
#include <string_view>

// Diameter in cm, height in m. Outside (d >= 6 and h >= 6) or (d >= 10 and h >= 4), and for
// species without equations, all four results are 0.
void ObjemoveRovnice(std::string_view kod, double& objemStromu, double& objemSrovnavaci,
                     double tloustka, double vyska, double& zasobaTabulkova, double& zasobaSurova);

// Basal area per hectare in m²/ha at full stocking; 0 when the equations give no volume.
double VycetniZakladnaTabulkova(std::string_view kod, double tloustka, double vyska);
