#pragma once
// The reader and writer of tagged values of the component-stream form of model files, as far
// as element records need them (ReadData / WriteData). The model-file code implements them.
#include <cstdint>
#include <string>

class TValueReader {
public:
    virtual ~TValueReader() = default;
    virtual std::int32_t ReadInteger() = 0;
    virtual std::string ReadString() = 0;
    virtual void ReadListBegin() = 0;
    virtual void ReadListEnd() = 0;
    // True when the next value is the list end marker (not consumed).
    virtual bool EndOfList() = 0;
};

class TValueWriter {
public:
    virtual ~TValueWriter() = default;
    virtual void WriteInteger(std::int32_t value) = 0;
    virtual void WriteString(const std::string& value) = 0;
    virtual void WriteListBegin() = 0;
    virtual void WriteListEnd() = 0;
};
