// Place markers: "%1" and its kin filled by arg().
#include "CVxString.h"

#include "CVxByteArray.h"
#include "CVxDebug.h"
#include "CVxMessageLogger.h"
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

Unit* copyUnits(const Unit* from, const Unit* to, Unit* out)
{
    std::memcpy(out, from, std::size_t(to - from) * sizeof(Unit));
    return out + (to - from);
}

// Writes `text` padded to its slot: fill before it for a positive width, after it for a negative one.
Unit* writeArgument(Unit* out, const CVxString& text, int pad, int fieldWidth, Unit fill)
{
    if (fieldWidth > 0)
        out = std::fill_n(out, pad, fill);
    const Unit* units = reinterpret_cast<const Unit*>(text.unicode());
    out = copyUnits(units, units + text.size(), out);
    if (fieldWidth < 0)
        out = std::fill_n(out, pad, fill);
    return out;
}

CVxString replaceLowestMarker(
    const CVxString& pattern, const SArgMarkers& markers, const CVxString& text, int fieldWidth, CVxChar fillChar)
{
    const std::int64_t slot = std::max<std::int64_t>(std::llabs(fieldWidth), text.size());
    const std::int64_t total = pattern.size() - markers.totalLength + markers.occurrences * slot;
    // INT_MAX units fit no block, so a result that large fails as an exhausted heap does.
    CVxString result(int(std::min<std::int64_t>(total, INT_MAX)), Vx::NoInit);
    const int pad = int(slot) - text.size();

    const Unit* begin = reinterpret_cast<const Unit*>(pattern.unicode());
    const Unit* end = begin + pattern.size();
    const Unit* copied = begin;
    Unit* out = reinterpret_cast<Unit*>(result.data());
    int remaining = markers.occurrences;
    forEachMarker(begin, end, [&](const Unit* marker, int length, int number) {
        if (number != markers.lowest)
            return true;
        out = copyUnits(copied, marker, out);
        out = writeArgument(out, text, pad, fieldWidth, fillChar.unicode());
        copied = marker + length;
        return --remaining > 0;
    });
    copyUnits(copied, end, out);
    return result;
}

// A negative number padded with '0' keeps its sign in front: -5 in a width of 4 is "-005".
CVxString zeroPaddedAfterSign(CVxString text, int fieldWidth, CVxChar fillChar)
{
    if (fillChar != CVxChar('0') || text.size() >= fieldWidth || text.isEmpty() || text.at(0) != CVxChar('-'))
        return text;
    CVxString padded(fieldWidth, CVxChar('0'));
    Unit* out = reinterpret_cast<Unit*>(padded.data());
    const Unit* digits = reinterpret_cast<const Unit*>(text.unicode()) + 1;
    copyUnits(digits, digits + text.size() - 1, out + fieldWidth - (text.size() - 1));
    out[0] = '-';
    return padded;
}

void warnArgumentMissing(const CVxString& pattern, const CVxString& argument)
{
    if (!VxLogLevelPasses(VxLogWarning))
        return;
    CVxMessageLogger().warning("CVxString::arg: Argument missing: %s, %s", pattern.toLocal8Bit().constData(),
        argument.toLocal8Bit().constData());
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

// The common path of every form: `text()` is only made when the template has a marker.
template <typename Argument, typename MakeText>
CVxString fillLowestMarker(
    const CVxString& pattern, const Argument& argument, int fieldWidth, CVxChar fillChar, MakeText text)
{
    const SArgMarkers markers = scanMarkers(pattern);
    if (markers.occurrences == 0) {
        warnArgumentMissing(pattern, argument);
        return pattern;
    }
    return replaceLowestMarker(pattern, markers, text(), fieldWidth, fillChar);
}

} // namespace

CVxString CVxString::arg(const CVxString& a, int fieldWidth, CVxChar fillChar) const
{
    return fillLowestMarker(*this, a, fieldWidth, fillChar, [&a]() -> const CVxString& { return a; });
}

CVxString CVxString::arg(CVxChar a, int fieldWidth, CVxChar fillChar) const
{
    return arg(CVxString(a), fieldWidth, fillChar);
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
    return fillLowestMarker(
        *this, a, fieldWidth, fillChar, [=] { return zeroPaddedAfterSign(number(a, base), fieldWidth, fillChar); });
}

CVxString CVxString::arg(unsigned long long a, int fieldWidth, int base, CVxChar fillChar) const
{
    return fillLowestMarker(*this, a, fieldWidth, fillChar, [=] { return number(a, base); });
}

CVxString CVxString::arg(double a, int fieldWidth, char format, int precision, CVxChar fillChar) const
{
    return fillLowestMarker(*this, a, fieldWidth, fillChar,
        [=] { return zeroPaddedAfterSign(number(a, format, precision), fieldWidth, fillChar); });
}
