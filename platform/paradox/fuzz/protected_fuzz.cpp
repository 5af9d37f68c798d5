// Feeds a table image to the reader of protected tables. An image that stores no checksum is
// protected with a known password first (the checksum stored, the blocks after the header
// enciphered), so that the mutations reach the deciphered blocks; one that stores a checksum
// (the protected samples) is read as it is. Each is opened with the password and a wrong one.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/paradox/encryption.h"
#include "platform/paradox/format.h"
#include "platform/paradox/table.h"

namespace {

std::filesystem::path Dir() {
    static std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("paradox_protected_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

void Put(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace h = paradox::format::header;
    std::vector<uint8_t> db(data, data + size);
    const std::string password = "123";  // the protected samples'
    if (db.size() >= h::Encryption + 4 && paradox::crypt::StoredChecksum(db.data(), db.size()) == 0) {
        const size_t headerSize = paradox::format::U16(db.data() + h::HeaderSize);
        const size_t blockSize = static_cast<size_t>(db[h::BlockSizeCode]) * 1024;
        const uint32_t checksum = paradox::crypt::PasswordChecksum(password);
        paradox::crypt::StoreChecksum(db.data(), std::min(db.size(), headerSize), checksum);
        if (headerSize <= db.size() && blockSize > 0 && blockSize <= 32768)
            paradox::crypt::Cipher(checksum).EncryptFile(db, headerSize, blockSize);
    }
    Put(Dir() / "P.DB", db);
    Put(Dir() / "P.MB", db);
    for (const auto& given : {std::vector<std::string>{password}, std::vector<std::string>{"wrong"}}) {
        try {
            auto t = paradox::Table::Open(Dir() / "P.DB", paradox::OpenMode::ReadOnly, given);
            t.Scan([](size_t, const paradox::Record&) { return true; });
            if (t.Info().KeyFieldCount > 0 && t.RecordCount() > 0) t.FindKey(t.ReadRecord(t.RecordCount() / 2));
        } catch (const paradox::Error&) {
        }
    }
    return 0;
}
