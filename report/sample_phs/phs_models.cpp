// phs_models <folder>: writes into a unit's management-set folder the model files the report
// program reads there that the folder lacks: the overview's rule sets, empty because the sample
// unit has no overview rules, and "CisHsPhs.Qrm" with no management set, so that TAB_HS.DB
// supplies them. A file already there is kept.
#include <filesystem>
#include <iostream>
#include <memory>

#include "code_tables/code_list_container.h"
#include "code_tables/management_sets.h"
#include "framework/modelfile/model_writer.h"
#include "platform/os/paths.h"

namespace {

template <class S>
void Zapis(const std::filesystem::path& adresar, const char* soubor) {
    if (os::FindExisting((adresar / soubor).string())) return;
    S mnozina;
    TSave ukladac;
    ukladac.FileName = (adresar / soubor).string();
    ukladac.NoProgress = true;
    ukladac.SetInput(&mnozina);
    ukladac.DoIt();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: phs_models <management-set folder>\n";
        return 2;
    }
    const std::filesystem::path adresar = argv[1];
    if (!std::filesystem::is_directory(adresar)) {
        std::cerr << "phs_models: no folder " << adresar << "\n";
        return 1;
    }
    RegisterCodeListClasses();
    Zapis<THospSoubPhsMN>(adresar, "HsPhs.Qrm");
    Zapis<TLesTypPhsMN>(adresar, "LTPhs.Qrm");
    Zapis<TDrKtgPhsMN>(adresar, "DrKtgPhs.Qrm");
    Zapis<TSpecPodHSPhsMN>(adresar, "SpecPPhs.Qrm");
    Zapis<TCisHsMN>(adresar, "CisHsPhs.Qrm");
    return 0;
}
