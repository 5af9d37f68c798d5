#pragma once
// The cipher of password-protected Paradox tables. Data blocks are enciphered in 256-byte chunks
// keyed by the low 16 bits of the password checksum kept in the (clear) header, the chunk's
// place in its block and the block's number; the .MB file uses one fixed chunk key throughout.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace paradox::crypt {

constexpr size_t kChunk = 256;

// The checksum a table stores for a password; 0 (not protected) for an empty one.
uint32_t PasswordChecksum(std::string_view password);

// One chunk with the four key bytes; in and out must not overlap.
void EncryptChunk(const uint8_t* in, uint8_t* out, uint8_t a, uint8_t b, uint8_t c, uint8_t d);
void DecryptChunk(const uint8_t* in, uint8_t* out, uint8_t a, uint8_t b, uint8_t c, uint8_t d);

// Where a file keeps its checksum: files with the newer data header (version 5 and later, data
// and secondary-index types) keep it at 0x5C behind a marker at 0x25; the others at 0x25.
uint32_t StoredChecksum(const uint8_t* header, size_t size);
void StoreChecksum(uint8_t* header, size_t size, uint32_t checksum);

// Block ciphers for one checksum; the per-block-number tables are made once and kept.
class Cipher {
public:
    explicit Cipher(uint32_t checksum);
    uint32_t Checksum() const { return checksum_; }
    // A data block of a .DB/.PX/.Xnn/.Ynn file (number from 1; size a multiple of 256), in place.
    void DecryptBlock(uint8_t* block, size_t size, uint32_t number);
    void EncryptBlock(uint8_t* block, size_t size, uint32_t number);
    // Every block of a whole file image after its header.
    void DecryptFile(std::vector<uint8_t>& file, size_t headerSize, size_t blockSize);
    void EncryptFile(std::vector<uint8_t>& file, size_t headerSize, size_t blockSize);
    // A .MB file image (whole chunks from offset 0; a shorter tail stays as it is), in place.
    void DecryptBlobFile(uint8_t* data, size_t size);
    void EncryptBlobFile(uint8_t* data, size_t size);

private:
    // For one block number: where each plain byte goes, and the key stream of each chunk.
    struct Tables {
        bool Made = false;
        uint8_t Y[kChunk];
        std::vector<uint8_t> Stream;  // chunk j at j * kChunk, made as far as needed
    };
    Tables& For(uint8_t d, size_t chunks);
    void Blocks(std::vector<uint8_t>& file, size_t headerSize, size_t blockSize, bool encrypt);

    uint32_t checksum_;
    uint8_t a_, b_;
    std::vector<Tables> tables_;
};

}  // namespace paradox::crypt
