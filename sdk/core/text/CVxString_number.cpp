// Numbers as text and text as numbers. The digits are CVxByteArray's: strings share its integer
// text (VxIntegerText_p.h), reach its floating-point formatting as Latin-1 text and its parsers
// (VxNumberParsing_p.h) as their Latin-1 bytes.
#include "CVxString.h"

#include "CVxByteArray.h"
#include "CVxStringRef.h"
#include "CVxString_p.h"
#include "VxIntegerText_p.h"
#include "VxNumberParsing_p.h"

#include <limits>
#include <type_traits>
#include <vector>

namespace {

// The value of a wider parse when it fits the narrower type; 0 with *ok false otherwise.
template <typename Narrow, typename Wide> Narrow narrowed(Wide value, bool parsed, bool* ok)
{
    bool fits = parsed && value <= Wide(std::numeric_limits<Narrow>::max());
    if constexpr (std::is_signed<Wide>::value)
        fits = fits && value >= Wide(std::numeric_limits<Narrow>::min());
    if (ok)
        *ok = fits;
    return fits ? Narrow(value) : Narrow(0);
}

// The digits are written on the stack and widened once: no byte array in between.
template <typename Integer> CVxString integerText(Integer n, int base)
{
    char text[kVxIntegerTextRoom];
    char* const end = text + sizeof text;
    const char* const start = VxIntegerText(end, n, base);
    return start ? CVxString::fromLatin1(start, int(end - start)) : CVxString();
}

// The parse of the units' Latin-1 bytes, terminated: a number's text is short, so its bytes are
// written on the stack and no byte array is made; only a longer text takes the heap.
template <typename Parse> auto parsedLatin1(const CVxChar* units, int size, Parse parse)
{
    char onStack[64];
    std::vector<char> onHeap;
    char* bytes = onStack;
    if (size >= int(sizeof onStack)) {
        onHeap.resize(std::size_t(size) + 1);
        bytes = onHeap.data();
    }
    VxStringBlock::narrowToLatin1(bytes, reinterpret_cast<const unsigned short*>(units), size);
    bytes[size] = '\0';
    return parse(bytes);
}

long long latin1LongLong(const CVxChar* units, int size, bool* ok, int base)
{
    return parsedLatin1(units, size, [&](const char* text) { return VxParseLongLong(text, ok, base); });
}

unsigned long long latin1ULongLong(const CVxChar* units, int size, bool* ok, int base)
{
    return parsedLatin1(units, size, [&](const char* text) { return VxParseULongLong(text, ok, base); });
}

double latin1Double(const CVxChar* units, int size, bool* ok)
{
    return parsedLatin1(units, size, [&](const char* text) { return VxParseDouble(text, ok); });
}

float latin1Float(const CVxChar* units, int size, bool* ok)
{
    return parsedLatin1(units, size, [&](const char* text) { return VxParseFloat(text, ok); });
}

} // namespace

// Formatting

CVxString CVxString::number(int n, int base)
{
    return number(static_cast<long long>(n), base);
}

CVxString CVxString::number(unsigned int n, int base)
{
    return number(static_cast<unsigned long long>(n), base);
}

CVxString CVxString::number(long long n, int base)
{
    return integerText(n, base);
}

CVxString CVxString::number(unsigned long long n, int base)
{
    return integerText(n, base);
}

CVxString CVxString::number(double x, char format, int precision)
{
    return fromLatin1(CVxByteArray::number(x, format, precision));
}

CVxString& CVxString::setNum(short n, int base)
{
    return *this = number(static_cast<long long>(n), base);
}

CVxString& CVxString::setNum(unsigned short n, int base)
{
    return *this = number(static_cast<unsigned long long>(n), base);
}

CVxString& CVxString::setNum(int n, int base)
{
    return *this = number(static_cast<long long>(n), base);
}

CVxString& CVxString::setNum(unsigned int n, int base)
{
    return *this = number(static_cast<unsigned long long>(n), base);
}

CVxString& CVxString::setNum(long long n, int base)
{
    return *this = number(n, base);
}

CVxString& CVxString::setNum(unsigned long long n, int base)
{
    return *this = number(n, base);
}

CVxString& CVxString::setNum(float x, char format, int precision)
{
    return *this = number(static_cast<double>(x), format, precision);
}

CVxString& CVxString::setNum(double x, char format, int precision)
{
    return *this = number(x, format, precision);
}

// Parsing

long long CVxString::toIntegral_helper(const CVxChar* units, int size, bool* ok, int base)
{
    return latin1LongLong(units, size, ok, base);
}

unsigned long long CVxString::toIntegral_helper(const CVxChar* units, unsigned size, bool* ok, int base)
{
    return latin1ULongLong(units, int(size), ok, base);
}

long long CVxString::toLongLong(bool* ok, int base) const
{
    return toIntegral_helper(unicode(), size(), ok, base);
}

unsigned long long CVxString::toULongLong(bool* ok, int base) const
{
    return toIntegral_helper(unicode(), unsigned(size()), ok, base);
}

int CVxString::toInt(bool* ok, int base) const
{
    bool parsed = false;
    const long long value = toLongLong(&parsed, base);
    return narrowed<int>(value, parsed, ok);
}

long CVxString::toLong(bool* ok, int base) const
{
    return toInt(ok, base);
}

short CVxString::toShort(bool* ok, int base) const
{
    bool parsed = false;
    const long long value = toLongLong(&parsed, base);
    return narrowed<short>(value, parsed, ok);
}

unsigned int CVxString::toUInt(bool* ok, int base) const
{
    bool parsed = false;
    const unsigned long long value = toULongLong(&parsed, base);
    return narrowed<unsigned int>(value, parsed, ok);
}

unsigned long CVxString::toULong(bool* ok, int base) const
{
    return toUInt(ok, base);
}

unsigned short CVxString::toUShort(bool* ok, int base) const
{
    bool parsed = false;
    const unsigned long long value = toULongLong(&parsed, base);
    return narrowed<unsigned short>(value, parsed, ok);
}

double CVxString::toDouble(bool* ok) const
{
    return latin1Double(unicode(), size(), ok);
}

float CVxString::toFloat(bool* ok) const
{
    return latin1Float(unicode(), size(), ok);
}

// Slices parse as the strings they would make.

int CVxStringRef::toInt(bool* ok, int base) const
{
    bool parsed = false;
    const long long value = latin1LongLong(unicode(), size(), &parsed, base);
    return narrowed<int>(value, parsed, ok);
}

unsigned int CVxStringRef::toUInt(bool* ok, int base) const
{
    bool parsed = false;
    const unsigned long long value = latin1ULongLong(unicode(), size(), &parsed, base);
    return narrowed<unsigned int>(value, parsed, ok);
}

long long CVxStringRef::toLongLong(bool* ok, int base) const
{
    return latin1LongLong(unicode(), size(), ok, base);
}

double CVxStringRef::toDouble(bool* ok) const
{
    return latin1Double(unicode(), size(), ok);
}

float CVxStringRef::toFloat(bool* ok) const
{
    return latin1Float(unicode(), size(), ok);
}
