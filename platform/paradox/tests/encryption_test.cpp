// The cipher of protected tables against the format's test vectors and both protected samples.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "platform/paradox/encryption.h"
#include "platform/paradox/format.h"
#include "test_support.h"

using namespace paradox;
using paradox_test::SamplesDir;

namespace {

// One chunk of the cipher worked through: Plain becomes Cipher when EncryptChunk gets a, b, c and
// d in that order.
struct Vector {
    uint8_t a = 0, b = 0, c = 0, d = 0;
    std::vector<uint8_t> Plain, Cipher;
};

// The full 256-byte vectors that the format description keeps beside its tables.
std::map<std::string, Vector> ReadVectors() {
    // A missing file is not an error here: the stream yields no lines, the map stays empty and the
    // test skips itself.
    std::ifstream in(SamplesDir().parent_path() / "formats" / "PARADOX-ENCRYPTION-TABLES.txt");
    std::map<std::string, Vector> out;
    std::string line, name;
    // The list that the following hex rows fill, or null when rows are to be ignored. It points
    // into a map element, which stays in place while other vectors are added.
    std::vector<uint8_t>* into = nullptr;
    const std::regex head(R"(^VECTOR (V\d)\s+a=([0-9A-F]{2}) b=([0-9A-F]{2}) c=([0-9A-F]{2}) d=([0-9A-F]{2}))");
    // A row is an offset and exactly sixteen bytes, so a 256-byte list takes sixteen rows. The
    // outer group captures all the bytes; a repeated group would keep only its last.
    const std::regex row(R"(^[0-9A-F]{2}:((?: [0-9A-F]{2}){16})\s*$)");
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, head)) {
            name = m[1];
            auto hex = [&](int i) { return static_cast<uint8_t>(std::stoul(m[i].str(), nullptr, 16)); };
            out[name] = {hex(2), hex(3), hex(4), hex(5), {}, {}};
            into = nullptr;
        } else if (!name.empty() && line.rfind("PLAIN", 0) == 0) {
            into = &out[name].Plain;
        } else if (!name.empty() && line.rfind("CIPHER", 0) == 0) {
            into = &out[name].Cipher;
        } else if (into && std::regex_match(line, m, row)) {
            std::istringstream bytes(m[1].str());
            std::string h;
            while (bytes >> h) into->push_back(static_cast<uint8_t>(std::stoul(h, nullptr, 16)));
        }
    }
    return out;
}

std::vector<uint8_t> Sample(const char* rel) { return format::ReadFile(SamplesDir() / rel); }

}  // namespace

TEST(Encryption, ChunksMatchEveryTestVectorBothWays) {
    REQUIRE_SAMPLES();
    auto vectors = ReadVectors();
    if (vectors.empty()) GTEST_SKIP() << "format description missing beside the samples";
    // The count is checked before the lookups by name below, since operator[] would quietly add an
    // empty vector for a missing one.
    ASSERT_EQ(vectors.size(), 7u);
    for (const auto& [name, v] : vectors) {
        SCOPED_TRACE(name);
        ASSERT_EQ(v.Plain.size(), 256u);
        ASSERT_EQ(v.Cipher.size(), 256u);
        std::vector<uint8_t> out(256);
        crypt::EncryptChunk(v.Plain.data(), out.data(), v.a, v.b, v.c, v.d);
        EXPECT_EQ(out, v.Cipher);
        // Decryption starts from the listed cipher bytes, not from the output above, so an error
        // made alike in both directions cannot cancel out.
        crypt::DecryptChunk(v.Cipher.data(), out.data(), v.a, v.b, v.c, v.d);
        EXPECT_EQ(out, v.Plain);
    }
    // The block cipher keys chunk j of block n with (j, n); the .MB cipher uses (a+1, b+1).
    crypt::Cipher cipher(0x0A25E09Au);
    // Eight chunks of 256 bytes: the first gets V1's plain text and the rest stay zero, so the
    // comparisons at offsets 256 and 7 * 256 take zeros as input.
    std::vector<uint8_t> block(2048, 0);
    std::copy(vectors["V1"].Plain.begin(), vectors["V1"].Plain.end(), block.begin());
    cipher.EncryptBlock(block.data(), block.size(), 1);
    EXPECT_TRUE(std::equal(vectors["V1"].Cipher.begin(), vectors["V1"].Cipher.end(), block.begin()));
    EXPECT_TRUE(std::equal(vectors["V3"].Cipher.begin(), vectors["V3"].Cipher.end(), block.begin() + 256));
    EXPECT_TRUE(std::equal(vectors["V4"].Cipher.begin(), vectors["V4"].Cipher.end(), block.begin() + 7 * 256));
    // The block is now encrypted twice, under numbers 1 and 257. Since 257 mod 256 is 1, two
    // decryptions as block 1 must bring the plain text back.
    cipher.EncryptBlock(block.data(), block.size(), 257);  // block numbers count modulo 256
    cipher.DecryptBlock(block.data(), block.size(), 1);
    cipher.DecryptBlock(block.data(), block.size(), 1);
    EXPECT_TRUE(std::equal(vectors["V1"].Plain.begin(), vectors["V1"].Plain.end(), block.begin()));
    std::vector<uint8_t> mb(512, 0);
    cipher.EncryptBlobFile(mb.data(), mb.size());
    EXPECT_EQ(std::vector<uint8_t>(mb.begin() + 256, mb.end()), vectors["V7"].Cipher);
}

