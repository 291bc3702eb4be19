#pragma once

#include <cstddef>
#include <cstdint>

// Restores the network payload of an avatar model in place, same length. The avatar scheme chains
// every byte to the scrambled byte before it, so payloads scrambled any other way come out as bytes
// the zip reader refuses.
void descrambleAvatarPayload(std::uint8_t* bytes, std::size_t length);
