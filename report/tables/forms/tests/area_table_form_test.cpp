// The hidden form of the area table in one category per row: the computation uses it while it
// lives, the headless one before and after.
#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "report/tables/forms/area_table_form.h"

namespace {

TEST(PlochovaTabulkaForm, ServesTheComputationWhileItLives) {
    ui::EnsureApplication();
    TPloRep2* bezOkna = &FPloRep2();
    {
        TFPloRep2 f;
        EXPECT_EQ(f.Caption(), "PLochová tabulka");
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.TabPrac.DatabaseName, "DexaPracovni");
        EXPECT_EQ(&FPloRep2(), static_cast<TPloRep2*>(&f));
    }
    EXPECT_EQ(&FPloRep2(), bezOkna);
}

}  // namespace
