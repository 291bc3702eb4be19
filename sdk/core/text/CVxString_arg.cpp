// Place markers: "%1" and its kin filled by arg().
#include "CVxString.h"

#include "CVxByteArray.h"
#include "CVxDebug.h"
#include "CVxMessageLogger.h"
#include "VxTextCodec.h"
#include "VxUnitScan_p.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace {

using Unit = unsigned short;

constexpr Unit kPercent = '%';

// What the scan of a template found: the lowest marker number, how often it occurs and the units
// those occurrences take.
struct SArgMarkers {
    int lowest = INT_MAX;
    int occurrences = 0;
    int totalLength = 0;
};

bool isAsciiDigit(Unit unit)
{
    return unsigned(unit) - '0' <= 9u;
}

const Unit* findPercent(const Unit* p, const Unit* end)
{
    const int found
        = VxUnitScan::findUnit(reinterpret_cast<const CVxChar*>(p), 0, int(end - p), CVxChar(kPercent), Vx::MatchCase);
    return found < 0 ? end : p + found;
}

// Length (2 or 3) of the marker that starts at the '%' at p, with its number; 0 when the '%' is
// plain text. Two digits at most, so "%123" is marker 12 followed by the text "3".
int markerAt(const Unit* p, const Unit* end, int* number)
{
    if (end - p < 2 || !isAsciiDigit(p[1]))
        return 0;
    *number = p[1] - '0';
    if (end - p < 3 || !isAsciiDigit(p[2]))
        return 2;
    *number = *number * 10 + (p[2] - '0');
    return 3;
}

// Calls visit(position, length, number) for each marker in order until it returns false. A '%'
// that starts no marker is text, and the walk goes on right after it: in "%%1" the second '%'
// starts marker 1.
template <typename Visit> void forEachMarker(const Unit* p, const Unit* end, Visit visit)
{
    while ((p = findPercent(p, end)) != end) {
        int number = 0;
        const int length = markerAt(p, end, &number);
        if (length == 0) {
            ++p;
            continue;
        }
        if (!visit(p, length, number))
            return;
        p += length;
    }
}

SArgMarkers scanMarkers(const CVxString& pattern)
{
    SArgMarkers markers;
    const Unit* begin = reinterpret_cast<const Unit*>(pattern.unicode());
    forEachMarker(begin, begin + pattern.size(), [&markers](const Unit*, int length, int number) {
        if (number < markers.lowest)
            markers = SArgMarkers { number, 0, 0 };
        if (number == markers.lowest) {
            ++markers.occurrences;
            markers.totalLength += length;
        }
        return true;
    });
    return markers;
}

// What fills the markers: the units of a string, or the Latin-1 digits of a formatted number, which
// are widened straight into the result. With signFirst the fill goes between a leading '-' and the
// digits.
template <typename Char> struct SArgText {
    const Char* begin;
    int size;
    bool signFirst;
};

Unit* copyText(const Unit* from, const Unit* to, Unit* out)
{
    std::memcpy(out, from, std::size_t(to - from) * sizeof(Unit));
    return out + (to - from);
}

Unit* copyText(const char* from, const char* to, Unit* out)
{
    VxLatin1ToUtf16(out, from, int(to - from));
    return out + (to - from);
}

// Writes the text padded to its slot: fill before it for a positive width, after it for a negative
// one.
template <typename Char> Unit* writeArgument(Unit* out, const SArgText<Char>& text, int pad, int fieldWidth, Unit fill)
{
    const Char* from = text.begin;
    if (text.signFirst)
        *out++ = Unit(*from++);
    if (fieldWidth > 0)
        out = std::fill_n(out, pad, fill);
    out = copyText(from, text.begin + text.size, out);
    if (fieldWidth < 0)
        out = std::fill_n(out, pad, fill);
    return out;
}

template <typename Char>
CVxString replaceLowestMarker(
    const CVxString& pattern, const SArgMarkers& markers, const SArgText<Char>& text, int fieldWidth, CVxChar fillChar)
{
    const std::int64_t slot = std::max<std::int64_t>(std::llabs(fieldWidth), text.size);
    const std::int64_t total = pattern.size() - markers.totalLength + markers.occurrences * slot;
    // INT_MAX units fit no block, so a result that large fails as an exhausted heap does.
    CVxString result(int(std::min<std::int64_t>(total, INT_MAX)), Vx::NoInit);
    const int pad = int(slot) - text.size;

    const Unit* begin = reinterpret_cast<const Unit*>(pattern.unicode());
    const Unit* end = begin + pattern.size();
    const Unit* copied = begin;
    Unit* out = reinterpret_cast<Unit*>(result.data());
    int remaining = markers.occurrences;
    forEachMarker(begin, end, [&](const Unit* marker, int length, int number) {
        if (number != markers.lowest)
            return true;
        out = copyText(copied, marker, out);
        out = writeArgument(out, text, pad, fieldWidth, fillChar.unicode());
        copied = marker + length;
        return --remaining > 0;
    });
    copyText(copied, end, out);
    return result;
}

