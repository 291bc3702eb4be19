#include "VxStringHash.h"

unsigned VxHash(const CVxString& key, unsigned seed)
{
    unsigned h = seed;
    for (const CVxChar unit : key)
        h = h * 31 + unit.unicode();
    return h;
}
