// Password-protected tables we write: every change keeps every file of the table enciphered
// with the same key, and the table reads back as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/paradox/encryption.h"
#include "platform/paradox/format.h"
#include "platform/paradox/table.h"
#include "test_support.h"
#include "test_support/scratch_dir.h"

using namespace paradox;
namespace fs = std::filesystem;

namespace {

const std::string kTablePassword = "8KQ7T1W";  // the installation's default first table password

// Opens for reading and writing with the right password; most steps below reopen the table through
// it instead of keeping one handle.
Table OpenProtected(const fs::path& db) { return Table::Open(db, OpenMode::Shared, {kTablePassword}); }

// Every file of the table carries the key and holds none of the texts in the clear.
void ExpectSealed(const fs::path& dir, const std::vector<std::string>& texts) {
    // The header stores a checksum of the password, so one value computed here serves for each
    // file that has such a header.
    const uint32_t sum = crypt::PasswordChecksum(kTablePassword);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        // Lock and .VAL files are not enciphered, so neither check applies to them.
        if (ext == ".lck" || ext == ".VAL") continue;
        SCOPED_TRACE(entry.path().filename().string());
        auto data = format::ReadFile(entry.path());
        const std::string raw(data.begin(), data.end());
        // The search runs over the raw bytes of the whole file, header and unused space included,
        // so text left behind by an earlier write would be found too.
        for (const auto& t : texts) EXPECT_EQ(raw.find(t), std::string::npos) << t;
        // A memo file has no table header to hold the checksum, so only the search for clear text
        // applies to it. For the rest, bytes 2 and 3 give the header size that StoredChecksum
        // needs.
        if (ext != ".MB") {
            EXPECT_EQ(crypt::StoredChecksum(data.data(), format::U16(data.data() + 2)), sum);
        }
        ++files;
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GE(files, 1);
}

// Reads through a new handle, so only what reached the disk counts. A handle without the password
// still opens, and it is the reading that is refused.
void ExpectRows(const fs::path& db, const std::vector<Record>& rows) {
    auto t = OpenProtected(db);
    EXPECT_TRUE(t.Info().Unlocked);
    EXPECT_EQ(t.ReadAll(), rows);
    auto locked = Table::Open(db, OpenMode::ReadOnly);
    EXPECT_THROW(locked.ReadAll(), Error);
}

// An empty memo text stands for null, which is how such a field is expected to read back.
Record Row(int64_t key, const std::string& name, const std::string& memo) {
    return {Value{key}, Value{name}, memo.empty() ? Value{} : Value{memo}};
}

}  // namespace

TEST(Protected, EveryWriteKeepsTheTableSealedWithTheSameKey) {
    auto dir = testsupport::ScratchDir("protected");
    const fs::path db = dir / "TAB.DB";
    CreateOptions options;
    options.Password = kTablePassword;
    // Three thousand equal letters make a memo whose text is easy to look for in the raw files.
    const std::string longMemo = "Porost s jedlí bělokorou " + std::string(3000, 'j');
    std::vector<Record> rows;
    {
        auto t = Table::Create(db, {{"KOD", 'I', 0}, {"NAZEV", 'A', 30}, {"POZN", 'M', 10}}, 1, options);
        EXPECT_TRUE(t.Info().Encrypted);
        EXPECT_EQ(t.Info().EncryptionKey, 0x87CDDF92u);
        std::vector<Record> batch;
        // Even keys from 0 to 798 leave the odd ones free for later inserts. One record in fifty
        // has the long memo, 8 in all, and the others have a null.
        for (int i = 0; i < 400; ++i) batch.push_back(Row(i * 2, "Smrk ztepilý " + std::to_string(i), i % 50 ? "" : longMemo));
        t.AppendAll(batch);
        rows = batch;
    }
    // The writing handle has gone out of scope here, so the checks work on closed files.
    ExpectRows(db, rows);
    ExpectSealed(dir, {"Smrk ztepil", "jjjjjjjjjjjjjjjj", "bělokorou"});

    {
        auto t = OpenProtected(db);
        t.Append(Row(1, "Buk lesní", "krátká"));
        // Key 1 belongs between 0 and 2. The expected list is kept in key order by hand, because
        // ReadAll returns records in that order.
        rows.insert(rows.begin() + 1, Row(1, "Buk lesní", "krátká"));
        // After the insert the keys run 0, 1, 2, 4, so position 3 is key 4. The update keeps that
        // key and the record stays in place. The delete comes last because it shifts every
        // position.
        t.Update(3, Row(4, "Dub zimní", longMemo));
        rows[3] = Row(4, "Dub zimní", longMemo);
        t.Delete(0);
        rows.erase(rows.begin());
    }
    ExpectRows(db, rows);
    ExpectSealed(dir, {"Smrk ztepil", "Dub zimn", "jjjjjjjjjjjjjjjj"});

    {
        auto t = OpenProtected(db);
        t.AddField({"VYSKA", 'S', 0});
        t.DropField("POZN");
        EXPECT_TRUE(t.Info().Encrypted);
        for (auto& r : rows) {
            // POZN was the last field until VYSKA was added behind it. With POZN dropped, each
            // record loses its last value and gains a null for the new field.
            r.pop_back();
            r.push_back(Value{});
        }
    }
    ExpectRows(db, rows);
    ExpectSealed(dir, {"Smrk ztepil", "Dub zimn"});

    {
        auto t = OpenProtected(db);
        t.AddIndex("ixNazev", {"NAZEV"}, false);
        // Key 9999 is greater than all the others, so the record goes to the end of the expected
        // list.
        t.Append({Value{int64_t{9999}}, Value{std::string("Akát")}, Value{int64_t{12}}});
        rows.push_back({Value{int64_t{9999}}, Value{std::string("Akát")}, Value{int64_t{12}}});
    }
    ExpectRows(db, rows);
    // The file holds code page bytes, so "á" is given as the single byte 0xE1. For the same reason
    // the other texts stop before their accented letter.
    ExpectSealed(dir, {"Smrk ztepil", "Dub zimn", "Ak\xE1t"});
    {
        // The index file itself reads only with the password, in the index's order.
        auto x = Table::Open(dir / "TAB.XG0", OpenMode::ReadOnly, {kTablePassword});
        ASSERT_EQ(x.RecordCount(), rows.size());
        // The record added last, with the greatest key, is first here, which shows that the index
        // follows the names and not the keys.
        EXPECT_EQ(std::get<std::string>(x.ReadRecord(0)[0]), "Akát");
        EXPECT_EQ(OpenProtected(db).Info().SecondaryIndexes.size(), 1u);
        EXPECT_THROW(Table::Open(dir / "TAB.XG0", OpenMode::ReadOnly).ReadAll(), Error);
    }

    {
        auto t = OpenProtected(db);
        // Emptying the table must not lose its protection: the record added next has to be
        // enciphered with the same key.
        t.DeleteAll();
        t.Append({Value{int64_t{7}}, Value{std::string("Jedle bělokorá")}, Value{int64_t{31}}});
    }
    ExpectRows(db, {{Value{int64_t{7}}, Value{std::string("Jedle bělokorá")}, Value{int64_t{31}}}});
    ExpectSealed(dir, {"Jedle"});
}

