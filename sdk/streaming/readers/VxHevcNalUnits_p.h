#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Annex B byte-stream helpers of the HEVC parameter-set reader.

// Offset of the next start code 00 00 01 at or after from, or size when there is none.
std::size_t VxFindStartCode(const std::uint8_t* data, std::size_t size, std::size_t from);
// Size of the unit that begins at begin: up to the next start code, less the zero byte that opens a
// four-byte start code.
std::size_t VxNalUnitSize(const std::uint8_t* data, std::size_t size, std::size_t begin);
// The unit without its emulation_prevention_three_byte bytes (00 00 03 becomes 00 00).
std::vector<std::uint8_t> VxExtractRbsp(const std::uint8_t* data, std::size_t size);
