#pragma once

// Unit-level scans over UTF-16 text, 16 units per step in SSE2 vectors with a scalar tail. They
// take ranges that the caller has already checked and read nothing outside them. Internal.

#include "CVxChar.h"
#include "VxNamespace.h"

namespace VxUnitScan {

// The library's one case fold: A to Z become a to z, every other unit stays (no Unicode tables).
constexpr unsigned short foldUnit(unsigned short unit) noexcept
{
    return unit - 0x41u <= 25u ? static_cast<unsigned short>(unit + 0x20) : unit;
}
constexpr unsigned short valueOf(CVxChar ch, Vx::CaseSensitivity cs) noexcept
{
    return cs == Vx::IgnoreCase ? foldUnit(ch.unicode()) : ch.unicode();
}

// Value functions for the search templates: units as they are, or folded.
struct MatchCaseValue {
    static unsigned short of(unsigned short unit) noexcept { return unit; }
};
struct IgnoreCaseValue {
    static unsigned short of(unsigned short unit) noexcept { return foldUnit(unit); }
};

// First index in [from, size) whose unit matches ch, or -1.
int findUnit(const CVxChar* units, int from, int size, CVxChar ch, Vx::CaseSensitivity cs);
// Last index in [0, from] whose unit matches ch, or -1.
int findUnitBackward(const CVxChar* units, int from, CVxChar ch, Vx::CaseSensitivity cs);
int countUnit(const CVxChar* units, int size, CVxChar ch, Vx::CaseSensitivity cs);

// First index below n where the texts differ (under the unit fold with Vx::IgnoreCase), or n.
int mismatch(const CVxChar* a, const CVxChar* b, int n, Vx::CaseSensitivity cs);
// The same against Latin-1 bytes, each the unit of its value.
int mismatchLatin1(const CVxChar* units, const char* bytes, int n, Vx::CaseSensitivity cs);

} // namespace VxUnitScan
