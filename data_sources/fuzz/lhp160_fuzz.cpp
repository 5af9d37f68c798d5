// Feeds the old LHP 160 record reader a text file and its description file: the first two bytes
// give the length of the text file's part, the rest is the description file (none when empty).
#include <cstdint>
#include <filesystem>

#include "data_sources/fuzz/fuzz_dir.h"
#include "data_sources/old_lhp160_reader.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto dir = fuzzing::Dir("lhp160_fuzz");
    static ui::ScriptedServices ui;
    if (size < 2) return 0;
    const size_t text = std::min<size_t>(size - 2, static_cast<size_t>(data[0] | (data[1] << 8)));
    fuzzing::Put(dir / "1234.01V", data + 2, text);
    std::error_code ec;
    if (size - 2 - text > 0)
        fuzzing::Put(dir / "123401.tlh", data + 2 + text, size - 2 - text);
    else
        std::filesystem::remove(dir / "123401.tlh", ec);
    try {
        TUnivStareLHP r;
        r.JmenoSouboru = (dir / "1234.01V").string();
        r.Otevri();
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < 10000 && !r.JeKonec(); ++i) {
                for (int pole = 0; pole <= TUnivStareLHP::kPocetPoli + 1; ++pole) r.Pole(pole);
                for (int radek = 1; radek <= TUnivStareLHP::kRadkuPopisu; ++radek) r.RadekPopisu(radek);
                r.Next();
            }
            r.Prvni();
        }
        r.Zavri();
    } catch (const rtl::Exception&) {
    }
    ui.shown.clear();
    return 0;
}
