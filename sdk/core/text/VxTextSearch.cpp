#include "VxTextSearch_p.h"

#include "CVxString.h"
#include "CVxStringMatcher.h"
#include "CVxStringRef.h"
#include "CVxString_p.h"
#include "VxTextCodec.h"
#include "VxUnitScan_p.h"

#include <algorithm>
#include <cstdint>

namespace VxTextSearch {
namespace {

// Under Vx::IgnoreCase the searches hash, skip and compare unit-folded values. A match is judged
// within the window, where the needle's first unit has no partner before it; folding a low surrogate
// with the haystack unit before the window instead would miss a needle that starts with the second
// half of a pair, which the one-unit search and Vx::MatchCase both find.

// Boyer-Moore pays for its table only on long haystacks with needles of some length; below that a
// rolling hash does better.
bool isLongSearch(int haystackSize, int needleSize)
{
    return haystackSize > 500 && needleSize > 5;
}

// Hash of a window of `width` units: h = 2h + value, wrapping at 32 bits. Rolling the window takes
// out the leaving unit's share, which has already shifted out when the window is wider than 32.
template <typename CaseRule> class RollingHash {
public:
    explicit RollingHash(int width)
        : m_width(width)
    {
    }

    void add(CVxChar unit) { m_hash = (m_hash << 1) + CaseRule::of(unit.unicode()); }
    void roll(CVxChar leaving, CVxChar entering)
    {
        if (m_width <= 32)
            m_hash -= unsigned(CaseRule::of(leaving.unicode())) << (m_width - 1);
        add(entering);
    }
    unsigned value() const { return m_hash; }

private:
    int m_width;
    unsigned m_hash = 0;
};

// Moves a window of the needle's width from `from` to `stop` by `step` (+1 or -1); hashes run in the
// direction of travel, so the unit that leaves is always the one added first.
template <typename CaseRule>
int hashScan(const CVxChar* haystack, int from, int stop, int step, Span needle, Vx::CaseSensitivity cs)
{
    const int n = needle.size;
    const int firstAdded = step > 0 ? 0 : n - 1;
    RollingHash<CaseRule> needleHash(n);
    RollingHash<CaseRule> windowHash(n);
    for (int k = 0, i = firstAdded; k < n; ++k, i += step) {
        needleHash.add(needle.units[i]);
        windowHash.add(haystack[from + i]);
    }
    for (int pos = from;; pos += step) {
        if (windowHash.value() == needleHash.value() && VxUnitScan::mismatch(haystack + pos, needle.units, n, cs) == n)
            return pos;
        if (pos == stop)
            return -1;
        windowHash.roll(haystack[pos + firstAdded], haystack[pos + firstAdded + step * n]);
    }
}

int hashScan(const CVxChar* haystack, int from, int stop, int step, Span needle, Vx::CaseSensitivity cs)
{
    if (cs == Vx::IgnoreCase)
        return hashScan<VxUnitScan::IgnoreCaseValue>(haystack, from, stop, step, needle, cs);
    return hashScan<VxUnitScan::MatchCaseValue>(haystack, from, stop, step, needle, cs);
}

template <typename Find> int countFinds(Find find)
{
    int count = 0;
    for (int pos = find(0); pos >= 0; pos = find(pos + 1))
        ++count;
    return count;
}

const CVxChar* edgeOf(Span text, int n, Edge edge)
{
    return text.units + (edge == Edge::End ? text.size - n : 0);
}

Span widened(NeedleBuffer& buffer, CVxLatin1String text)
{
    buffer.resize(text.size());
    VxLatin1ToUtf16(reinterpret_cast<unsigned short*>(buffer.data()), text.data(), text.size());
    return { buffer.data(), text.size(), text.isNull() };
}

} // namespace

Span spanOf(const CVxString& string)
{
    return { string.unicode(), string.size(), string.isNull() };
}

Span spanOf(const CVxStringRef& slice)
{
    if (slice.isNull())
        return { reinterpret_cast<const CVxChar*>(VxStringBlock::staticNull()->data()), 0, true };
    const CVxString& string = *slice.string();
    const int position = std::clamp(slice.position(), 0, string.size());
    return { string.unicode() + position, std::clamp(slice.size(), 0, string.size() - position), false };
}

int indexOfUnit(Span haystack, int from, CVxChar ch, Vx::CaseSensitivity cs)
{
    if (from < 0)
        from = std::max(from + haystack.size, 0);
    if (from >= haystack.size)
        return -1;
    return VxUnitScan::findUnit(haystack.units, from, haystack.size, ch, cs);
}

int lastIndexOfUnit(Span haystack, int from, CVxChar ch, Vx::CaseSensitivity cs)
{
    if (from < 0)
        from += haystack.size;
    if (from < 0 || from >= haystack.size)
        return -1;
    return VxUnitScan::findUnitBackward(haystack.units, from, ch, cs);
}

int indexOf(Span haystack, int from, Span needle, Vx::CaseSensitivity cs)
{
    if (from < 0)
        from += haystack.size;
    // A from that is still negative fails: the window would start before the first unit.
    if (from < 0 || std::int64_t(from) + needle.size > haystack.size)
        return -1;
    if (needle.size == 0)
        return from;
    if (needle.size == 1)
        return VxUnitScan::findUnit(haystack.units, from, haystack.size, needle.units[0], cs);
    if (isLongSearch(haystack.size, needle.size))
        return CVxStringMatcher(needle.units, needle.size, cs).indexIn(haystack.units, haystack.size, from);
    return hashScan(haystack.units, from, haystack.size - needle.size, 1, needle, cs);
}

int lastIndexOf(Span haystack, int from, Span needle, Vx::CaseSensitivity cs)
{
    if (needle.size == 1)
        return lastIndexOfUnit(haystack, from, needle.units[0], cs);
    if (from < 0)
        from += haystack.size;
    if (from == haystack.size && needle.size == 0)
        return from;
    if (from < 0 || from >= haystack.size || haystack.size < needle.size)
        return -1;
    from = std::min(from, haystack.size - needle.size);
    if (needle.size == 0)
        return from;
    return hashScan(haystack.units, from, 0, -1, needle, cs);
}

int indexOfLatin1(Span haystack, int from, CVxLatin1String needle, Vx::CaseSensitivity cs)
{
    if (haystack.size < needle.size())
        return -1;
    NeedleBuffer buffer;
    return indexOf(haystack, from, widened(buffer, needle), cs);
}

int lastIndexOfLatin1(Span haystack, int from, CVxLatin1String needle, Vx::CaseSensitivity cs)
{
    NeedleBuffer buffer;
    return lastIndexOf(haystack, from, widened(buffer, needle), cs);
}

int count(Span haystack, Span needle, Vx::CaseSensitivity cs)
{
    if (needle.size == 1)
        return VxUnitScan::countUnit(haystack.units, haystack.size, needle.units[0], cs);
    if (!isLongSearch(haystack.size, needle.size))
        return countFinds([&](int from) { return indexOf(haystack, from, needle, cs); });
    const CVxStringMatcher matcher(needle.units, needle.size, cs);
    return countFinds([&](int from) { return matcher.indexIn(haystack.units, haystack.size, from); });
}

bool hasAtEdge(Span text, Span needle, Edge edge, Vx::CaseSensitivity cs)
{
    if (text.isNull)
        return needle.isNull;
    if (text.size < needle.size)
        return false;
    const CVxChar* units = edgeOf(text, needle.size, edge);
    return units == needle.units || VxUnitScan::mismatch(units, needle.units, needle.size, cs) == needle.size;
}

bool hasUnitAtEdge(Span text, CVxChar ch, Edge edge, Vx::CaseSensitivity cs)
{
    if (text.size == 0)
        return false;
    return VxUnitScan::valueOf(*edgeOf(text, 1, edge), cs) == VxUnitScan::valueOf(ch, cs);
}

bool hasLatin1AtEdge(Span text, CVxLatin1String needle, Edge edge, Vx::CaseSensitivity cs)
{
    if (text.isNull)
        return needle.isNull();
    // A needle of size 0 is never read: its pointer need not point at a byte.
    if (text.size == 0)
        return needle.size() == 0 || needle.data()[0] == 0;
    if (text.size < needle.size())
        return false;
    return VxUnitScan::mismatchLatin1(edgeOf(text, needle.size(), edge), needle.data(), needle.size(), cs)
        == needle.size();
}

} // namespace VxTextSearch
