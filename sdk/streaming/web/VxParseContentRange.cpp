#include "VxParseContentRange_p.h"

#include <limits>

namespace {

// Decimal digits only, within int64; false for an empty or overlong number.
bool readNumber(const CVxByteArray& text, std::int64_t* out)
{
    if (text.isEmpty())
        return false;
    std::int64_t value = 0;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c < '0' || c > '9')
            return false;
        if (value > (std::numeric_limits<std::int64_t>::max() - (c - '0')) / 10)
            return false;
        value = value * 10 + (c - '0');
    }
    *out = value;
    return true;
}

} // namespace

bool VxParseContentRange(const CVxByteArray& value, SVxContentRange* out)
{
    const CVxByteArray text = value.trimmed();
    if (!text.startsWith("bytes "))
        return false;
    const CVxByteArray byteRange = text.mid(6);
    const int slash = byteRange.indexOf('/');
    const int dash = byteRange.indexOf('-');
    if (slash < 0 || dash < 0 || dash > slash)
        return false;
    SVxContentRange range;
    if (!readNumber(byteRange.left(dash), &range.first)
        || !readNumber(byteRange.mid(dash + 1, slash - dash - 1), &range.last))
        return false;
    const CVxByteArray total = byteRange.mid(slash + 1);
    if (total != "*" && !readNumber(total, &range.total))
        return false;
    if (range.last < range.first || (range.total >= 0 && range.last >= range.total))
        return false;
    *out = range;
    return true;
}
