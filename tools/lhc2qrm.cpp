// lhc2qrm [--program-dir DIR] [--stats] DATA_DIR OUT.QRM: reads the forest unit of a data
// directory the way the programs do and writes it into one model file: its root holds the unit
// head and every compartment of the compartment list, in list order. Prints the counts per
// level; --stats adds the time of each phase and the peak resident memory. Exits with 1 and
// writes no file on any failure, 2 on wrong usage.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "data_sources/startup.h"
#include "data_sources/whole_unit.h"
#include "platform/os/paths.h"

namespace {

const char* kUsage =
    "usage: lhc2qrm [--program-dir DIR] [--stats] DATA_DIR OUT.QRM\n"
    "  --program-dir  the programs' directory (qdl.ini, ciselnik); by default the tool's own\n"
    "  --stats        the time of each phase and the peak resident memory\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string programDir;
    bool stats = false;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--program-dir" && i + 1 < args.size()) {
            programDir = args[++i];
        } else if (args[i] == "--stats") {
            stats = true;
        } else if (args[i] == "-h" || args[i] == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            std::cerr << kUsage;
            return 2;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        if (!programDir.empty()) {
            if (!std::filesystem::is_directory(programDir)) throw std::runtime_error("no program directory " + programDir);
            os::SetApplicationDir(std::filesystem::absolute(programDir).string());
        }
        // Loading moves the current directory to the programs' one.
        const std::string out = std::filesystem::absolute(positional[1]).string();
        StartCommonLibrary();
        TCelyCelek celek(positional[0]);
        celek.Uloz(out);
        const TPoctyCelku p = celek.Pocty();
        std::printf("compartments %d\nsub-compartments %d\nstands %d\nstand groups %d\nstoreys %d\nspecies %d\n"
                    "damage rows %d\nunstocked land %d\nother land %d\nother areas %d\n",
                    p.oddeleni, p.dilce, p.porosty, p.skupiny, p.etaze, p.dreviny, p.poskozeni, p.bezlesi,
                    p.jinePozemky, p.ostatni);
        if (stats) {
            for (const auto& f : celek.Faze()) std::printf("time %s %.3f s\n", f.nazev.c_str(), f.sekundy);
            std::printf("peak resident memory %.1f MiB\n", SpickaPametiKB() / 1024.0);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lhc2qrm: %s\n", e.what());
        return 1;
    }
    return 0;
}
