#include "CVxString.h"

#include "CVxStringMatcher.h"
#include "CVxString_p.h"
#include "VxTextCodec.h"
#include "VxTextSearch_p.h"
#include "VxUnitScan_p.h"

#include <algorithm>
#include <cstring>

using VxStringBlock::cappedSize;

namespace {

using VxStringBlock::kUnitSize;

// Matches are collected in batches this large, so that the text moves once per batch.
constexpr int kBatchSize = 1024;

// A text given as a null pointer, or with a negative size, is empty. Its units must still point
// somewhere for the copies that take none of them.
void emptyIfNull(const CVxChar*& units, int& size)
{
    size = units ? std::max(size, 0) : 0;
    if (!units)
        units = reinterpret_cast<const CVxChar*>(VxStringBlock::staticNull()->data());
}

// Latin-1 text widened to units, on the stack up to 256 of them.
const CVxChar* widenedNeedle(VxTextSearch::NeedleBuffer& buffer, CVxLatin1String text)
{
    buffer.resize(text.size());
    if (!text.isEmpty())
        VxLatin1ToUtf16(reinterpret_cast<unsigned short*>(buffer.data()), text.data(), text.size());
    return buffer.data();
}

// The units, or a copy of them held by `copy` when they lie in `block`, which is about to change.
const CVxChar* unitsOutside(const VxStringBlock::Data* block, const CVxChar* units, int n, CVxString& copy)
{
    if (!VxStringBlock::holdsUnit(block, units))
        return units;
    copy = CVxString(units, n);
    return copy.unicode();
}

// The first match of ch at or after `from`, or -1.
int findUnitIn(const CVxString& s, int from, CVxChar ch, Vx::CaseSensitivity cs)
{
    return from < s.size() ? VxUnitScan::findUnit(s.unicode(), from, s.size(), ch, cs) : -1;
}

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
    if (unsigned(pos) > unsigned(d->size))
        return *this;
    // A negative count has no meaning; it replaces nothing, so `after` is inserted.
    n = std::clamp(n, 0, d->size - pos);
    emptyIfNull(after, alen);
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

// Replacing text

CVxString& CVxString::replace(const CVxChar* before, int blen, const CVxChar* after, int alen, Vx::CaseSensitivity cs)
{
    emptyIfNull(before, blen);
    emptyIfNull(after, alen);
    if (d->size == 0 && blen > 0)
        return *this;
    if (d->size != 0 && cs == Vx::MatchCase && before == after && blen == alen)
        return *this;
    if (blen == 0 && alen == 0)
        return *this;

    CVxString beforeCopy;
    CVxString afterCopy;
    bool textsKept = false;
    CVxStringMatcher matcher(before, blen, cs);
    unsigned indexes[kBatchSize];
    int index = 0;
    for (;;) {
        int count = 0;
        for (int found; count < kBatchSize && (found = matcher.indexIn(unicode(), d->size, index)) >= 0;) {
            indexes[count++] = unsigned(found);
            index = found + std::max(blen, 1);
        }
        if (count == 0)
            return *this;
        const bool full = count == kBatchSize;
        if (full && !textsKept) {
            // Later batches are found in the rewritten text, which must not rewrite the texts too.
            textsKept = true;
            after = unitsOutside(d, after, alen, afterCopy);
            const CVxChar* keptBefore = unitsOutside(d, before, blen, beforeCopy);
            if (keptBefore != before)
                matcher = CVxStringMatcher(keptBefore, blen, cs);
        }
        replace_helper(indexes, count, blen, after, alen);
        if (!full)
            return *this;
        index += count * (alen - blen);
    }
}

CVxString& CVxString::replace(const CVxString& before, const CVxString& after, Vx::CaseSensitivity cs)
{
    return replace(before.unicode(), before.size(), after.unicode(), after.size(), cs);
}

CVxString& CVxString::replace(const CVxString& before, CVxLatin1String after, Vx::CaseSensitivity cs)
{
    VxTextSearch::NeedleBuffer afterUnits;
    return replace(before.unicode(), before.size(), widenedNeedle(afterUnits, after), after.size(), cs);
}

CVxString& CVxString::replace(CVxLatin1String before, const CVxString& after, Vx::CaseSensitivity cs)
{
    VxTextSearch::NeedleBuffer beforeUnits;
    return replace(widenedNeedle(beforeUnits, before), before.size(), after.unicode(), after.size(), cs);
}

CVxString& CVxString::replace(CVxLatin1String before, CVxLatin1String after, Vx::CaseSensitivity cs)
{
    VxTextSearch::NeedleBuffer beforeUnits;
    VxTextSearch::NeedleBuffer afterUnits;
    return replace(
        widenedNeedle(beforeUnits, before), before.size(), widenedNeedle(afterUnits, after), after.size(), cs);
}

CVxString& CVxString::replace(CVxChar before, CVxLatin1String after, Vx::CaseSensitivity cs)
{
    VxTextSearch::NeedleBuffer afterUnits;
    return replace(&before, 1, widenedNeedle(afterUnits, after), after.size(), cs);
}

// Replacing units

CVxString& CVxString::replace(CVxChar ch, const CVxString& after, Vx::CaseSensitivity cs)
{
    if (after.isEmpty())
        return remove(ch, cs);
    if (after.size() == 1)
        return replace(ch, after.at(0), cs);
    // Later batches must write the text `after` had at the call, even when it is this string.
    const CVxString text = after;
    unsigned indexes[kBatchSize];
    int index = 0;
    for (;;) {
        int count = 0;
        for (int found; count < kBatchSize && (found = findUnitIn(*this, index, ch, cs)) >= 0; index = found + 1)
            indexes[count++] = unsigned(found);
        if (count == 0)
            return *this;
        replace_helper(indexes, count, 1, text.unicode(), text.size());
        index += count * (text.size() - 1);
    }
}

CVxString& CVxString::replace(CVxChar before, CVxChar after, Vx::CaseSensitivity cs)
{
    int index = findUnitIn(*this, 0, before, cs);
    if (index < 0)
        return *this;
    detach();
    for (; index >= 0; index = findUnitIn(*this, index + 1, before, cs))
        d->data()[index] = after.unicode();
    return *this;
}

// Removing

CVxString& CVxString::remove(CVxChar ch, Vx::CaseSensitivity cs)
{
    int from = findUnitIn(*this, 0, ch, cs);
    if (from < 0)
        return *this;
    detach();
    unsigned short* units = d->data();
    // The kept runs between matches move down; the scan always reads ahead of the writes.
    int kept = from;
    while (from >= 0) {
        const int runStart = from + 1;
        from = findUnitIn(*this, runStart, ch, cs);
        const int runEnd = from >= 0 ? from : d->size;
        moveUnits(units + kept, units + runStart, runEnd - runStart);
        kept += runEnd - runStart;
    }
    resize(kept);
    return *this;
}

CVxString& CVxString::remove(const CVxString& s, Vx::CaseSensitivity cs)
{
    // Each search resumes where the last removal happened, so this is replacing s by nothing; the
    // replacement protects a needle taken from this very string.
    if (!s.isEmpty())
        replace(s.unicode(), s.size(), s.unicode(), 0, cs);
    return *this;
}

// Replacing at many places

void CVxString::replace_helper(unsigned* indexes, int count, int blen, const CVxChar* after, int alen)
{
    // The units below move (and the block may be replaced) before `after` is read.
    CVxString afterCopy;
    after = unitsOutside(d, after, alen, afterCopy);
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
