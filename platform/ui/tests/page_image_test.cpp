// The page picture control of the previews: a new one of the screen's page size in place of the
// old one, upright or lying.
#include <gtest/gtest.h>

#include <QPointer>

#include "platform/ui/application.h"
#include "platform/ui/page_image.h"

namespace {

TEST(NovyObrazStranky, ANewPageOfTheScreensSizeTakesTheOldOnesPlace) {
    ui::EnsureApplication();
    struct Case {
        bool lying;
        int width, height;
    };
    for (const Case& c : {Case{true, 1152, 816}, Case{false, 816, 1152}}) {
        QWidget parent;
        auto* image = new ui::TImage(&parent);  // owned by the parent
        QPointer<ui::TImage> old = image;
        ui::NovyObrazStranky(image, c.lying);
        EXPECT_TRUE(old.isNull()) << c.lying;
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->parentWidget(), &parent);
        EXPECT_EQ(image->width(), c.width) << c.lying;
        EXPECT_EQ(image->height(), c.height) << c.lying;
        EXPECT_EQ(parent.findChildren<ui::TImage*>().size(), 1);
    }
}

}  // namespace
