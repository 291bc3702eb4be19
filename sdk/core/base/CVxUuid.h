#pragma once

#include <cstdint>

class CVxString;

// A 128-bit identifier; asset packages are keyed by one. Written as "{" 8-4-4-4-12 hexadecimal
// digits "}", lower case. A plain value: copied freely, used by one thread at a time. The null value
// has all 16 bytes zero.
class CVxUuid {
public:
    CVxUuid() = default;
    // Reads the text form, braced or not, in either case; the null value when it does not parse.
    // Nothing after the last digit is looked at, the closing brace included.
    explicit CVxUuid(const CVxString& text);

    CVxString toString() const;
    bool isNull() const;
    unsigned hash(unsigned seed) const;

    bool operator==(const CVxUuid& other) const;
    bool operator!=(const CVxUuid& other) const { return !(*this == other); }

    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::uint8_t data4[8] = {};
};
