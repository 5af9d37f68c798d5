// Trisvan17, the field notebook program: the panel program, the start-up of the common library
// with its windows, the program's forms, the message loop.
#include "data_sources/forms/startup_forms.h"
#include "notebook/forms/notebook_forms.h"
#include "platform/os/version_info.h"
#include "platform/ui/application.h"

namespace {

[[gnu::used]] constexpr auto kVersionInfo =
    os::VersionBlock<"#FileVersion=17.0.0.1", "#Translation=0405 04E2", "FileDescription=Trisvan17",
                     "FileVersion=17.0.0.1", "InternalName=Trisvan17", "ProductName=Trisvan17">::Bytes;

}  // namespace

int main(int argc, char** argv) {
    StartProgramForms(argc, argv);
    auto* menu = ui::CreateForm<trisvan::TFMenu>();
    ui::SetMainForm(menu);
    ui::CreateForm<trisvan::TFRData>();
    ui::CreateForm<trisvan::TFOptions>();
    return ui::Run();
}
