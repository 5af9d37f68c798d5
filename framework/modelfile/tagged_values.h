#pragma once
// The tagged values of model files and component streams: one tag byte, then the payload,
// numbers little-endian. Texts are UTF-8 inside; tag 6 and 12 bytes are code page 1250.
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/component_stream.h"
#include "platform/rtl/exception.h"

class EBadStreamName : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class EBadStream : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// A value that cannot be read: the data ends early or a value has the wrong tag.
class EReadError : public EBadStream {
public:
    using EBadStream::EBadStream;
};

namespace modelfile {

enum TValueTag : std::uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaLString = 12,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
};

// The 10-byte IEEE 754 extended value: 64-bit significand with its explicit integer bit, then
// the sign and the 15-bit exponent (bias 16383). Every double converts exactly.
std::array<std::uint8_t, 10> EncodeExtended(double value);
// Rounded to the nearest double; out of range gives an infinity or zero.
double DecodeExtended(const std::uint8_t* bytes);

// Code page 1250 at the file boundary. Characters without a 1250 code become "?".
std::string Cp1250ToUtf8(std::string_view bytes);
std::string Utf8ToCp1250(std::string_view text);
// One 1250 code as UTF-8 text, and the 1250 code of the first character of a text (0 for '').
std::string Cp1250CharToUtf8(std::uint8_t code);
std::uint8_t Utf8CharToCp1250(std::string_view text);

// Writes tagged values to a file through a buffer of the given size. The file is opened by
// the caller's path; Close flushes and closes it (the destructor closes without raising).
class TTaggedWriter : public TValueWriter {
public:
    TTaggedWriter(const std::string& path, std::size_t bufferSize);
    ~TTaggedWriter() override;
    TTaggedWriter(const TTaggedWriter&) = delete;
    TTaggedWriter& operator=(const TTaggedWriter&) = delete;

    void WriteRaw(std::string_view bytes) override;
    void WriteInteger(std::int32_t value) override;
    void WriteString(const std::string& value) override;
    // A character property's value (its code page 1250 code) as a one-character string.
    void WriteChar(std::uint8_t code);
    void WriteFloat(double value) override;
    void WriteListBegin() override;
    void WriteListEnd() override;
    void Flush();
    void Close();

private:
    void Put(std::uint8_t b) {
        if (buffer_.size() >= capacity_) Flush();
        buffer_.push_back(b);
    }
    void PutBytes(const void* data, std::size_t n);
    void PutLE(std::uint64_t v, int bytes);

    std::string path_;
    std::FILE* file_ = nullptr;
    std::size_t capacity_;
    std::vector<std::uint8_t> buffer_;
};

// Reads tagged values from bytes in memory (not owned).
class TTaggedReader : public TValueReader {
public:
    TTaggedReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::string ReadRaw(std::size_t n) override;
    std::int32_t ReadInteger() override;
    // Tags 6 and 12 (code page 1250), 18 (UTF-16) and 20 (UTF-8).
    std::string ReadString() override;
    // A string of at most one character; its code page 1250 code, 0 for ''.
    std::uint8_t ReadChar();
    // Tag 5, or an integer tag (2, 3, 4, 19).
    double ReadFloat() override;
    void ReadListBegin() override;
    void ReadListEnd() override;
    bool EndOfList() override;

    std::size_t Position() const { return pos_; }
    std::size_t Size() const { return size_; }

private:
    std::uint8_t Byte();
    std::uint64_t LE(int bytes);
    const std::uint8_t* Take(std::size_t n);
    [[noreturn]] void BadTag(std::uint8_t tag, const char* expected) const;

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace modelfile
