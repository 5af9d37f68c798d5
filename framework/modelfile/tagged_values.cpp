/*
 * Encodes and decodes the primitive values of the model files: a tag byte followed by
 * little-endian data. The writer collects bytes in a buffer of fixed capacity and passes them to a
 * file, and Close must be called to get the last of them out. The reader works over a block of
 * memory, and its reads go through Take, which checks the bounds and advances the position. Lists
 * carry no count; they run until an end tag, which a caller looks for with EndOfList and then
 * consumes with ReadListEnd. Text is UTF-8 in memory, while older string forms in a file are taken
 * as code page 1250.
 */
#include "framework/modelfile/tagged_values.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/rtl/code_page.h"
#include "platform/rtl/strings.h"

namespace modelfile {

// Extended floats ------------------------------------------------------------------------------

std::array<std::uint8_t, 10> EncodeExtended(double value) {
    // Bytes 0 to 7 hold the mantissa with an explicit integer bit, and bytes 8 and 9 the sign and
    // the exponent biased by 16383. Zero keeps both parts at 0, yet the sign bit is still set for
    // negative zero.
    std::array<std::uint8_t, 10> out{};
    std::uint64_t mantissa = 0;
    std::uint32_t exponent = 0;
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        exponent = 0x7FFF;
        mantissa = 0xC000000000000000ull;
    } else if (std::isinf(value)) {
        exponent = 0x7FFF;
        mantissa = 0x8000000000000000ull;
    } else if (value != 0) {
        int e = 0;
        const double f = std::frexp(std::fabs(value), &e);  // f in [0.5, 1)
        // 53 significant bits at most, so the scaling is exact; the top bit is the integer bit.
        mantissa = static_cast<std::uint64_t>(std::ldexp(f, 64));
        // frexp gives a fraction below 1 where the format wants 1.x, hence e - 1. For -2.5, f is
        // 0.625 and e is 2, so the mantissa is 0xA000000000000000, the exponent 16384, and with
        // the sign the top word is 0xC000.
        exponent = static_cast<std::uint32_t>(e - 1 + 16383);
    }
    for (int i = 0; i < 8; ++i) out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    const std::uint32_t top = exponent | (negative ? 0x8000u : 0u);
    out[8] = static_cast<std::uint8_t>(top);
    out[9] = static_cast<std::uint8_t>(top >> 8);
    return out;
}

double DecodeExtended(const std::uint8_t* b) {
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | b[i];
    const std::uint32_t top = static_cast<std::uint32_t>(b[8]) | (static_cast<std::uint32_t>(b[9]) << 8);
    const bool negative = (top & 0x8000u) != 0;
    const int exponent = static_cast<int>(top & 0x7FFFu);
    double v;
    if (exponent == 0x7FFF) {
        // The shift drops the explicit integer bit; if nothing else is set it is an infinity,
        // otherwise NaN.
        v = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                 : std::numeric_limits<double>::quiet_NaN();
    } else if (mantissa == 0) {
        v = 0;
    } else {
        // Denormals have exponent 0 and scale as exponent 1.
        const int e = (exponent == 0 ? 1 : exponent) - 16383 - 63;
        // The mantissa is taken as a whole number whose integer bit is bit 63, which is why 63 is
        // subtracted above: 1.0 is 2^63 scaled by 2^-63. Mantissas with more than 53 significant
        // bits are rounded, and exponents beyond the range of double end as infinity or zero.
        v = std::ldexp(static_cast<double>(mantissa), e);
    }
    return negative ? -v : v;
}

// Code page 1250 -------------------------------------------------------------------------------------

std::string Cp1250CharToUtf8(std::uint8_t code) { return rtl::DecodeText(rtl::kCodePage1250, std::string(1, static_cast<char>(code))); }

std::string Cp1250ToUtf8(std::string_view bytes) { return rtl::DecodeText(rtl::kCodePage1250, bytes); }

std::string Utf8ToCp1250(std::string_view text) { return rtl::EncodeText(rtl::kCodePage1250, text); }

std::uint8_t Utf8CharToCp1250(std::string_view text) {
    // Code 0 stands both for an empty text and for a character that encodes to nothing.
    if (text.empty()) return 0;
    std::size_t i = 0;
    rtl::NextChar(text, i);
    // Only the first character is encoded; NextChar has moved i past it, and the rest of the text
    // is ignored.
    const std::string code = rtl::EncodeText(rtl::kCodePage1250, text.substr(0, i));
    return code.empty() ? 0 : static_cast<std::uint8_t>(code[0]);
}

// Writer ------------------------------------------------------------------------------------------------

