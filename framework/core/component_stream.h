#pragma once
// The reader and writer of tagged values of the component-stream form of model files, as far
// as element records need them (ReadData / WriteData). The model-file code implements them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/exception.h"

class TValueReader {
public:
    virtual ~TValueReader() = default;
    virtual std::int32_t ReadInteger() = 0;
    virtual std::string ReadString() = 0;
    virtual void ReadListBegin() = 0;
    virtual void ReadListEnd() = 0;
    // True when the next value is the list end marker (not consumed).
    virtual bool EndOfList() = 0;
    // Floating-point items and raw blocks; a reader without them raises.
    virtual double ReadFloat() { throw rtl::Exception("component stream: no floating-point values"); }
    virtual std::string ReadRaw(std::size_t) { throw rtl::Exception("component stream: no raw blocks"); }
};

class TValueWriter {
public:
    virtual ~TValueWriter() = default;
    virtual void WriteInteger(std::int32_t value) = 0;
    virtual void WriteString(const std::string& value) = 0;
    virtual void WriteListBegin() = 0;
    virtual void WriteListEnd() = 0;
    virtual void WriteFloat(double) { throw rtl::Exception("component stream: no floating-point values"); }
    virtual void WriteRaw(std::string_view) { throw rtl::Exception("component stream: no raw blocks"); }
};
