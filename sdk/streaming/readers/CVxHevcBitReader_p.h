#pragma once

#include <cstddef>
#include <cstdint>

// Big-endian bit reader over one RBSP, with H.265's Exp-Golomb codes. Reads past the end yield zero
// bits, so a truncated unit cannot read outside its buffer; a code that cannot be valid (more than
// 31 leading zeros) marks the reader invalid, and parsers check that before they trust a value.
class CVxHevcBitReader {
public:
    CVxHevcBitReader(const std::uint8_t* data, std::size_t size);

    // n <= 32.
    std::uint32_t readBits(int n);
    bool readFlag() { return readBits(1) != 0; }
    std::uint32_t readUe();
    std::int32_t readSe();
    void skipBits(std::uint64_t n);

    std::uint64_t bitsConsumed() const { return m_position; }
    std::uint64_t bitsLeft() const;
    bool exhausted() const { return m_position > m_size * 8; }
    bool invalid() const { return m_invalid; }

private:
    int readBit();

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::uint64_t m_position = 0;
    bool m_invalid = false;
};
