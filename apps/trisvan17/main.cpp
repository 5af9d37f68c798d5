// Trisvan17, the field notebook program: the panel program, the start-up of the common library
// with its windows, the program's forms, the message loop.
#include <exception>

#include "data_sources/forms/startup_forms.h"
#include "data_sources/startup.h"
#include "notebook/forms/notebook_forms.h"
#include "platform/os/version_info.h"
#include "platform/ui/application.h"
#include "platform/ui/service/ui_service.h"

namespace {

[[gnu::used]] constexpr auto kVersionInfo =
    os::VersionBlock<"#FileVersion=17.0.0.1", "#Translation=0405 04E2", "FileDescription=Trisvan17",
                     "FileVersion=17.0.0.1", "InternalName=Trisvan17", "ProductName=Trisvan17">::Bytes;

}  // namespace

int main(int argc, char** argv) {
    SpustPanel();
    try {
        StartCommonForms(argc, argv);
    } catch (const std::exception& e) {
        // The volume tables: shown once, the program goes on without them.
        ui::ShowError(e.what());
    }
    auto* menu = ui::CreateForm<trisvan::TFMenu>();
    ui::SetMainForm(menu);
    ui::CreateForm<trisvan::TFRData>();
    ui::CreateForm<trisvan::TFOptions>();
    return ui::Run();
}
