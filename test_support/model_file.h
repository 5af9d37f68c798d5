#pragma once
// An element written to a model file and read back.
//
//   std::unique_ptr<TElement> kopie = testsupport::UlozANacti(etaz, testsupport::ScratchDir() / "etaz.qrm");
#include <filesystem>
#include <memory>

#include "framework/modelfile/model_reader.h"
#include "framework/modelfile/model_writer.h"

namespace testsupport {

// The element as the loader rebuilds it from the file; nil when it makes nothing.
inline std::unique_ptr<TElement> UlozANacti(TElement* prvek, const std::filesystem::path& soubor) {
    {
        std::unique_ptr<TQuiraSaver> saver(TQuiraSaver::Create(soubor.string()));
        saver->SetInput(prvek);
        saver->DoIt();
    }
    std::unique_ptr<TQuiraLoader> loader(TQuiraLoader::Create(soubor.string()));
    loader->DoIt();
    return std::unique_ptr<TElement>(loader->GetOutput());
}

}  // namespace testsupport
