/*
 * Runs the headless start-up and checks what it leaves behind, both when the installation is
 * complete and when the volume tables are missing. Starts that must begin with an empty class
 * registry run in a death-test child, which reports through its exit status: MissingAfterStart
 * collects the gaps and ExitWith turns an empty list into 0. The remaining tests run in the test
 * process itself and put back the environment or the application directory they change.
 */
#include "data_sources/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "code_tables/volume_tables.h"
#include "data_sources/device_tool.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/tests/startup_checks.h"
#include "platform/os/paths.h"
#include "test_support/scratch_dir.h"

TEST(StartUp, HeadlessStartRegistersEveryUnitOnceInOrderAndSetsItsSeams) {
    // The threadsafe style runs the test binary anew for the child, so registrations made by
    // earlier tests are not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            startup_checks::PrepareInstallation();
            StartCommonLibrary();
            StartCommonLibrary();  // a second start registers nothing again
            RegisterDeviceToolClass();  // nor does a unit's own registration called again
            startup_checks::ExitWith(startup_checks::MissingAfterStart());
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StartUp, TablePasswordsDefaultWhereTheInstallationSetsNone) {
    unsetenv("QUIRA_TABLE_PASSWORD_1");
    setenv("QUIRA_TABLE_PASSWORD_2", "jine", 1);
    const db::TTablePasswordSettings settings = TablePasswordsOfInstallation();
    EXPECT_EQ(settings.First, db::TTablePasswordSettings{}.First);
    EXPECT_EQ(settings.Second, "jine");
    unsetenv("QUIRA_TABLE_PASSWORD_2");
}

TEST(StartUp, MissingVolumeTablesStopTheStart) {
    const auto dir = testsupport::ScratchDir("no_ObjULT");
    os::SetApplicationDir(dir.string());
    EXPECT_THROW(StartCommonLibrary(), ETabulkaULT);
    EXPECT_TRUE(TabulkyULT().empty());
    os::SetApplicationDir("");
}

TEST(StartUp, MissingVolumeTablesAreRaisedOnceTheRestOfTheStartIsDone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            startup_checks::PrepareInstallation();
            os::SetApplicationDir(testsupport::ScratchDir("no_ObjULT_rest").string());
            std::vector<std::string> missing{"no error raised"};
            try {
                // If nothing is thrown, `missing` keeps its initial entry and the child exits with
                // 1.
                StartCommonLibrary();
            } catch (const ETabulkaULT&) {
                missing = startup_checks::MissingAfterStart();
                // Only the gap caused by the empty directory is forgiven; classes, message seam
                // and passwords must be in place despite the exception.
                std::erase(missing, "volume tables");
                if (!ZavadecVym98().NactiOddeleni_db98) missing.push_back("newer loader");
                if (!ZavadecZdroje(1).NactiLHC) missing.push_back("older loader");
            }
            startup_checks::ExitWith(missing);
        },
        ::testing::ExitedWithCode(0), "");
}
