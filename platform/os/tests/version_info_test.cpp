/*
 * Reads version blocks from the running test program and from small handmade files, covering a
 * good block, no block, a cut block and a good block behind a broken one.
 */
#include "platform/os/version_info.h"

#include <gtest/gtest.h>

#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

namespace {
// The attribute keeps the constant in the program file although no code refers to it; without it
// the first test could find no block.
[[gnu::used]] constexpr auto kOwnBlock =
    os::VersionBlock<"#FileVersion=1.2.3.4", "ProductName=Zkouška", "Empty=">::Bytes;
}

TEST(VersionInfo, AProgramFindsItsOwnBlock) {
    auto d = os::ReadVersionBlock("/proc/self/exe");
    EXPECT_EQ(d.Status, "");
    EXPECT_EQ(d.Entries["#FileVersion"], "1.2.3.4");
    EXPECT_EQ(d.Entries["ProductName"], "Zkouška");
    EXPECT_EQ(d.Entries.count("Empty"), 1u);
}

TEST(VersionInfo, FilesWithoutAWellFormedBlock) {
    auto dir = testsupport::ScratchDir();
    testsupport::WriteBytes(dir / "plain.txt", "no block here");
    EXPECT_EQ(os::ReadVersionBlock((dir / "plain.txt").string()).Status, "InfoSize=0");
    EXPECT_EQ(os::ReadVersionBlock((dir / "missing").string()).Status, "InfoSize=0");
    // The length 7 is given because the literal contains a zero byte. "B=2" has no closing zero,
    // so the marker is found but the block is refused.
    testsupport::WriteBytes(dir / "cut.bin", "xx" + os::VersionMarker() + std::string("A=1\0B=2", 7));
    EXPECT_EQ(os::ReadVersionBlock((dir / "cut.bin").string()).Status, "No FileVersionInfo");
    // A broken copy of the marker before a good block does not hide it.
    testsupport::WriteBytes(dir / "two.bin", os::VersionMarker() + "junk" + os::VersionMarker() +
                                    std::string("A=1\0\0", 5));
    // After the first marker the entry runs on through the second one, whose control bytes make it
    // invalid; the search then goes on and reaches the good copy.
    auto d = os::ReadVersionBlock((dir / "two.bin").string());
    EXPECT_EQ(d.Status, "");
    EXPECT_EQ(d.Entries["A"], "1");
}