TTaggedWriter::TTaggedWriter(const std::string& path, std::size_t bufferSize)
    : path_(path), capacity_(bufferSize ? bufferSize : 1) {
    // If this fails the constructor throws, so an existing writer starts with an open file.
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) throw rtl::Exception("Cannot create file " + path + ". " + std::strerror(errno));
    buffer_.reserve(capacity_);
}

TTaggedWriter::~TTaggedWriter() {
    // Buffered bytes are not written here, since a write error could not be reported from a
    // destructor.
    if (file_) std::fclose(file_);
}

void TTaggedWriter::Flush() {
    if (!file_ || buffer_.empty()) return;
    const std::size_t size = buffer_.size();
    const std::size_t n = std::fwrite(buffer_.data(), 1, size, file_);
    // Cleared before the result is checked, so that a Close after a failed write does not send the
    // same bytes again.
    buffer_.clear();
    if (n != size)
        throw rtl::Exception("Write error on file " + path_ + ". " + std::strerror(errno));
}

void TTaggedWriter::Close() {
    if (!file_) return;
    Flush();
    std::FILE* f = file_;
    // Forgotten before fclose, because the handle is unusable afterwards even when fclose reports
    // an error. A second Close, or the destructor, then does nothing.
    file_ = nullptr;
    if (std::fclose(f) != 0) throw rtl::Exception("Write error on file " + path_ + ". " + std::strerror(errno));
}

void TTaggedWriter::PutBytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    // Earlier bytes go out first, which also keeps the order right for the direct write below.
    // With a capacity of 4096, 4090 bytes held and 10 more to come, the buffer is flushed and then
    // holds just the 10.
    if (buffer_.size() + n > capacity_) Flush();
    if (n > capacity_) {
        if (file_ && std::fwrite(p, 1, n, file_) != n)
            throw rtl::Exception("Write error on file " + path_ + ". " + std::strerror(errno));
        return;
    }
    buffer_.insert(buffer_.end(), p, p + n);
}

