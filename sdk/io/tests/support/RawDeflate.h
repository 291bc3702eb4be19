#pragma once

#include <cstdint>
#include <string>

// Test data for the zlib streams: raw deflate (no header) at a zlib level, 0 for stored blocks.
std::string rawDeflate(const std::string& data, int level = -1);
// Bytes that deflate poorly, the same for a given size and seed.
std::string randomBytes(std::size_t size, std::uint32_t seed = 1);
// Text that deflates well: numbered lines.
std::string compressibleText(std::size_t size);
std::uint32_t crcOf(const std::string& data);
