#pragma once

#include <cstdint>
#include <string>

// The floor under zip extraction and writing: zlib alone on the same entries in memory, each with
// its CRC-32, at the SDK's settings (raw streams, the default level), without files, archive records
// or checks. Data pass in chunks of a cache-sized buffer, and each chunk's CRC is taken while it is
// at hand, as an extraction or a writer does at best. A limit row, not a peer: the SDK inflates and
// deflates with zlib itself.

// A raw deflate stream of data; *crc is the CRC-32 of data.
std::string deflatedWithCrc(const std::string& data, std::uint32_t* crc);

// Inflates the stream; *crc is the CRC-32 of what came out. Returns the bytes that came out, or -1
// when the stream does not inflate whole.
std::int64_t inflatedWithCrc(const std::string& stream, std::uint32_t* crc);
