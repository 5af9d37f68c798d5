#include "data_sources/forms/startup_forms.h"

#include <memory>

#include "data_sources/forms/tabulka_form.h"
#include "data_sources/startup.h"
#include "forest_model/forms/lock_question.h"
#include "framework/world/messages.h"
#include "platform/ui/application.h"

void TProgramServices::ProcessMessages() {
    QtServices::ProcessMessages();
    quira_messages::Drain();
}

void StartCommonForms(int& argc, char** argv) {
    ui::Initialize(argc, argv, std::make_unique<TProgramServices>());
    PouzijDialogPrevzetiZamku();
    PripojTabulkaForm();
    StartCommonLibrary();
}
