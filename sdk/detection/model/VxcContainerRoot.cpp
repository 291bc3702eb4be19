/*
 * Bounds a container's leading root offset, reading it only once four bytes are known to exist.
 */
#include "VxcContainerRoot.h"

bool VxcHasPlausibleRoot(const std::uint8_t* data, std::size_t size)
{
    if (!data || size <= 4)
        return false;
    const std::uint32_t root = flatbuffers::ReadScalar<std::uint32_t>(data);
    return root != 0 && root < 0x80000000u && root <= size - 1;
}
