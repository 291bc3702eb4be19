#include "CVxStringMatcher.h"

#include "VxUnitScan_p.h"

#include <algorithm>
#include <cstring>

CVxStringMatcher::CVxStringMatcher(const CVxChar* needle, int size, Vx::CaseSensitivity cs)
    : m_needle(reinterpret_cast<const unsigned short*>(needle))
    , m_size(std::max(size, 0))
    , m_cs(cs)
{
    // Each entry is the distance from the needle's end of the last unit with those low bits among
    // the last 255; a unit that is not there allows a skip of the whole (capped) length.
    const int tableLength = std::min(m_size, 255);
    std::memset(m_skip, tableLength, sizeof m_skip);
    for (int i = m_size - tableLength; i < m_size; ++i)
        m_skip[VxUnitScan::valueOf(CVxChar(m_needle[i]), cs) & 0xff] = static_cast<unsigned char>(m_size - 1 - i);
}

int CVxStringMatcher::indexIn(const CVxChar* haystack, int size, int from) const
{
    from = std::max(from, 0);
    if (m_size == 0)
        return from <= size ? from : -1;
    if (from > size - m_size)
        return -1;
    const unsigned short* units = reinterpret_cast<const unsigned short*>(haystack);
    if (m_cs == Vx::IgnoreCase)
        return scan<VxUnitScan::IgnoreCaseValue>(units, size, from);
    return scan<VxUnitScan::MatchCaseValue>(units, size, from);
}

// The cursor sits on the haystack unit under the needle's last unit. Each step waits for two loads
// (the unit, then its table entry), so the loop keeps them cheap: the table through a pointer of its
// own (a load with base, index and displacement costs a cycle more), and the end test against
// `end - skip` (safe: no skip exceeds the needle, which fits the haystack), which leaves the cursor
// a plain add.
template <typename CaseRule> int CVxStringMatcher::scan(const unsigned short* haystack, int size, int from) const
{
    const unsigned char* const skipTable = m_skip;
    const unsigned short* const needleEnd = m_needle + m_size;
    const unsigned short* const end = haystack + size;
    for (const unsigned short* cursor = haystack + from + m_size - 1;;) {
        std::ptrdiff_t skip = skipTable[CaseRule::of(*cursor) & 0xff];
        if (skip == 0) {
            const int matched = matchedBackwards<CaseRule>(cursor + 1, needleEnd);
            if (matched == m_size)
                return int(cursor + 1 - m_size - haystack);
            // A mismatching unit that is nowhere in the needle lets the needle move past it.
            skip = skipTable[CaseRule::of(cursor[-matched]) & 0xff] == m_size ? m_size - matched : 1;
        }
        if (cursor >= end - skip)
            return -1;
        cursor += skip;
    }
}

// How many units before `haystackEnd` equal those before `needleEnd`, up to the needle's size.
template <typename CaseRule>
int CVxStringMatcher::matchedBackwards(const unsigned short* haystackEnd, const unsigned short* needleEnd) const
{
    int matched = 0;
    while (matched < m_size && CaseRule::of(haystackEnd[-1 - matched]) == CaseRule::of(needleEnd[-1 - matched]))
        ++matched;
    return matched;
}
