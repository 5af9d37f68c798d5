#pragma once
// Version strings that our program files carry in place of a Windows version resource.
//
// A program embeds one block in its main source file:
//
//   [[gnu::used]] constexpr auto kVersionInfo = os::VersionBlock<
//       "#FileVersion=17.0.3.12", "#Translation=0405 04E2",
//       "FileVersion=17.0.3.12", "ProductName=Dexa17">::Bytes;
//
// The block is the marker below followed by "Name=Value" entries, each ended by a zero byte,
// and one more zero byte. Names starting with "#" are the fixed part: "#FileVersion" (four
// numbers), "#FileFlagsMask" and "#FileFlags" (decimal), "#Translation" (language identifier
// and code page, four hexadecimal digits each). The other entries are the string values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace os {

inline constexpr std::size_t kVersionMarkerSize = 16;

// Marker bytes; the reader keeps them only in a scrambled form so that a program reading
// itself finds its block and not the reader's own constant.
inline constexpr char kVersionMarker[kVersionMarkerSize + 1] = "\x01QVERSIONBLOCK1\x02";

template <std::size_t N>
struct VersionEntry {
    char Text[N];
    constexpr VersionEntry(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) Text[i] = s[i];
    }
};

template <VersionEntry... Entries>
struct VersionBlock {
    static constexpr std::size_t Size = kVersionMarkerSize + (sizeof(Entries.Text) + ... + 0) + 1;
    static constexpr std::array<char, Size> Make() {
        std::array<char, Size> a{};
        std::size_t k = 0;
        for (std::size_t i = 0; i < kVersionMarkerSize; ++i) a[k++] = kVersionMarker[i];
        auto put = [&](const auto& e) {
            for (char c : e.Text) a[k++] = c;  // includes the terminating zero
        };
        (put(Entries), ...);
        a[k] = '\0';
        return a;
    }
    static constexpr std::array<char, Size> Bytes = Make();
};

// What a file's block holds; Status is "" when a block was found and read.
struct TVersionBlockData {
    std::string Status;  // "InfoSize=0" (no block), "No FileVersionInfo" (unreadable block)
    std::map<std::string, std::string> Entries;  // in file spelling, "#..." included
};

// Looks for the block in the file.
TVersionBlockData ReadVersionBlock(const std::string& fileName);

// The marker in plain form, for tests that build files with a block.
std::string VersionMarker();

}  // namespace os
