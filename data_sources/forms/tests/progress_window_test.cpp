/*
 * Checks that the factory set by PripojOknoPrubehu makes a gauge window that passes the caption,
 * maximum and position on to its form.
 */
#include "data_sources/forms/progress_window.h"

#include <gtest/gtest.h>

#include "framework/forms/small_forms.h"
#include "platform/ui/application.h"

namespace {

TEST(ProgressWindow, TheGaugeShowsTheCaptionMaximumAndPosition) {
    ui::EnsureApplication();
    PripojOknoPrubehu();
    auto okno = OknoPrubehu()();
    // The factory is global, so it is emptied again before other tests run in this process.
    OknoPrubehu() = {};
    auto* gauge = dynamic_cast<TOknoPrubehuGauge*>(okno.get());
    ASSERT_NE(gauge, nullptr);
    gauge->Zobraz("Načítám  seznam oddělení z ziri98", 25);
    gauge->NastavPrubeh(20);
    EXPECT_EQ(gauge->Formular().Caption(), "Načítám  seznam oddělení z ziri98");
    EXPECT_EQ(gauge->Formular().MaxValue(), 25);
    EXPECT_EQ(gauge->Formular().Progress(), 20);
}

}  // namespace
