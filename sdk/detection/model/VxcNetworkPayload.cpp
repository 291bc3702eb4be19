/*
 * Unscrambles a payload in place, drawing one mask and offset a byte in order from a keystream
 * seeded by the length.
 */
#include "VxcNetworkPayload.h"

#include "VxcPayloadKeystream_p.h"

void descrambleNetworkPayload(std::uint8_t* bytes, std::size_t length)
{
    VxcPayloadKeystream keystream(length);
    for (std::size_t index = 0; index < length; ++index) {
        std::uint8_t mask = 0;
        std::uint8_t offset = 0;
        keystream.next(&mask, &offset);
        // Inverts the scrambling back to front: offset off, rotation undone, mask last.
        bytes[index]
            = static_cast<std::uint8_t>(VxcRotateByteRight3(static_cast<std::uint8_t>(bytes[index] - offset)) ^ mask);
    }
}
