#pragma once

#include <cstdint>

// The building blocks of the text records' hashes: 64-bit FNV-1a over a value's little-endian bytes
// (4 for a 32-bit value, 1 for a bool) and a boost-style combine. Records hash only their discrete
// fields, so that records equal under their float tolerances hash alike.

inline std::uint64_t VxFnvHashBytes(std::uint32_t value, int byteCount)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < byteCount; ++i) {
        hash ^= (value >> (8 * i)) & 0xffu;
        hash *= 1099511628211ull;
    }
    return hash;
}

inline std::uint64_t VxFnvHash(std::uint32_t value)
{
    return VxFnvHashBytes(value, 4);
}

inline std::uint64_t VxFnvHash(std::int32_t value)
{
    return VxFnvHashBytes(std::uint32_t(value), 4);
}

inline std::uint64_t VxFnvHash(bool value)
{
    return VxFnvHashBytes(value ? 1u : 0u, 1);
}

inline std::uint64_t VxHashCombine(std::uint64_t hash, std::uint64_t value)
{
    return hash ^ (value + 0x9e3779b9ull + (hash << 6) + (hash >> 2));
}
