// A text field keeps the bytes that have no character in the table's code page.
#include <gtest/gtest.h>

#include "platform/paradox/codepage.h"
#include "platform/paradox/error.h"
#include "platform/paradox/format.h"
#include "platform/paradox/table.h"
#include "test_support.h"
#include "test_support/scratch_dir.h"

using namespace paradox;

TEST(CodePage, BytesWithoutACharacterAreWrittenBackUnchanged) {
    auto dir = testsupport::ScratchDir("cp_holes");
    auto t = Table::Create(dir / "H.DB", {{"TEXT", 'A', 10}}, 0);
    ASSERT_EQ(t.Info().CodePage, 1250);
    const std::string read = DecodeText(1250, "a\x81\x98\xE8z");  // as a reader gets it from a file
    t.Append({Value{read}});
    auto data = format::ReadFile(dir / "H.DB");
    EXPECT_NE(std::string(data.begin(), data.end()).find("a\x81\x98\xE8z"), std::string::npos);
    auto back = Table::Open(dir / "H.DB", OpenMode::ReadOnly);
    EXPECT_EQ(back.ReadValue(0, 0), Value{read});
}

TEST(CodePage, UnknownCodePageIsTheEnginesError) {
    EXPECT_THROW(DecodeText(4242, "\xE8"), Error);
    EXPECT_FALSE(IsKnownCodePage(4242));
}
