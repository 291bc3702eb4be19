#include "VxNalUnitScanning_p.h"

#include <algorithm>

namespace {

bool startsPattern(const std::uint8_t* data, unsigned at)
{
    return data[at] == 0 && data[at + 1] == 0;
}

// Looks at every second byte for the zeros a pattern (start code or escape) must contain and stops
// in front of the first possible one: everything before the result is plain payload. A start code
// found here cuts *length to where it begins.
unsigned skipPlainBytes(const std::uint8_t* data, unsigned* length)
{
    unsigned i = 0;
    for (; i + 1 < *length; i += 2) {
        if (data[i] != 0)
            continue;
        if (i > 0 && data[i - 1] == 0)
            --i;
        if (i + 2 < *length && data[i + 1] == 0 && data[i + 2] <= 3) {
            if (data[i + 2] == 1 || data[i + 2] == 2)
                *length = i;
            break;
        }
    }
    return i;
}

} // namespace

int VxFindStartCode(const std::uint8_t* begin, const std::uint8_t* end)
{
    const int length = int(end - begin);
    for (int p = 0; p + 4 <= length; ++p) {
        if (begin[p] == 0 && begin[p + 1] == 0 && begin[p + 2] == 1)
            return p + 3;
    }
    return length;
}

int VxNalUnitSize(const std::uint8_t* data, unsigned length)
{
    unsigned s = skipPlainBytes(data, &length);
    while (s + 2 < length) {
        const std::uint8_t third = data[s + 2];
        if (third > 3) {
            s += 2;
        } else if (startsPattern(data, s) && third == 3) {
            s += 3;
        } else if (startsPattern(data, s) && third != 0) {
            return int(s);
        } else {
            ++s;
        }
    }
    return int(length);
}

void VxUnescapeNalUnit(const std::uint8_t* source, unsigned length, std::uint8_t* destination, unsigned* written)
{
    unsigned s = skipPlainBytes(source, &length);
    std::copy(source, source + s, destination);
    unsigned d = s;
    bool startCode = false;
    while (!startCode && s + 2 < length) {
        const std::uint8_t third = source[s + 2];
        if (third > 3) {
            std::copy(source + s, source + s + 3, destination + d);
            s += 3;
            d += 3;
        } else if (startsPattern(source, s) && third == 3) {
            destination[d] = 0;
            destination[d + 1] = 0;
            s += 3;
            d += 2;
        } else if (startsPattern(source, s) && third != 0) {
            startCode = true;
        } else {
            destination[d++] = source[s++];
        }
    }
    if (!startCode && s < length) {
        std::copy(source + s, source + length, destination + d);
        d += length - s;
    }
    if (written)
        *written = d;
}