TEST(Protected, WritingWithoutThePasswordIsRefusedAndChangesNothing) {
    auto dir = testsupport::ScratchDir("protected-refused");
    const fs::path db = dir / "TAB.DB";
    CreateOptions options;
    options.Password = kTablePassword;
    // The table is a temporary and is gone at the end of the statement, so the bytes read next are
    // final.
    Table::Create(db, {{"KOD", 'I', 0}, {"NAZEV", 'A', 30}}, 1, options).Append({Value{int64_t{1}}, Value{std::string("Borovice")}});
    const auto before = format::ReadFile(db);
    // One round has no password. The other has two wrong ones, the first differing from the right
    // one only in case, so case must count.
    for (const std::vector<std::string>& passwords : {std::vector<std::string>{}, {"8kq7t1w", "zq"}}) {
        auto t = Table::Open(db, OpenMode::Shared, passwords);
        // Opening succeeds without the password and leaves the table locked. Each operation below
        // has to refuse by itself, the key lookup included.
        EXPECT_FALSE(t.Info().Unlocked);
        EXPECT_THROW(t.Append({Value{int64_t{2}}, Value{std::string("Modřín")}}), Error);
        EXPECT_THROW(t.DeleteAll(), Error);
        EXPECT_THROW(t.AddField({"X", 'S', 0}), Error);
        EXPECT_THROW(t.FindKey({Value{int64_t{1}}}), Error);
    }
    // Comparing the whole file also catches a refused write that had already touched the header.
    EXPECT_EQ(format::ReadFile(db), before);

    // Another program protects the table with a password we lack: our next write is refused.
    auto ours = OpenProtected(db);
    CreateOptions other;
    other.Password = "zq";
    Table::Create(dir / "OTHER.DB", {{"KOD", 'I', 0}, {"NAZEV", 'A', 30}}, 1, other)
        .Append({Value{int64_t{5}}, Value{std::string("Jasan")}});
    // The files are replaced while ours is still open, so that handle knows only the earlier key.
    // The primary index is copied as well, so the two files on disk belong together.
    fs::copy_file(dir / "OTHER.DB", db, fs::copy_options::overwrite_existing);
    fs::copy_file(dir / "OTHER.PX", dir / "TAB.PX", fs::copy_options::overwrite_existing);
    const auto rekeyed = format::ReadFile(db);
    EXPECT_THROW(ours.Append({Value{int64_t{2}}, Value{std::string("Modřín")}}), Error);
    // The refusal has to come before anything is written, or blocks under two different keys would
    // end up in one file.
    EXPECT_EQ(format::ReadFile(db), rekeyed);
}

