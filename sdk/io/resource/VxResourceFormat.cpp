#include "VxResourceFormat.h"

std::uint32_t VxResourceFormat::nameHash(const CVxChar* units, int count)
{
    std::uint32_t h = 0;
    for (int i = 0; i < count; ++i) {
        h = (h << 4) + units[i].unicode();
        h ^= (h & 0xF0000000) >> 23;
        h &= 0x0FFFFFFF;
    }
    return h;
}
