#pragma once

#include <cstdint>

// Inflates a whole raw deflate stream (no zlib or gzip header) from source into dest in one call.
// Returns a zlib result code: Z_OK with destLen set to the bytes produced; Z_BUF_ERROR only when
// dest was filled before the stream ended; Z_DATA_ERROR for corrupt data and for a stream that
// ends before its last block with room left in dest; Z_MEM_ERROR. destLen is left as it was on failure. Any thread.
int rawInflate(std::uint8_t* dest, std::uint32_t& destLen, const std::uint8_t* source, std::uint32_t sourceLen);
