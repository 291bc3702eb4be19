#pragma once

#include <flatbuffers/flatbuffers.h>

#include <cstddef>
#include <cstdint>

// The checks every model container passes before its verifier runs: longer than 4 bytes and a root
// offset that is non-zero, below 2^31 and inside the buffer.
bool VxcHasPlausibleRoot(const std::uint8_t* data, std::size_t size);

// The verifier limits of every model container: depth 64, 1,000,000 tables, alignment checked.
inline flatbuffers::Verifier VxcContainerVerifier(const std::uint8_t* data, std::size_t size)
{
    return flatbuffers::Verifier(data, size, 64, 1000000, true);
}
