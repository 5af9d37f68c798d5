// Feeds an ini file to the readers of the programs' qdl.ini and the owner data's phs.ini: every
// section, key and value read as text, number and switch, a section read into a list element,
// the data path lines taken apart, and one value written back.
#include <cstdint>

#include "data_sources/forest_unit.h"
#include "data_sources/fuzz/fuzz_dir.h"
#include "data_sources/ovr98.h"
#include "data_sources/source_choice.h"
#include "framework/tools/small_tools.h"
#include "platform/os/ini_file.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto dir = fuzzing::Dir("ini_fuzz");
    static ui::ScriptedServices ui;
    const std::string file = fuzzing::Put(dir / "qdl.ini", data, size);
    try {
        os::TIniFile ini(file);
        int sections = 0;
        for (const auto& section : ini.ReadSections()) {
            if (++sections > 50) break;
            for (const auto& key : ini.ReadSection(section)) {
                ini.ReadString(section, key, "");
                ini.ReadInteger(section, key, 0);
                ini.ReadBool(section, key, false);
            }
            ini.ReadSectionValues(section);
        }
        const std::string data = ini.ReadString("DATABASE", "DATA", "PATH=C:\\LHP\\DATA\\ZDROJ");
        AdresarZParametru({data, CestaVlastnickychDat(data)});
        UpravenyAdresarZdroje(ini.ReadString("DATABASE", "DATA_OBECNE", "C:"));
        ini.ReadString("ObecneParametry", "Katastr6mist9Mist", "dleDat");
        TLesniStringListElement* list = nullptr;
        NactiSekciIni(list, file, "Vym98-Paradox");
        delete list;
        ini.WriteString("DATABASE", "IS_KARN", "C:\\KARN");
    } catch (const rtl::Exception&) {
    }
    ui.shown.clear();
    return 0;
}
