#pragma once

#include <cstddef>
#include <cstdint>

// Restores a network payload of a model container in place, same length. Only payloads scrambled
// by this system's own scheme come out as the zip archive they were; anything else comes out as
// bytes the zip reader refuses.
void descrambleNetworkPayload(std::uint8_t* bytes, std::size_t length);
