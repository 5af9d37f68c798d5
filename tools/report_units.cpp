// report_units: the small forest units the report computation's tests load, written by the
// sample's table writer after the built sample's layouts: "ctyri" has compartments 3, 5, 7 and 9
// with two stands each.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/unit_generator.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 3) {
        std::fputs("usage: report_units OUT_DIR BUILT_SAMPLE_DIR\n", stderr);
        return 2;
    }
    try {
        const fs::path cil = fs::path(argv[1]) / "ctyri";
        fs::remove_all(cil);
        unitgen::TTvarCelku tvar;
        tvar.kodLHC = 512302;
        tvar.nazevLHC = "Zkušební celek Čtyři";
        tvar.oddeleni = {3, 5, 7, 9};
        tvar.dilce = 4, tvar.porosty = 8, tvar.skupiny = 8, tvar.etaze = 8, tvar.dreviny = 12;
        unitgen::ZapisTabulky(unitgen::VytvorCelek(tvar, 36), argv[2], cil);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "report_units: %s\n", e.what());
        return 1;
    }
    return 0;
}
