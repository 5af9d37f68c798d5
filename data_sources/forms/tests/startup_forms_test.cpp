/*
 * Checks that the windowed start-up of a program leaves its global seams filled: Qt services, the
 * dialogs for questions, take-over and directories, registered classes and the draining of posted
 * messages. What is found wanting is collected by name in one list, so a single run reports the
 * gaps together, and the list decides the exit code.
 */
#include "data_sources/forms/startup_forms.h"

#include "data_sources/forms/source_chooser.h"

#include <gtest/gtest.h>

#include "data_sources/tests/startup_checks.h"
#include "forest_model/element_files.h"
#include "forest_model/forms/lock_question.h"
#include "forest_model/forms/question_dialog.h"
#include "framework/world/messages.h"

namespace {
// The arguments are static because a Qt application keeps referring to argc and argv after the
// call; the name is a writable array since argv holds char pointers.
void StartAsAProgram() {
    static int argc = 1;
    static char name[] = "startup";
    static char* argv[] = {name, nullptr};
    StartCommonForms(argc, argv);
}
}  // namespace

TEST(StartUpForms, WindowedStartSetsTheHeadlessAndTheFormSeams) {
    // In this style the child process runs the test binary anew instead of going on from a plain
    // fork, so start-up begins without inherited threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child, so the hooks it takes out by setting nullptr stay untouched for
    // the other tests.
    EXPECT_EXIT(
        {
            startup_checks::PrepareInstallation();
            StartAsAProgram();
            auto missing = startup_checks::MissingAfterStart();
            if (!dynamic_cast<TProgramServices*>(&ui::Services())) missing.push_back("Qt services");
            const TOtazkaPrevzeti otazka = SetOtazkaPrevzeti(nullptr);
            if (otazka != &OtazkaPrevzetiDialogem) missing.push_back("take-over dialog");
            const TOdpovidacDotazu dotaz = NastavOdpovidacDotazu(nullptr);
            if (!dotaz || !dotaz.target<TOdpovedDotazu (*)(const TDotaz&)>() ||
                *dotaz.target<TOdpovedDotazu (*)(const TDotaz&)>() != &OdpovedDialogem)
                missing.push_back("question dialog");
            const TVyhledavacAdresare vyhledavac = NastavVyhledavacAdresare(nullptr);
            const auto* dialog = vyhledavac.target<std::string (*)(const TDotazNaAdresar&)>();
            if (!dialog || *dialog != &VyberAdresarDialogem) missing.push_back("directory chooser dialog");
            for (const char* name : {"TInterpret", "TInterpretScript", "TTextFileDevice", "TMemoFormDevice"})
                if (!ClassRegistry()->FindClassEntry(name)) missing.push_back(std::string(name) + " not registered");
            // A loop turn frees what was posted meanwhile (no world: nothing is delivered).
            quira_messages::Post(new TQuiraMessage(1, nullptr, nullptr, nullptr));
            ui::ProcessMessages();
            if (quira_messages::PendingCount() != 0) missing.push_back("posted messages drained");
            startup_checks::ExitWith(missing);
        },
        ::testing::ExitedWithCode(0), "");
}
