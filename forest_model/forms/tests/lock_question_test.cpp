/*
 * Plants a lock file held by another computer and switches a set to writable twice, answering the
 * take-over question first with no and then with yes.
 */
#include "forest_model/forms/lock_question.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data_sources/forms/dotaz_forms.h"
#include "forest_model/element_files.h"
#include "forest_model/forest_set.h"
#include "framework/registry/class_registry.h"
#include "platform/os/ini_file.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "test_support/scratch_dir.h"

namespace {

TEST(LockQuestion, TakeOverIsAskedInTheQuestionDialog) {
    ui::EnsureApplication();
    RegisterCoreClasses();
    RegisterForestBaseClasses();
    const auto dir = testsupport::ScratchDir();
    const std::string model = (dir / "m.qrm").string();
    os::TIniFile(SouborZamku(model)).WriteString("Sdileni", "Prave_uziva", "JINY-PC");

    PouzijDialogPrevzetiZamku();
    TLesniMnozina set;
    set.AdresaQrmu = model;
    set.KontrolovatSdileni = true;
    // Declining comes first because it must leave the lock with JINY-PC, or the second pass would
    // have nothing to ask about.
    for (bool ano : {false, true}) {
        std::vector<std::string> lines;
        int width = 0;
        // The handler runs while the dialog is open, so the captions and the width are copied out
        // before the click ends it.
        ui::testing::WhenModal([&](ui::TForm& f) {
            auto& d = dynamic_cast<TdotazF1&>(f);
            lines = {d.Label1->Caption(), d.Label2->Caption(), d.Label3->Caption()};
            width = d.width();
            (ano ? d.OKBtn : d.CancelBtn)->click();
        });
        set.SetPouzeCteni(false);
        EXPECT_EQ(set.PouzeCteni, !ano);
        EXPECT_EQ(lines, (std::vector<std::string>{
                             "Soubor \"" + model + "\"", "je uživatelem \"JINY-PC\" již otevřen pro zápis.",
                             "Pokud jej přepišete, nemusí se zapsat některé změny. Chcete přesto zapsat?"}));
        EXPECT_EQ(width, 620);
    }
    EXPECT_NE(DrzitelZamku(model), "JINY-PC");
    // Takes the question handler out again, so that tests run later in this process don't get the
    // dialog.
    SetOtazkaPrevzeti(nullptr);
}

}  // namespace
