/*
 * Joins the Qt windows to the headless library. The dialogs are put in place first, so a question
 * asked during the common start-up already meets its window. A volume table failure is carried
 * past the remaining registrations and thrown only at the end.
 */
#include "data_sources/forms/startup_forms.h"

#include <exception>
#include <memory>

#include "code_tables/volume_tables.h"

#include "data_sources/forms/progress_window.h"
#include "data_sources/forms/tabulka_form.h"
#include "data_sources/forms/source_chooser.h"
#include "data_sources/forms/sql_forest_db_forms.h"
#include "data_sources/forms/sql_unit_parts_forms.h"
#include "data_sources/startup.h"
#include "forest_model/forms/lock_question.h"
#include "forest_model/forms/question_dialog.h"
#include "framework/render/interpret.h"
#include "framework/text/forms/stdtxt_form.h"
#include "framework/text/text_devices.h"
#include "framework/world/messages.h"
#include "platform/ui/application.h"
#include "platform/ui/service/ui_service.h"

void TProgramServices::ProcessMessages() {
    // Qt's events go first, so messages posted by their handlers are drained in the same turn.
    QtServices::ProcessMessages();
    quira_messages::Drain();
}

void StartCommonForms(int& argc, char** argv) {
    ui::Initialize(argc, argv, std::make_unique<TProgramServices>());
    PouzijDialogPrevzetiZamku();
    PouzijDialogDotazu();
    PripojTabulkaForm();
    PouzijDialogVyberuAdresare();
    PripojDialogyUdrzbySql();
    PripojVyberLHCOknem();
    PripojOknoPrubehu();
    // A bad volume table reaches the caller once the start-up is complete.
    std::exception_ptr chybaULT;
    // Only ETabulkaULT is held back; another exception leaves at once and the registrations below
    // are not reached.
    try {
        StartCommonLibrary();
    } catch (const ETabulkaULT&) {
        chybaULT = std::current_exception();
    }
    // Renderers and text devices draw through Qt, so only windowed programs have them.
    RegisterInterpretClasses();
    RegisterTextDeviceClasses();
    UseStdtxtForm();
    if (chybaULT) std::rethrow_exception(chybaULT);
}

void StartProgramForms(int& argc, char** argv) {
    SpustPanel();
    // SpustPanel stands outside, so its exceptions are not turned into a box here.
    try {
        StartCommonForms(argc, argv);
    } catch (const std::exception& e) {
        ui::ShowError(e.what());
    }
}
