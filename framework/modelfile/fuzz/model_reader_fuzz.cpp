// Fuzz target of the model-file reader: any bytes are read as a model file; a load either
// gives a graph or raises one of the reader's errors, and nothing read may leak or crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/modelfile/model_reader.h"
#include "framework/registry/class_registry.h"
#include "framework/world/messages.h"

namespace {

// Keeps every element read, so that each run frees all of them.
class TFuzzLoader : public Derive<TFuzzLoader, TLoad> {
public:
    TQuickEntity all;

protected:
    void HandOverElements() override {
        all.SetAddAllFrom(GetContainer());
        TLoad::HandOverElements();
    }
    // Component streams have a reader of their own; this target is for model files.
    void LoadComponentStream() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        RegisterCoreClasses();
        RegisterToolClasses();
        RegisterModelFileClasses();
        WarningLog().EchoToStandardError = false;
        return "/tmp/quira-fuzz-" + std::to_string(getpid()) + ".qrm";
    }();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    {
        TFuzzLoader loader;
        loader.FileName = path;
        loader.NoProgress = true;
        try {
            loader.DoIt();
        } catch (const rtl::Exception&) {
        }
        FreeReadElements(loader.all);
    }
    WarningLog().Clear();
    quira_messages::Clear();
    return 0;
}
