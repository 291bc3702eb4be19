#include "CVxString.h"

#include "CVxByteArray.h"
#include "CVxStringRef.h"
#include "VxTextCodec.h"
#include "VxTextSearch_p.h"
#include "VxUnitScan_p.h"

#include <algorithm>
#include <cstring>

using VxTextSearch::spanOf;
using VxUnitScan::foldUnit;

namespace {

int signOf(int value)
{
    return (value > 0) - (value < 0);
}

// The code-point fold of unit i of a text that starts at `text`: a low surrogate right after a high
// one stands for the pair's code point, which orders above every single unit.
int codePointFolded(const CVxChar* text, int i)
{
    const CVxChar unit = text[i];
    if (unit.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())
        return 0x10000 + ((text[i - 1].unicode() - 0xd800) << 10) + (unit.unicode() - 0xdc00);
    return foldUnit(unit.unicode());
}

int bytesBeforeZero(const char* bytes, int size)
{
    return int(strnlen(bytes, std::size_t(size)));
}

} // namespace

// Comparison

int CVxString::compare(const CVxString& other, Vx::CaseSensitivity cs) const
{
    return compare_helper(unicode(), size(), other.unicode(), other.size(), cs);
}

int CVxString::compare(CVxLatin1String other, Vx::CaseSensitivity cs) const
{
    return compare_helper(unicode(), size(), other, cs);
}

int CVxString::compare(const CVxStringRef& other, Vx::CaseSensitivity cs) const
{
    const VxTextSearch::Span slice = spanOf(other);
    return compare_helper(unicode(), size(), slice.units, slice.size, cs);
}

int CVxString::compare(const CVxString& s1, const CVxString& s2, Vx::CaseSensitivity cs)
{
    return s1.compare(s2, cs);
}

int CVxString::compare(const CVxString& s1, CVxLatin1String s2, Vx::CaseSensitivity cs)
{
    return s1.compare(s2, cs);
}

int CVxString::compare(CVxLatin1String s1, const CVxString& s2, Vx::CaseSensitivity cs)
{
    return -s2.compare(s1, cs);
}

int CVxString::compare(const CVxString& s1, const CVxStringRef& s2, Vx::CaseSensitivity cs)
{
    return s1.compare(s2, cs);
}

// Only the first unit-fold difference needs the code-point fold: before it both texts hold the same
// units, so their surrogates pair alike.
int CVxString::compare_helper(const CVxChar* a, int alen, const CVxChar* b, int blen, Vx::CaseSensitivity cs)
{
    if (cs == Vx::MatchCase && a == b && alen == blen)
        return 0;
    if (cs == Vx::IgnoreCase && a == b)
        return alen - blen;
    const int common = std::min(alen, blen);
    const int i = VxUnitScan::mismatch(a, b, common, cs);
    if (i < common)
        return cs == Vx::MatchCase ? a[i].unicode() - b[i].unicode() : codePointFolded(a, i) - codePointFolded(b, i);
    return cs == Vx::MatchCase ? alen - blen : signOf(alen - blen);
}

int CVxString::compare_helper(const CVxChar* a, int alen, const char* b, int blen, Vx::CaseSensitivity cs)
{
    if (!b)
        return alen;
    if (blen < 0)
        blen = int(std::strlen(b));
    // UTF-8 never gives more units than bytes.
    VxTextSearch::NeedleBuffer units(blen);
    unsigned short* first = reinterpret_cast<unsigned short*>(units.data());
    const unsigned short* last = VxUtf8ToUtf16(first, b, blen, nullptr);
    return compare_helper(a, alen, units.data(), int(last - first), cs);
}

int CVxString::compare_helper(const CVxChar* a, int alen, CVxLatin1String b, Vx::CaseSensitivity cs)
{
    if (b.isNull())
        return alen;
    const int common = std::min(alen, b.size());
    const int i = VxUnitScan::mismatchLatin1(a, b.data(), common, cs);
    if (i < common) {
        const CVxChar byte = b.data()[i];
        return VxUnitScan::valueOf(a[i], cs) - VxUnitScan::valueOf(byte, cs);
    }
    return cs == Vx::MatchCase ? alen - b.size() : signOf(alen - b.size());
}

