#pragma once
// Program start of a program with windows: the Qt application and services, the dialogs that
// replace the headless questions, then the headless start-up (data_sources/startup.h).
#include "platform/ui/qt_services.h"

// The services a windowed program runs on: the Qt boxes and choices; each loop turn also hands
// the framework messages posted meanwhile to the world's dispatcher, or frees them without one.
class TProgramServices : public ui::QtServices {
public:
    void ProcessMessages() override;
};

// Creates the Qt application with TProgramServices installed, puts the take-over dialog in
// place of the lock question's message box, the question dialog in place of the forest
// model's yes/no box (forest_model/question.h) and the chooser dialog in place of the
// services' directory choice, then runs StartCommonLibrary; its ETabulkaULT reaches the caller
// once the rest of the start-up is done, so the program can show it in a box and go on.
void StartCommonForms(int& argc, char** argv);

// A windowed program's start: the panel program (SpustPanel), then StartCommonForms; a failure
// of the volume tables is shown once in an error box and the program goes on without them.
void StartProgramForms(int& argc, char** argv);
