// Numbers as text and text as numbers. The digits are CVxByteArray's: strings share its integer
// text (VxIntegerText_p.h), reach its floating-point formatting as Latin-1 text and its parsers as
// their Latin-1 bytes.
#include "CVxString.h"

#include "CVxByteArray.h"
#include "CVxStringRef.h"
#include "VxIntegerText_p.h"

#include <limits>
#include <type_traits>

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
    return toLatin1_helper(units, size).toLongLong(ok, base);
}

unsigned long long CVxString::toIntegral_helper(const CVxChar* units, unsigned size, bool* ok, int base)
{
    return toLatin1_helper(units, int(size)).toULongLong(ok, base);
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
    return toLatin1().toDouble(ok);
}

float CVxString::toFloat(bool* ok) const
{
    return toLatin1().toFloat(ok);
}

// Slices parse as the strings they would make.

int CVxStringRef::toInt(bool* ok, int base) const
{
    return toLatin1().toInt(ok, base);
}

unsigned int CVxStringRef::toUInt(bool* ok, int base) const
{
    return toLatin1().toUInt(ok, base);
}

long long CVxStringRef::toLongLong(bool* ok, int base) const
{
    return toLatin1().toLongLong(ok, base);
}

double CVxStringRef::toDouble(bool* ok) const
{
    return toLatin1().toDouble(ok);
}

float CVxStringRef::toFloat(bool* ok) const
{
    return toLatin1().toFloat(ok);
}
