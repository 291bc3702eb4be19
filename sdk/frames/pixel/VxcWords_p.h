#pragma once

#include <cstdint>
#include <cstring>

// 16-bit samples in rows of bytes. They go through memcpy: a plane of words need not be 2-byte
// aligned.

inline std::uint16_t VxcWordAt(const std::uint8_t* row, int index)
{
    std::uint16_t word;
    std::memcpy(&word, row + 2 * index, 2);
    return word;
}

// Keeps the low 16 bits of the value.
inline void VxcPutWord(std::uint8_t* row, int index, unsigned value)
{
    const std::uint16_t word = std::uint16_t(value);
    std::memcpy(row + 2 * index, &word, 2);
}
