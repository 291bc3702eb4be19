#pragma once

#include <cstddef>
#include <cstdint>

// The key byte of the avatar scrambling at index, from the scrambled byte before it (0x5D for the
// first): plain = scrambled ^ key. The scrambler (test support) and the descrambler share it.
inline std::uint8_t VxcAvatarPayloadKey(std::size_t index, std::uint8_t previousScrambled)
{
    return static_cast<std::uint8_t>(0xC3u + 29u * static_cast<std::uint32_t>(index & 0xFFu) + previousScrambled * 7u);
}
