// Feeds an exchange file of the forest data standard to its readers: with the first byte even
// as a data file (PP.FST) read row by row, also repositioned and by ODD only; odd as a code-list
// file. Every count read from the file is bounded, so each run ends in little memory.
#include <cstdint>

#include "data_sources/fuzz/fuzz_dir.h"
#include "data_sources/standard_files.h"
#include "framework/values/type_elements.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto dir = fuzzing::Dir("fst_fuzz");
    static ui::ScriptedServices ui;  // answers every message
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    try {
        if (mode & 1) {
            TPrenasecZeStandarduCiselnik c(fuzzing::Put(dir / "Cis_051.FST", data + 1, size - 1));
            for (int i = 0; i < 100000 && !c.GetKonec(); ++i) c.NactiDalsiRadek();
        } else {
            TPrenasecZeStandarduData r(fuzzing::Put(dir / "PP.FST", data + 1, size - 1));
            r.konecJenDleRadku = mode & 2;
            r.cistJenPoODD = mode & 4;
            std::int32_t seek = 0;
            for (int i = 0; i < 100000 && !r.GetKonec(); ++i) {
                r.NactiDalsiRadek();
                r.GetCisloOddeleni();
                for (int p = 0; p < TPrenasecZeStandarduData::PocetPolozek; p += 17) r.HodnotaPolozky(p);
                if (i == 1) seek = r.SeekRadku;
            }
            r.PresunNa(seek);
            for (int i = 0; i < 3 && !r.GetKonec(); ++i) r.PreskocRadek();
        }
    } catch (const rtl::Exception&) {
    }
    ui.shown.clear();
    return 0;
}
