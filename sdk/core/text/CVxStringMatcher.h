#pragma once

#include "CVxChar.h"
#include "VxNamespace.h"

// Boyer-Moore search for one needle in UTF-16 text, for long searches and for callers that look for
// the same needle many times (count, replace). The skip table has 256 entries indexed by the low 8
// bits of a unit, folded under Vx::IgnoreCase. The matcher points at the needle's units, which must
// stay alive and unchanged while it is used; it holds no other state and is used by one thread.
class CVxStringMatcher {
public:
    CVxStringMatcher(const CVxChar* needle, int size, Vx::CaseSensitivity cs);

    // The first index >= from (a negative from counts as 0) where the needle occurs, or -1. An empty
    // needle occurs at every index from 0 to size.
    int indexIn(const CVxChar* haystack, int size, int from) const;

private:
    template <typename CaseRule> int scan(const unsigned short* haystack, int size, int from) const;
    template <typename CaseRule>
    int matchedBackwards(const unsigned short* haystackEnd, const unsigned short* needleEnd) const;

    const unsigned short* m_needle;
    int m_size;
    Vx::CaseSensitivity m_cs;
    unsigned char m_skip[256];
};
