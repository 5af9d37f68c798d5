// A text field keeps the bytes that have no character in the table's code page.
#include <gtest/gtest.h>

#include "platform/paradox/codepage.h"
#include "platform/paradox/error.h"
#include "platform/paradox/format.h"
#include "platform/paradox/table.h"
#include "platform/paradox/validity.h"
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

// A text field's bytes are the conversion's, whichever way the writer encodes them: every
// character of the code page, characters it lacks, and broken UTF-8 (each of the last two
// texts alone, and after characters the page has).
TEST(CodePage, TextFieldsHoldTheConversionsBytes) {
    const FieldDef field{"TEXT", 'A', 255};
    for (int codePage : {1250, 852, 1252, 867, 65001}) {
        std::string every;
        for (int b = 0x80; b <= 0xFF; ++b) every += DecodeText(codePage, std::string(1, static_cast<char>(b)));
        for (const std::string& text : {every, std::string("Žluťoučký kůň – „€“"), std::string("a\xE2\x82"),
                                        std::string("\xC3\xA9\xF0\x9F\x98\x80"), std::string("ě\xC0\x80"),
                                        std::string("š\xE0\x82\xA9")}) {
            SCOPED_TRACE(std::to_string(codePage) + ": " + text);
            std::string want = EncodeText(codePage, text);
            if (want.size() > 255) continue;
            want.resize(255, '\0');
            const auto got = EncodeStored(field, Value{text}, codePage);
            EXPECT_EQ(std::string(got.begin(), got.end()), want);
        }
    }
    // Too long by the page's bytes, not by the UTF-8 given.
    EXPECT_NO_THROW(EncodeStored({"T", 'A', 3}, Value{std::string("čšž")}, 1250));
    EXPECT_THROW(EncodeStored({"T", 'A', 3}, Value{std::string("čšžř")}, 1250), Error);
}
