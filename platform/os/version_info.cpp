/*
 * Finds a version block by reading the whole file into memory and searching it for the marker,
 * then parsing the entries behind each hit until one block is well formed. The status starts as
 * "no block" and changes only once a marker has been seen, which tells a missing block from a
 * damaged one. The marker is rebuilt from its scrambled bytes for each search.
 */
#include "platform/os/version_info.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/os/paths.h"

namespace os {
namespace {

constexpr unsigned char kScramble = 0x5A;

// The marker XOR-ed with kScramble; it is decoded at run time only.
constexpr std::array<unsigned char, kVersionMarkerSize> ScrambledMarker() {
    std::array<unsigned char, kVersionMarkerSize> a{};
    for (std::size_t i = 0; i < kVersionMarkerSize; ++i)
        a[i] = static_cast<unsigned char>(kVersionMarker[i]) ^ kScramble;
    return a;
}
constexpr auto kScrambled = ScrambledMarker();

// Bounds the parse after a marker: a block that has not closed within this length counts as
// malformed.
constexpr std::size_t kMaxBlock = 64 * 1024;

// Parses the entries after a marker; false when they are not a well-formed block.
bool ParseEntries(const char* p, const char* end, std::map<std::string, std::string>& out) {
    const char* limit = std::min(end, p + kMaxBlock);
    while (p < limit) {
        const char* z = std::find(p, limit, '\0');
        if (z == limit) return false;
        if (z == p) return true;  // the closing empty entry
        std::string_view entry(p, static_cast<std::size_t>(z - p));
        std::size_t eq = entry.find('=');
        // "A=1" has its sign at position 1 and passes; "=1" has no name and "junk" no sign, so
        // both spoil the block.
        if (eq == 0 || eq == std::string_view::npos) return false;
        // The cast matters where char is signed: UTF-8 bytes would be negative and be refused as
        // control characters.
        for (char c : entry)
            if (static_cast<unsigned char>(c) < 0x20) return false;
        // The split is at the first "=", so a value may contain more of them; of two entries with
        // one name the first stays.
        out.emplace(std::string(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
        p = z + 1;
    }
    return false;
}

}  // namespace

std::string VersionMarker() {
    std::string s;
    for (unsigned char c : kScrambled) s += static_cast<char>(c ^ kScramble);
    return s;
}

TVersionBlockData ReadVersionBlock(const std::string& fileName) {
    TVersionBlockData d;
    d.Status = "InfoSize=0";
    auto path = FindExisting(fileName);
    if (!path) return d;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return d;
    std::vector<char> data;
    char chunk[1 << 16];
    // The last read usually comes up short and fails, but gcount still tells how many bytes
    // arrived, so the tail is not lost.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        data.insert(data.end(), chunk, chunk + in.gcount());
    const std::string marker = VersionMarker();
    // The searcher keeps iterators into marker, which must therefore outlive it.
    std::boyer_moore_horspool_searcher searcher(marker.begin(), marker.end());
    auto it = data.begin();
    bool seen = false;
    while (true) {
        it = std::search(it, data.end(), searcher);
        if (it == data.end()) break;
        seen = true;
        // A fresh map per hit keeps entries of a block that failed halfway out of the result.
        std::map<std::string, std::string> entries;
        const char* start = &*it + marker.size();
        if (ParseEntries(start, data.data() + data.size(), entries)) {
            d.Status.clear();
            d.Entries = std::move(entries);
            return d;
        }
        // Moves on by one byte only, so a marker inside the refused data is still found.
        ++it;
    }
    if (seen) d.Status = "No FileVersionInfo";
    return d;
}

}  // namespace os
