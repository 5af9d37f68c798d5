// Pelgon17, the recognised stands program: the panel program, the start-up of the common library
// with its windows, the program's forms, the message loop.
#include "data_sources/forms/startup_forms.h"
#include "platform/os/version_info.h"
#include "platform/ui/application.h"
#include "recognised_stands/forms/gkdb_form.h"
#include "recognised_stands/forms/pelgon_forms.h"

namespace {

[[gnu::used]] constexpr auto kVersionInfo =
    os::VersionBlock<"#FileVersion=17.0.0.1", "#Translation=0405 04E2", "FileDescription=Pelgon17",
                     "FileVersion=17.0.0.1", "InternalName=Pelgon17", "ProductName=Pelgon17">::Bytes;

}  // namespace

int main(int argc, char** argv) {
    StartProgramForms(argc, argv);
    auto* hlavni = ui::CreateForm<pelgon::TFGenKl>();
    ui::SetMainForm(hlavni);
    ui::CreateForm<pelgon::TFRData>();
    ui::CreateForm<pelgon::TFGKDB>();
    ui::CreateForm<pelgon::TFSestRTF>();
    return ui::Run();
}
