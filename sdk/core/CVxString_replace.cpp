#include "CVxString.h"

#include "CVxString_p.h"

#include <algorithm>
#include <cstring>

using VxStringBlock::cappedSize;

namespace {

constexpr std::size_t kUnitSize = sizeof(unsigned short);

void copyUnits(unsigned short* to, const CVxChar* from, int n)
{
    std::memcpy(to, from, std::size_t(n) * kUnitSize);
}

void moveUnits(unsigned short* to, const unsigned short* from, int n)
{
    std::memmove(to, from, std::size_t(n) * kUnitSize);
}

} // namespace

// Replacing a range

CVxString& CVxString::replace(int pos, int n, const CVxChar* after, int alen)
{
    if (!after)
        return replace(pos, n, CVxString());
    if (unsigned(pos) > unsigned(d->size))
        return *this;
    // A negative count has no meaning; it replaces nothing, so `after` is inserted.
    n = std::clamp(n, 0, d->size - pos);
    alen = std::max(alen, 0);
    unsigned index = unsigned(pos);
    replace_helper(&index, 1, n, after, alen);
    return *this;
}

CVxString& CVxString::replace(int pos, int n, const CVxString& after)
{
    return replace(pos, n, after.unicode(), after.size());
}

CVxString& CVxString::replace(int pos, int n, CVxChar after)
{
    return replace(pos, n, &after, 1);
}

// Replacing at many places

void CVxString::replace_helper(unsigned* indexes, int count, int blen, const CVxChar* after, int alen)
{
    CVxString afterCopy;
    if (VxStringBlock::holdsUnit(d, after)) {
        // The units below are moved (and the block may be replaced) before `after` is read.
        afterCopy = CVxString(after, alen);
        after = afterCopy.unicode();
    }
    if (alen == blen) {
        detach();
        for (int k = 0; k < count; ++k)
            copyUnits(d->data() + indexes[k], after, alen);
        return;
    }
    if (alen < blen) {
        detach();
        unsigned short* units = d->data();
        int to = int(indexes[0]);
        for (int k = 0; k < count; ++k) {
            copyUnits(units + to, after, alen);
            to += alen;
            const int from = int(indexes[k]) + blen;
            const int next = k + 1 < count ? int(indexes[k + 1]) : d->size;
            moveUnits(units + to, units + from, next - from);
            to += next - from;
        }
        resize(to);
        return;
    }
    const int oldSize = d->size;
    const int growth = alen - blen;
    resize(cappedSize(oldSize + std::int64_t(count) * growth));
    unsigned short* units = d->data();
    int textEnd = oldSize;
    // From the last match back, so that every move goes to units already read.
    for (int k = count - 1; k >= 0; --k) {
        const int matchEnd = int(indexes[k]) + blen;
        moveUnits(units + matchEnd + (k + 1) * growth, units + matchEnd, textEnd - matchEnd);
        copyUnits(units + int(indexes[k]) + k * growth, after, alen);
        textEnd = int(indexes[k]);
    }
}
