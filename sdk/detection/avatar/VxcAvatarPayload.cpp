#include "VxcAvatarPayload.h"

#include "VxcAvatarPayloadKey_p.h"

void descrambleAvatarPayload(std::uint8_t* bytes, std::size_t length)
{
    std::uint8_t previous = 0x5D;
    for (std::size_t index = 0; index < length; ++index) {
        const std::uint8_t scrambled = bytes[index];
        bytes[index] = static_cast<std::uint8_t>(scrambled ^ VxcAvatarPayloadKey(index, previous));
        previous = scrambled;
    }
}
