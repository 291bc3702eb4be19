#pragma once

#include <cstdint>

// NAL units of H.264 and HEVC byte streams: where they start and end, and their raw byte sequence
// payload. A start code is 00 00 01; the unit scans also stop at 00 00 02, which no unit holds. None
// of them keeps state, allocates or logs, and none reads outside the range it is given.

// The distance from begin to the first byte after the first start code in [begin, end), found at
// positions up to the fourth byte from the end; the range's length when there is none (and for
// ranges of fewer than 4 bytes).
int VxFindStartCode(const std::uint8_t* begin, const std::uint8_t* end);

// The size of the unit at data: up to the next start code, or length when none follows. The zero
// that opens a four-byte start code counts to this unit.
int VxNalUnitSize(const std::uint8_t* data, unsigned length);

// Writes the unit at source without its emulation_prevention_three_byte bytes (00 00 03 becomes
// 00 00) into destination, which holds length bytes: the output is never longer. Stops in front of
// a start code. written, when given, receives the bytes written.
void VxUnescapeNalUnit(const std::uint8_t* source, unsigned length, std::uint8_t* destination, unsigned* written);
