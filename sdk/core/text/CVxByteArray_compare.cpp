// Ordering, equality and hashing of CVxByteArray.
#include "CVxByteArray.h"

#include <algorithm>
#include <cstring>

int compare(const CVxByteArray& a, const CVxByteArray& b)
{
    const int common = std::min(a.size(), b.size());
    if (const int order = std::memcmp(a.constData(), b.constData(), size_t(common)))
        return order;
    // On a common prefix the shorter array sorts first: "ab" against "abc" gives 2 - 3 = -1.
    return a.size() - b.size();
}

int compare(const CVxByteArray& a, const char* s)
{
    // A null text compares like an empty one.
    if (!s)
        return a.isEmpty() ? 0 : 1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(a.constData());
    const auto* text = reinterpret_cast<const unsigned char*>(s);
    for (int i = 0; i < a.size(); ++i) {
        // The text ended first, so the array is greater, even if its own byte here is 0; reading
        // on would pass the text's terminator.
        if (text[i] == 0)
            return 1;
        if (bytes[i] != text[i])
            return int(bytes[i]) - int(text[i]);
    }
    return text[a.size()] != 0 ? -1 : 0;
}

bool operator==(const CVxByteArray& a, const CVxByteArray& b)
{
    // One shared block means the same bytes, so the comparison can be skipped.
    if (a.isSharedWith(b))
        return true;
    return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

bool operator==(const CVxByteArray& a, const char* s)
{
    if (!s)
        return a.isEmpty();
    return compare(a, s) == 0;
}

unsigned VxHash(const CVxByteArray& ba, unsigned seed)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(ba.constData());
    unsigned h = seed;
    // Unsigned arithmetic wraps on long input. With seed 0, "ab" gives 97 * 31 + 98 = 3105.
    for (int i = 0; i < ba.size(); ++i)
        h = h * 31 + bytes[i];
    return h;
}
