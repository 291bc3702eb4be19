#pragma once

#include "CVxChar.h"

#include <cstddef>
#include <cstdint>

// The layout of a resource bundle, shared by the registry that reads bundles and the tool that
// writes them. A bundle is three constant tables, all numbers in them big-endian:
// - tree: fixed-size nodes, node 0 the root folder. A folder names its first child and the number
//   of its children, which are consecutive nodes sorted by the hash of their names (equal hashes
//   adjacent), so that a lookup can search them by halving;
// - names: at a node's name offset, the name's length in UTF-16 units (2 bytes), its hash (4 bytes)
//   and the name in UTF-16;
// - payloads: at a file's payload offset, the stored length (4 bytes) and that many bytes. A
//   compressed file stores the uncompressed length (4 bytes) and a zlib stream, as VxUncompress
//   reads them.
namespace VxResourceFormat {

constexpr int kOldestVersion = 1;
constexpr int kNewestVersion = 2; // adds the last-modified time to each node

enum NodeFlag : std::uint16_t { Compressed = 0x01, Folder = 0x02 };

// Fields of a node, by their offset.
constexpr int kNameOffsetField = 0; // 4 bytes; not read for the root
constexpr int kFlagsField = 4; // 2 bytes
constexpr int kChildCountField = 6; // folders: 4 bytes
constexpr int kFirstChildField = 10; // folders: 4 bytes
constexpr int kCountryField = 6; // files: 2 bytes, not read
constexpr int kLanguageField = 8; // files: 2 bytes, not read
constexpr int kPayloadOffsetField = 10; // files: 4 bytes
constexpr int kModifiedField = 14; // version 2: 8 bytes, not read

constexpr std::size_t kNameHashField = 2; // after the 2-byte length of a names entry
constexpr std::size_t kNameHeaderSize = 6; // length and hash
constexpr std::size_t kPayloadHeaderSize = 4; // stored length

constexpr bool isSupportedVersion(int version)
{
    return version >= kOldestVersion && version <= kNewestVersion;
}
constexpr std::size_t nodeSize(int version)
{
    return version == 1 ? 14 : 22;
}

// The hash of a name, stored in the names table and computed for each segment of a lookup.
std::uint32_t nameHash(const CVxChar* units, int count);

inline std::uint16_t read16(const unsigned char* bytes)
{
    return std::uint16_t((bytes[0] << 8) | bytes[1]);
}
inline std::uint32_t read32(const unsigned char* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8)
        | std::uint32_t(bytes[3]);
}

inline void store16(unsigned char* bytes, std::uint16_t value)
{
    bytes[0] = static_cast<unsigned char>(value >> 8);
    bytes[1] = static_cast<unsigned char>(value);
}
inline void store32(unsigned char* bytes, std::uint32_t value)
{
    store16(bytes, std::uint16_t(value >> 16));
    store16(bytes + 2, std::uint16_t(value));
}

} // namespace VxResourceFormat
