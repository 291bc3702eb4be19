#pragma once

#include "CVxJsonValue.h"

#include <cstdint>

// A value in the form it takes in a base: the bits of its word and the data written behind it. An
// array or object whose block holds dead bytes is compacted into a private copy first, so that
// only live bytes are copied.
class CVxJsonStoredValue {
public:
    explicit CVxJsonStoredValue(const CVxJsonValue& value);
    ~CVxJsonStoredValue();
    CVxJsonStoredValue(const CVxJsonStoredValue&) = delete;
    CVxJsonStoredValue& operator=(const CVxJsonStoredValue&) = delete;

    std::uint32_t dataSize() const { return m_dataSize; }
    // The word for data placed `dataOffset` bytes from the base; undefined is stored as null.
    std::uint32_t word(std::uint32_t dataOffset, bool latin1Key) const;
    void writeData(char* at) const;

private:
    const CVxJsonValue& m_value;
    std::uint32_t m_type;
    std::uint32_t m_dataSize = 0;
    bool m_inline = false;
    std::int32_t m_inlineInt = 0;
    const char* m_base = nullptr;
    SVxJsonData* m_compacted = nullptr;
};
