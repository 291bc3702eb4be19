#pragma once

#include <cstddef>
#include <cstdint>

// The keystream of the network payload scrambling: two key bytes a payload byte, from a
// xorshift generator seeded by the build's key and the payload's length, so that payloads of
// different lengths scramble differently. The scrambler (test support) and the descrambler share it.
class VxcPayloadKeystream {
public:
    explicit VxcPayloadKeystream(std::size_t length)
        : m_state(0x5A3C96E1u ^ (static_cast<std::uint32_t>(length) * 0x9E3779B9u))
    {
        if (m_state == 0)
            m_state = 0x5A3C96E1u;
    }

    // The mask and the offset of the next byte.
    void next(std::uint8_t* mask, std::uint8_t* offset)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        *mask = static_cast<std::uint8_t>(m_state >> 24);
        *offset = static_cast<std::uint8_t>(m_state >> 8);
    }

private:
    std::uint32_t m_state;
};

// A payload byte is scrambled as rotateLeft(plain ^ mask, 3) + offset.
inline std::uint8_t VxcRotateByteLeft3(std::uint8_t value)
{
    return static_cast<std::uint8_t>((value << 3) | (value >> 5));
}

inline std::uint8_t VxcRotateByteRight3(std::uint8_t value)
{
    return static_cast<std::uint8_t>((value >> 3) | (value << 5));
}
