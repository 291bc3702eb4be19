#include "VxJsonLayout_p.h"

#include <algorithm>

namespace VxJson {

// At least one of the keys is UTF-16.
int compareUnitKeys(const SUnits& a, const SUnits& b)
{
    const int common = std::min(a.length, b.length);
    for (int i = 0; i < common; ++i) {
        const unsigned ua = a.unit(i);
        const unsigned ub = b.unit(i);
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    return a.length - b.length;
}

std::uint32_t dataStorage(const char* base, std::uint32_t word)
{
    const char* data = base + wordPayload(word);
    switch (wordType(word)) {
    case TypeDouble:
        return wordInline(word) ? 0u : 8u;
    case TypeString: {
        const SUnits text = storedString(data, wordInline(word));
        return stringStorage(text.length, text.latin1);
    }
    case TypeArray:
    case TypeObject:
        return baseSize(data);
    default:
        return 0u;
    }
}

} // namespace VxJson
