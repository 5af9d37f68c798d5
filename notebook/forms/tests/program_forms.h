#pragma once
// The field notebook's three forms as its main block makes them, on fresh program state, for the
// tests that go through the main menu.
#include <memory>

#include "data_sources/startup.h"
#include "forest_model/run_state.h"
#include "notebook/forms/notebook_forms.h"
#include "platform/ui/application.h"

namespace program_forms {

struct TOknaProgramu {
    std::unique_ptr<trisvan::TFMenu> menu;
    std::unique_ptr<trisvan::TFRData> rdata;
    std::unique_ptr<trisvan::TFOptions> options;

    // After the program directory is set: the start of the common library and the forms.
    void Vytvor() {
        ObnovStavModelu();
        trisvan::ObnovStav();
        StartCommonLibrary();
        ui::EnsureApplication();
        menu = std::make_unique<trisvan::TFMenu>();
        rdata = std::make_unique<trisvan::TFRData>();
        options = std::make_unique<trisvan::TFOptions>();
    }
    // The windows the menu opened (each looked up again: one may free another), then the forms.
    void Zrus() {
        ui::ProcessEvents();
        while (!ui::Components().empty()) ui::FreeForm(ui::Components().back());
        options.reset();
        rdata.reset();
        menu.reset();
        trisvan::ObnovStav();
        ObnovStavModelu();
    }
};

}  // namespace program_forms