SArgText<Unit> textOf(const CVxString& string)
{
    return { reinterpret_cast<const Unit*>(string.unicode()), string.size(), false };
}

// A negative number padded with '0' keeps its sign in front: -5 in a width of 4 is "-005". The rule
// is for signed numbers only.
SArgText<char> textOf(const CVxByteArray& digits, bool isSigned, int fieldWidth, CVxChar fillChar)
{
    const bool signFirst = isSigned && fillChar == CVxChar('0') && fieldWidth > digits.size() && !digits.isEmpty()
        && digits.at(0) == '-';
    return { digits.constData(), digits.size(), signFirst };
}

void warnArgumentMissing(const CVxString& pattern, const CVxString& argument)
{
    if (!VxLogLevelPasses(VxLogWarning))
        return;
    CVxMessageLogger().warning("CVxString::arg: Argument missing: %s, %s", pattern.toLocal8Bit().constData(),
        argument.toLocal8Bit().constData());
}

void warnArgumentMissing(const CVxString& pattern, CVxChar argument)
{
    warnArgumentMissing(pattern, CVxString(argument));
}

void warnArgumentMissing(const CVxString& pattern, double argument)
{
    if (!VxLogLevelPasses(VxLogWarning))
        return;
    CVxMessageLogger().warning("CVxString::arg: Argument missing: %s, %g", pattern.toLocal8Bit().constData(), argument);
}

template <typename Integer> void warnArgumentMissing(const CVxString& pattern, Integer argument)
{
    static_assert(std::is_integral<Integer>::value, "the other forms have overloads of their own");
    CVxMessageLogger().warning() << "CVxString::arg: Argument missing:" << pattern << ',' << argument;
}

// The common path of every form: `replace(markers)` runs only when the template has a marker.
template <typename Argument, typename Replace>
CVxString withLowestMarker(const CVxString& pattern, const Argument& argument, Replace replace)
{
    const SArgMarkers markers = scanMarkers(pattern);
    if (markers.occurrences == 0) {
        warnArgumentMissing(pattern, argument);
        return pattern;
    }
    return replace(markers);
}

// The digits are those of number(), taken from the byte array before they would become a string of
// their own; the zero rule applies to the signed forms (doubles among them).
template <typename Number, typename Format>
CVxString withNumber(const CVxString& pattern, Number argument, int fieldWidth, CVxChar fillChar, Format format)
{
    return withLowestMarker(pattern, argument, [&](const SArgMarkers& markers) {
        const CVxByteArray digits = format();
        const SArgText<char> text = textOf(digits, std::is_signed<Number>::value, fieldWidth, fillChar);
        return replaceLowestMarker(pattern, markers, text, fieldWidth, fillChar);
    });
}

} // namespace

CVxString CVxString::arg(const CVxString& a, int fieldWidth, CVxChar fillChar) const
{
    return withLowestMarker(*this, a, [&](const SArgMarkers& markers) {
        return replaceLowestMarker(*this, markers, textOf(a), fieldWidth, fillChar);
    });
}

CVxString CVxString::arg(CVxChar a, int fieldWidth, CVxChar fillChar) const
{
    const Unit unit = a.unicode();
    return withLowestMarker(*this, a, [&](const SArgMarkers& markers) {
        return replaceLowestMarker(*this, markers, SArgText<Unit> { &unit, 1, false }, fieldWidth, fillChar);
    });
}

CVxString CVxString::arg(char a, int fieldWidth, CVxChar fillChar) const
{
    return arg(CVxChar(a), fieldWidth, fillChar);
}

CVxString CVxString::arg(short a, int fieldWidth, int base, CVxChar fillChar) const
{
    return arg(static_cast<long long>(a), fieldWidth, base, fillChar);
}

CVxString CVxString::arg(unsigned short a, int fieldWidth, int base, CVxChar fillChar) const
{
    return arg(static_cast<unsigned long long>(a), fieldWidth, base, fillChar);
}

CVxString CVxString::arg(int a, int fieldWidth, int base, CVxChar fillChar) const
{
    return arg(static_cast<long long>(a), fieldWidth, base, fillChar);
}

CVxString CVxString::arg(unsigned int a, int fieldWidth, int base, CVxChar fillChar) const
{
    return arg(static_cast<unsigned long long>(a), fieldWidth, base, fillChar);
}

CVxString CVxString::arg(long long a, int fieldWidth, int base, CVxChar fillChar) const
{
    return withNumber(*this, a, fieldWidth, fillChar, [&] { return CVxByteArray::number(a, base); });
}

CVxString CVxString::arg(unsigned long long a, int fieldWidth, int base, CVxChar fillChar) const
{
    return withNumber(*this, a, fieldWidth, fillChar, [&] { return CVxByteArray::number(a, base); });
}

CVxString CVxString::arg(double a, int fieldWidth, char format, int precision, CVxChar fillChar) const
{
    return withNumber(*this, a, fieldWidth, fillChar, [&] { return CVxByteArray::number(a, format, precision); });
}