TEST(Protected, SamplesSealedByUsReadAsTheirOriginals) {
    REQUIRE_SAMPLES();
    const uint32_t sum = crypt::PasswordChecksum(kTablePassword);
    struct Case {
        const char* Folder;
        const char* Stem;
    };
    for (const Case& c : {Case{"db", "AREACODES"}, Case{"db", "GENERAL"}, Case{"fields", "memo"}, Case{"fields", "date7"}}) {
        SCOPED_TRACE(c.Stem);
        auto dir = testsupport::ScratchDir(std::string("sealed-") + c.Stem);
        fs::path db;
        // Every file with the same stem is taken, so the memo and index files are enciphered along
        // with the table.
        for (const auto& e : fs::directory_iterator(paradox_test::SamplesDir() / c.Folder)) {
            if (e.path().stem() != c.Stem) continue;
            auto data = format::ReadFile(e.path());
            const std::string ext = e.path().extension().string();
            // Each file gets a new cipher made from the same checksum.
            crypt::Cipher cipher(sum);
            if (ext == ".mb") {
                // A memo file is enciphered as a whole, without a checksum being stored in it.
                cipher.EncryptBlobFile(data.data(), data.size());
            } else if (ext != ".val") {
                const size_t headerSize = format::U16(data.data() + 2);
                crypt::StoreChecksum(data.data(), headerSize, sum);
                // Byte 5 holds the block size in units of 1024 bytes, so a 2 there means blocks of
                // 2048. The header size tells the cipher where the blocks begin.
                cipher.EncryptFile(data, headerSize, static_cast<size_t>(data[5]) * 1024);
            }
            // The stream is a temporary, so the file is closed when the statement ends and can be
            // opened below.
            std::ofstream(dir / e.path().filename(), std::ios::binary)
                .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
            if (ext == ".DB" || ext == ".db") db = dir / e.path().filename();
        }
        auto original = Table::Open(paradox_test::SamplesDir() / c.Folder / db.filename(), OpenMode::ReadOnly);
        auto sealed = Table::Open(db, OpenMode::ReadOnly, {kTablePassword});
        EXPECT_TRUE(sealed.Info().Unlocked);
        EXPECT_EQ(sealed.ReadAll(), original.ReadAll());
        // The loop below goes through the sealed table's indexes only, so a lost one would pass
        // unnoticed without this check.
        ASSERT_EQ(sealed.Info().SecondaryIndexes.size(), original.Info().SecondaryIndexes.size());
        for (const auto& sx : sealed.Info().SecondaryIndexes) {
            auto x = Table::Open(sx.XFile, OpenMode::ReadOnly, {kTablePassword});
            // The original index is found by the same file name in the samples folder, since the
            // copies kept their names.
            auto ox = Table::Open(paradox_test::SamplesDir() / c.Folder / fs::path(sx.XFile).filename(), OpenMode::ReadOnly);
            EXPECT_EQ(x.ReadAll(), ox.ReadAll());
        }
        EXPECT_THROW(Table::Open(db, OpenMode::ReadOnly).ReadAll(), Error);
    }
}

TEST(Protected, UsersProtectedTablesStayProtectedWhenWritten) {
    REQUIRE_SAMPLES();
    for (const char* name : {"encrypted.db", "encrypted35.db"}) {
        SCOPED_TRACE(name);
        auto dir = testsupport::ScratchDir(std::string("users-") + name);
        // The test writes to the table, so it works on a copy and the sample stays as it is.
        fs::copy_file(paradox_test::SamplesDir() / "encrypt" / name, dir / name);
        std::vector<Record> rows;
        {
            auto t = Table::Open(dir / name, OpenMode::Shared, {"123"});
            rows = t.ReadAll();
            // The last record serves as a pattern, so the new one has the right number and kinds
            // of values for either sample.
            Record extra = rows.back();
            extra[1] = Value{std::string("Pridáno")};
            if (std::holds_alternative<int64_t>(extra[0])) extra[0] = Value{};  // the next "+" number
            t.Append(extra);
            t.AddField({"POZN", 'A', 12});
        }
        auto t = Table::Open(dir / name, OpenMode::ReadOnly, {"123"});
        EXPECT_TRUE(t.Info().Unlocked);
        EXPECT_EQ(t.Info().EncryptionKey, 0x0A25E09Au);
        auto back = t.ReadAll();
        ASSERT_EQ(back.size(), rows.size() + 1);
        // The added field makes each record longer by one value, so only the first two are
        // compared with what was read before the writes.
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(Record(back[i].begin(), back[i].begin() + 2), rows[i]);
        EXPECT_EQ(std::get<std::string>(back.back()[1]), "Pridáno");
        EXPECT_THROW(Table::Open(dir / name, OpenMode::ReadOnly).ReadAll(), Error);
        auto raw = format::ReadFile(dir / name);
        // The raw file is searched for sample texts, which would be readable if the rewrite had
        // stored any block in the clear.
        EXPECT_EQ(std::string(raw.begin(), raw.end()).find("Value 1"), std::string::npos);
        EXPECT_EQ(std::string(raw.begin(), raw.end()).find("Test 1"), std::string::npos);
    }
}