// Operators with UTF-8 text

bool CVxString::operator==(const CVxByteArray& other) const
{
    const char* bytes = other.constData();
    return compare_helper(unicode(), size(), bytes, bytesBeforeZero(bytes, other.size()), Vx::MatchCase) == 0;
}

bool CVxString::operator!=(const CVxByteArray& other) const
{
    return !(*this == other);
}

bool CVxString::operator<(const CVxByteArray& other) const
{
    return compare_helper(unicode(), size(), other.constData(), other.size(), Vx::MatchCase) < 0;
}

bool CVxString::operator<=(const CVxByteArray& other) const
{
    return compare_helper(unicode(), size(), other.constData(), other.size(), Vx::MatchCase) <= 0;
}

bool CVxString::operator>(const CVxByteArray& other) const
{
    return compare_helper(unicode(), size(), other.constData(), other.size(), Vx::MatchCase) > 0;
}

bool CVxString::operator>=(const CVxByteArray& other) const
{
    return compare_helper(unicode(), size(), other.constData(), other.size(), Vx::MatchCase) >= 0;
}

bool CVxString::operator==(const char* other) const
{
    return compare_helper(unicode(), size(), other, -1, Vx::MatchCase) == 0;
}

bool CVxString::operator!=(const char* other) const
{
    return compare_helper(unicode(), size(), other, -1, Vx::MatchCase) != 0;
}

bool CVxString::operator<(const char* other) const
{
    return compare_helper(unicode(), size(), other, -1, Vx::MatchCase) < 0;
}

bool CVxString::operator<=(const char* other) const
{
    return compare_helper(unicode(), size(), other, -1, Vx::MatchCase) <= 0;
}

bool CVxString::operator>(const char* other) const
{
    return compare_helper(unicode(), size(), other, -1, Vx::MatchCase) > 0;
}

bool CVxString::operator>=(const char* other) const
{
    return compare_helper(unicode(), size(), other, -1, Vx::MatchCase) >= 0;
}

// Operators with Latin-1 text. A text of size 0 is never read: its pointer need not point at a byte.

namespace {

bool ordersAsEmpty(CVxLatin1String text)
{
    return text.size() == 0 || text.data()[0] == 0;
}

} // namespace

bool CVxString::operator==(CVxLatin1String other) const
{
    if (size() != other.size())
        return false;
    return VxUnitScan::mismatchLatin1(unicode(), other.data(), size(), Vx::MatchCase) == size();
}

bool CVxString::operator!=(CVxLatin1String other) const
{
    return !(*this == other);
}

bool CVxString::operator<(CVxLatin1String other) const
{
    if (ordersAsEmpty(other))
        return false;
    return compare_helper(unicode(), size(), other, Vx::MatchCase) < 0;
}

bool CVxString::operator<=(CVxLatin1String other) const
{
    return !(*this > other);
}

bool CVxString::operator>(CVxLatin1String other) const
{
    if (ordersAsEmpty(other))
        return !isEmpty();
    return compare_helper(unicode(), size(), other, Vx::MatchCase) > 0;
}

bool CVxString::operator>=(CVxLatin1String other) const
{
    return !(*this < other);
}

// Slices

namespace {

bool equalUnits(VxTextSearch::Span a, VxTextSearch::Span b)
{
    return a.size == b.size && VxUnitScan::mismatch(a.units, b.units, a.size, Vx::MatchCase) == a.size;
}

} // namespace

bool operator==(const CVxString& a, const CVxStringRef& b)
{
    return equalUnits(spanOf(a), spanOf(b));
}

bool operator==(const CVxStringRef& a, const CVxStringRef& b)
{
    return equalUnits(spanOf(a), spanOf(b));
}

bool operator==(CVxLatin1String a, const CVxStringRef& b)
{
    const VxTextSearch::Span slice = spanOf(b);
    return a.size() == slice.size
        && VxUnitScan::mismatchLatin1(slice.units, a.data(), slice.size, Vx::MatchCase) == slice.size;
}