TEST(Encryption, PasswordChecksums) {
    // Case matters, as the two spellings of the same seven characters show. The empty password
    // gives 0, the value StoredChecksum returns for the unprotected samples.
    const std::pair<const char*, uint32_t> cases[] = {
        {"123", 0x0A25E09Au}, {"a", 0x35FFEEABu},       {"test", 0x20E26198u},
        {"zq", 0xAD66CD42u},  {"8KQ7T1W", 0x87CDDF92u}, {"8kq7t1w", 0x9AECDBBBu},
        {"", 0u},
    };
    for (const auto& [password, sum] : cases) EXPECT_EQ(crypt::PasswordChecksum(password), sum) << password;
    // Longer than a chunk: still a checksum, not a read past the password.
    EXPECT_NE(crypt::PasswordChecksum(std::string(300, 'x')), 0u);
}

TEST(Encryption, ProtectedSamplesDecryptAndEncryptBackToTheirBytes) {
    REQUIRE_SAMPLES();
    struct Case {
        const char* File;
        std::vector<std::string> Texts;
    };
    for (const Case& c : {Case{"encrypt/encrypted.db", {"Value 1", "Value 3", "Last one"}},
                          Case{"encrypt/encrypted35.db", {"Test 1", "Test2"}}}) {
        SCOPED_TRACE(c.File);
        const auto original = Sample(c.File);
        ASSERT_GE(original.size(), 0x800u + 2048u);
        // Both samples carry the checksum of the password 123, and the cipher is built from that
        // number alone.
        EXPECT_EQ(crypt::StoredChecksum(original.data(), 0x800), 0x0A25E09Au);
        auto plain = original;
        crypt::Cipher cipher(0x0A25E09Au);
        cipher.DecryptFile(plain, 0x800, 2048);
        const std::string text(plain.begin() + 0x800, plain.end());
        for (const auto& t : c.Texts) EXPECT_NE(text.find(t), std::string::npos) << t;
        // Everything after the records is zero once decrypted.
        EXPECT_TRUE(std::all_of(plain.begin() + 0x800 + 0x100, plain.end(), [](uint8_t b) { return b == 0; }));
        // Encrypting back compares the whole file, so the zeros after the records have to return
        // to their stored cipher bytes as well.
        cipher.EncryptFile(plain, 0x800, 2048);
        EXPECT_EQ(plain, original);
    }
}

TEST(Encryption, PlainSamplesEncryptAndDecryptToTheirOwnBlocks) {
    REQUIRE_SAMPLES();
    for (const char* rel : {"fields/date7.db", "fields/logical.db", "db/GENERAL.DB", "db/GENERAL.PX",
                            "db/DECIMAL.DB", "db/AREACODES.DB", "db/AREACODES.XG0", "fields/memo.db"}) {
        SCOPED_TRACE(rel);
        const auto original = Sample(rel);
        ASSERT_GE(original.size(), 0x58u);
        EXPECT_EQ(crypt::StoredChecksum(original.data(), original.size()), 0u);
        // The sizes come from the header itself: a 16-bit header length at offset 2 and the block
        // size in units of 1024 at offset 5, so 2 there means 2048 bytes.
        const size_t headerSize = format::U16(original.data() + 2);
        const size_t blockSize = original[5] * 1024u;
        auto data = original;
        crypt::Cipher cipher(crypt::PasswordChecksum("8KQ7T1W"));
        cipher.EncryptFile(data, headerSize, blockSize);
        // The header stays plain, which lets these sizes and the checksum be read before anything
        // is decrypted.
        EXPECT_TRUE(std::equal(data.begin(), data.begin() + static_cast<long>(headerSize), original.begin()));
        if (original.size() > headerSize) {
            EXPECT_NE(data, original);
        }
        cipher.DecryptFile(data, headerSize, blockSize);
        EXPECT_EQ(data, original);
    }
    // The .MB cipher runs over the whole file.
    const auto mb = Sample("fields/memo.mb");
    auto data = mb;
    crypt::Cipher cipher(0x0A25E09Au);
    cipher.EncryptBlobFile(data.data(), data.size());
    EXPECT_NE(data, mb);
    cipher.DecryptBlobFile(data.data(), data.size());
    EXPECT_EQ(data, mb);
}

TEST(Encryption, ChecksumPlaceFollowsTheFileKind) {
    // Newer data headers keep it at 0x5C behind the marker; an index's primary file at 0x25.
    std::vector<uint8_t> db(0x800, 0), px(0x800, 0);
    // The byte at 0x04 tells the kinds apart and the one at 0x39 the level; both buffers share a
    // level here, so only the kind decides the place.
    db[0x04] = 2;
    db[0x39] = 0x0C;
    px[0x04] = 1;
    px[0x39] = 0x0C;
    crypt::StoreChecksum(db.data(), db.size(), 0x87CDDF92u);
    crypt::StoreChecksum(px.data(), px.size(), 0x87CDDF92u);
    EXPECT_EQ(format::U32(db.data() + 0x25), 0xFF00FF00u);
    EXPECT_EQ(format::U32(db.data() + 0x5C), 0x87CDDF92u);
    EXPECT_EQ(format::U32(px.data() + 0x25), 0x87CDDF92u);
    EXPECT_EQ(crypt::StoredChecksum(db.data(), db.size()), 0x87CDDF92u);
    EXPECT_EQ(crypt::StoredChecksum(px.data(), px.size()), 0x87CDDF92u);
    db[0x39] = 0x04;  // level 3.5: the old place
    // The buffer still has the marker from the first store, so this one must overwrite it with the
    // checksum.
    crypt::StoreChecksum(db.data(), db.size(), 0x0A25E09Au);
    EXPECT_EQ(format::U32(db.data() + 0x25), 0x0A25E09Au);
}