void TTaggedWriter::PutLE(std::uint64_t v, int bytes) {
    std::uint8_t b[8];
    // Lowest byte first, at most 8 bytes: 0x1234 in two bytes becomes 34 12.
    for (int i = 0; i < bytes; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    PutBytes(b, static_cast<std::size_t>(bytes));
}

void TTaggedWriter::WriteRaw(std::string_view bytes) { PutBytes(bytes.data(), bytes.size()); }

void TTaggedWriter::WriteInteger(std::int32_t value) {
    // The shortest signed form that fits is chosen: -1 takes one data byte, FF, while 200 is above
    // 127 and takes two, C8 00.
    if (value >= -128 && value <= 127) {
        Put(vaInt8);
        PutLE(static_cast<std::uint8_t>(static_cast<std::int8_t>(value)), 1);
    } else if (value >= -32768 && value <= 32767) {
        Put(vaInt16);
        PutLE(static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
    } else {
        Put(vaInt32);
        PutLE(static_cast<std::uint32_t>(value), 4);
    }
}

void TTaggedWriter::WriteString(const std::string& value) {
    bool ascii = true;
    for (char c : value)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    // Plain ASCII is the same in code page 1250 and UTF-8; anything else goes as UTF-8.
    if (!ascii) {
        Put(vaUTF8String);
        PutLE(value.size(), 4);
    } else if (value.size() <= 255) {
        // The length is a single byte here, so 255 characters still fit and 256 take the four-byte
        // form. In each form the length counts bytes, not characters.
        Put(vaString);
        Put(static_cast<std::uint8_t>(value.size()));
    } else {
        Put(vaLString);
        PutLE(value.size(), 4);
    }
    PutBytes(value.data(), value.size());
}

void TTaggedWriter::WriteChar(std::uint8_t code) {
    if (code < 0x80)
        WriteString(std::string(1, static_cast<char>(code)));
    else
        WriteString(Cp1250CharToUtf8(code));
}

void TTaggedWriter::WriteFloat(double value) {
    // The tag is followed by ten bytes even for whole numbers.
    Put(vaExtended);
    const auto bytes = EncodeExtended(value);
    PutBytes(bytes.data(), bytes.size());
}

void TTaggedWriter::WriteListBegin() { Put(vaList); }

void TTaggedWriter::WriteListEnd() { Put(vaNull); }

// Reader ---------------------------------------------------------------------------------------------

const std::uint8_t* TTaggedReader::Take(std::size_t n) {
    // Compared with what is left rather than as pos_ + n, which could wrap for a huge length. On
    // failure the position does not move. The pointer returned leads into the reader's data and is
    // not a copy.
    if (n > size_ - pos_) throw EReadError("neočekávaný konec dat na pozici " + std::to_string(size_));
    const std::uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
}

std::uint8_t TTaggedReader::Byte() { return *Take(1); }

std::uint64_t TTaggedReader::LE(int bytes) {
    const std::uint8_t* p = Take(static_cast<std::size_t>(bytes));
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void TTaggedReader::BadTag(std::uint8_t tag, const char* expected) const {
    // The tag has already been consumed, so its own position is one back.
    throw EReadError("chybná značka " + std::to_string(tag) + " na pozici " + std::to_string(pos_ - 1) +
                     " (očekáváno: " + expected + ")");
}

std::string TTaggedReader::ReadRaw(std::size_t n) {
    const auto* p = Take(n);
    return std::string(reinterpret_cast<const char*>(p), n);
}

std::int32_t TTaggedReader::ReadInteger() {
    const std::uint8_t tag = Byte();
    switch (tag) {
        case vaInt8:
            // The cast to the signed type of the stored width restores the sign: FF becomes -1,
            // not 255.
            return static_cast<std::int8_t>(LE(1));
        case vaInt16:
            return static_cast<std::int16_t>(LE(2));
        case vaInt32:
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(LE(4)));
        default:
            BadTag(tag, "celé číslo");
    }
}

std::string TTaggedReader::ReadString() {
    const std::uint8_t tag = Byte();
    switch (tag) {
        case vaString: {
            const std::size_t n = Byte();
            // Both code page forms are converted to UTF-8; text stored as UTF-8 is returned as it
            // is.
            return Cp1250ToUtf8(ReadRaw(n));
        }
        case vaLString: {
            const std::size_t n = static_cast<std::size_t>(LE(4));
            const auto* p = Take(n);
            return Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(p), n));
        }
        case vaUTF8String: {
            const std::size_t n = static_cast<std::size_t>(LE(4));
            return ReadRaw(n);
        }
        case vaWString: {
            const std::uint64_t count = LE(4);
            // Checked by division so that count * 2 cannot overflow. With 10 bytes left a count of
            // 6 is too many, and asking for one byte more than remains raises the usual
            // end-of-data error.
            if (count > (size_ - pos_) / 2) Take(size_ - pos_ + 1);  // ends early
            const std::uint8_t* p = Take(static_cast<std::size_t>(count) * 2);
            std::string out;
            for (std::size_t i = 0; i < count; ++i) {
                char32_t u = static_cast<char32_t>(p[2 * i] | (p[2 * i + 1] << 8));
                if (u >= 0xD800 && u < 0xDC00 && i + 1 < count) {
                    const char32_t lo = static_cast<char32_t>(p[2 * i + 2] | (p[2 * i + 3] << 8));
                    if (lo >= 0xDC00 && lo < 0xE000) {
                        // Joins a surrogate pair into one character: D83D and DE00 give 0x10000 +
                        // 0xF400 + 0x200 = 0x1F600. The low half is then skipped.
                        u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
                        ++i;
                    }
                }
                if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;  // a lone surrogate
                rtl::AppendChar(out, u);
            }
            return out;
        }
        default:
            BadTag(tag, "řetězec");
    }
}

std::uint8_t TTaggedReader::ReadChar() {
    // Kept so that the error points at the start of the value, not past its end.
    const std::size_t start = pos_;
    const std::string s = ReadString();
    if (rtl::Length(s) > 1) throw EReadError("znak delší než jeden znak na pozici " + std::to_string(start));
    return Utf8CharToCp1250(s);
}

double TTaggedReader::ReadFloat() {
    const std::uint8_t tag = Byte();
    switch (tag) {
        case vaExtended:
            return DecodeExtended(Take(10));
        // Integer tags are accepted where a float is expected. Of the 64-bit ones, values beyond
        // 2^53 may be rounded.
        case vaInt8:
            return static_cast<std::int8_t>(LE(1));
        case vaInt16:
            return static_cast<std::int16_t>(LE(2));
        case vaInt32:
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(LE(4)));
        case vaInt64:
            return static_cast<double>(static_cast<std::int64_t>(LE(8)));
        default:
            BadTag(tag, "číslo");
    }
}

void TTaggedReader::ReadListBegin() {
    const std::uint8_t tag = Byte();
    if (tag != vaList) BadTag(tag, "začátek seznamu");
}

void TTaggedReader::ReadListEnd() {
    const std::uint8_t tag = Byte();
    if (tag != vaNull) BadTag(tag, "konec seznamu");
}

bool TTaggedReader::EndOfList() {
    // Running out of data is an error, not the end of a list, so a loop on this test cannot take a
    // truncated list for a complete one.
    if (pos_ >= size_) throw EReadError("neočekávaný konec dat na pozici " + std::to_string(size_));
    // Only looks at the tag; the position stays on it, and ReadListEnd has to consume it.
    return data_[pos_] == vaNull;
}

}  // namespace modelfile
