// Dexa17, the report program: the panel program, the start-up of the common library with its
// windows, the program's forms, the message loop.
#include "data_sources/forms/startup_forms.h"
#include "platform/os/version_info.h"
#include "platform/ui/application.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/files/sest_rtf.h"
#include "report/program/forms/dexa_mn.h"
#include "report/shell/forms/sest_canvas.h"
#include "report/shell/unit_load.h"
#include "report/tables/forms/area_table_form.h"
#include "report/tables/forms/computation_forms.h"
#include "report/tables/forms/message_forms.h"
#include "report/shell/word/forms/word_ole_form.h"
#include "report/tables/recapitulation.h"

namespace {

[[gnu::used]] constexpr auto kVersionInfo =
    os::VersionBlock<"#FileVersion=17.0.0.1", "#Translation=0405 04E2", "FileDescription=Dexa17",
                     "FileVersion=17.0.0.1", "InternalName=Dexa17", "ProductName=Dexa17">::Bytes;

}  // namespace

int main(int argc, char** argv) {
    StartProgramForms(argc, argv);
    auto* hlavni = ui::CreateForm<TFDexaMn>();
    ui::SetMainForm(hlavni);
    TFDexaGlo glo;
    glo.FormCreate();
    SetFHlaska1(ui::CreateForm<TFHlaska1>());
    ui::CreateForm<TFTabVer>();
    ui::CreateForm<TFWordOle>();  // the Word output's settings, over FWordOle
    TInfoOknem info;  // the Word output's wait windows
    SetFInfo(&info);
    ui::CreateForm<TFPloRep2>();  // installs itself for the computation's TABPLOCHA.DB
    FTRekap = std::make_unique<TFTRekap>();  // the recapitulation of every run, never shown
    dexa::FSestRTF = std::make_unique<dexa::TFSestRTF>();  // the RTF lists of every run, never shown
    dexa::InstallSestCanvas();  // the list reports' previews
    const int vysledek = ui::Run();
    SetFHlaska1(nullptr);  // the application has freed the window
    SetFInfo(nullptr);
    FTRekap.reset();  // its tables before the databases
    dexa::FSestRTF.reset();
    glo.FormDestroy();
    UvolniLesniCelek();
    return vysledek;
}
