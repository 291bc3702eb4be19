// Numbers as text and text as numbers, for the whole SDK.
#include "CVxByteArray.h"

#include "CVxMessageLogger.h"
#include "VxIntegerText_p.h"
#include "VxNumberParsing_p.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

namespace {

// Stored files rely on '.' as the decimal separator, so conversions run in the "C" locale
// whatever the process has set.
locale_t cLocale()
{
    static const locale_t locale = [] {
        const locale_t made = newlocale(LC_ALL_MASK, "C", locale_t(0));
        if (!made) {
            CVxMessageLogger().error("CVxByteArray: Cannot create the C locale");
            std::abort();
        }
        return made;
    }();
    return locale;
}

class CScopedCLocale {
public:
    CScopedCLocale()
        : m_previous(uselocale(cLocale()))
    {
    }
    ~CScopedCLocale() { uselocale(m_previous); }
    CScopedCLocale(const CScopedCLocale&) = delete;
    CScopedCLocale& operator=(const CScopedCLocale&) = delete;

private:
    locale_t m_previous;
};

// White space around a parsed number; wider than the trimming helpers' set.
bool isParseSpace(char ch)
{
    const auto byte = static_cast<unsigned char>(ch);
    return (byte >= 9 && byte <= 13) || byte == 32 || byte == 0x85 || byte == 0xA0;
}

const char* skipSpace(const char* text)
{
    while (isParseSpace(*text))
        ++text;
    return text;
}

bool onlySpaceLeft(const char* text)
{
    return *skipSpace(text) == '\0';
}

template <typename T> T failed(bool* ok)
{
    if (ok)
        *ok = false;
    return T(0);
}

template <typename T> T succeeded(bool* ok, T value)
{
    if (ok)
        *ok = true;
    return value;
}

// The runtime library's boundary results (0, the type's minimum or maximum) are ambiguous: they
// count as failures when errno reports one or no digit was used.
template <typename T, T (*convert)(const char*, char**, int, locale_t)>
bool parseInteger(const char* text, int base, T* value)
{
    char* end = nullptr;
    errno = 0;
    const T result = convert(text, &end, base, cLocale());
    const bool boundary
        = result == 0 || result == std::numeric_limits<T>::min() || result == std::numeric_limits<T>::max();
    if (boundary && (errno != 0 || end == text))
        return false;
    if (!onlySpaceLeft(end))
        return false;
    *value = result;
    return true;
}

// strtol's decimal syntax after the white space (a sign, digits, only white space after them), read
// by std::from_chars at a fraction of the cost; false where strtol would fail. The digits end the
// range: a number is short, and measuring the whole text cost more than reading it.
template <typename T> bool parseDecimalInteger(const char* text, T* value)
{
    const char* const digits = text + (*text == '+' || *text == '-' ? 1 : 0);
    const char* digitsEnd = digits;
    while (*digitsEnd >= '0' && *digitsEnd <= '9')
        ++digitsEnd;
    if (digitsEnd == digits || !onlySpaceLeft(digitsEnd))
        return false;
    // from_chars takes no '+'.
    T result = 0;
    if (std::from_chars(*text == '+' ? digits : text, digitsEnd, result).ec != std::errc())
        return false;
    *value = result;
    return true;
}

// strtod's own answer, with its errno rules: an underflow that still produced a non-zero
// (subnormal) value is a number all the same; an overflow or an underflow to zero is not.
bool parseDoubleWithStrtod(const char* text, double* value)
{
    char* end = nullptr;
    errno = 0;
    const double result = strtod_l(text, &end, cLocale());
    if (errno != 0 && !(errno == ERANGE && std::fpclassify(result) == FP_SUBNORMAL))
        return false;
    if (!onlySpaceLeft(end))
        return false;
    *value = result;
    return true;
}

// std::from_chars reads strtod's syntax except a leading '+' and the hexadecimal forms, and rounds
// the same way, at a fraction of the cost. Whatever it does not take whole, and every result at
// the range limits (where errno decides), goes to strtod.
bool parseDouble(const char* text, double* value)
{
    const char* begin = skipSpace(text);
    if (*begin == '\0')
        return false;
    double fast = 0;
    const auto [stop, error] = std::from_chars(begin, begin + std::strlen(begin), fast);
    const bool inRange = std::isfinite(fast) && (fast == 0 || std::fabs(fast) > DBL_MIN);
    if (error == std::errc() && inRange && onlySpaceLeft(stop)) {
        *value = fast;
        return true;
    }
    return parseDoubleWithStrtod(begin, value);
}

// Any other conversion would make printf read a pointer or write through one.
bool isFloatingConversion(char format)
{
    return format && std::strchr("eEfFgGaA", format);
}

// printf's own text: a conversion such as %.6g, or %g for a negative precision, run in the "C"
// locale. The result is the length the whole text would have.
int formatWithPrintf(char* text, std::size_t room, double x, char format, int precision)
{
    char conversion[32];
    if (precision >= 0)
        std::snprintf(conversion, sizeof conversion, "%%.%d%c", precision, format);
    else
        std::snprintf(conversion, sizeof conversion, "%%%c", format);
    const CScopedCLocale cLocaleInUse;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return std::snprintf(text, room, conversion, x);
#pragma GCC diagnostic pop
}

// std::to_chars writes the e, f and g conversions exactly as printf does in the "C" locale, much
// faster. -1 for the other conversions and for texts that do not fit `room` (printf then gives
// the text and the length that the cut needs).
int formatWithToChars(char* text, std::size_t room, double x, char format, int precision)
{
    const char lower = char(format | 0x20);
    std::chars_format style;
    switch (lower) {
    case 'e':
        style = std::chars_format::scientific;
        break;
    case 'f':
        style = std::chars_format::fixed;
        break;
    case 'g':
        style = std::chars_format::general;
        break;
    default:
        return -1;
    }
    const auto [end, error] = std::to_chars(text, text + room, x, style, precision < 0 ? 6 : precision);
    if (error != std::errc())
        return -1;
    if (format != lower) {
        for (char* ch = text; ch != end; ++ch)
            *ch = (*ch >= 'a' && *ch <= 'z') ? char(*ch - 0x20) : *ch;
    }
    return int(end - text);
}

// A raw array is not terminated: its bytes are copied, short ones onto the stack.
class CTerminatedText {
public:
    CTerminatedText(const char* bytes, int size, bool terminated)
    {
        if (terminated) {
            m_text = bytes;
            return;
        }
        if (size < int(sizeof m_inline)) {
            std::memcpy(m_inline, bytes, size_t(size));
            m_inline[size] = '\0';
            m_text = m_inline;
            return;
        }
        m_heap = CVxByteArray(bytes, size);
        m_text = m_heap.constData();
    }
    const char* get() const { return m_text; }

private:
    const char* m_text = nullptr;
    char m_inline[64];
    CVxByteArray m_heap;
};

} // namespace

namespace {

char* writeDigits(char* end, unsigned long long magnitude, int base, bool negative)
{
    if (base < 2 || base > 36)
        return nullptr;
    char* digits = end;
    // A constant divisor lets the compiler replace the division for the common base.
    if (base == 10) {
        do {
            *--digits = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
    } else {
        do {
            const unsigned digit = unsigned(magnitude % unsigned(base));
            *--digits = char(digit < 10 ? '0' + digit : 'a' + digit - 10);
            magnitude /= unsigned(base);
        } while (magnitude);
    }
    if (negative)
        *--digits = '-';
    return digits;
}

} // namespace

char* VxIntegerText(char* end, long long n, int base)
{
    if (base == 10 && n < 0)
        return writeDigits(end, 0ull - static_cast<unsigned long long>(n), base, true);
    return writeDigits(end, static_cast<unsigned long long>(n), base, false);
}

char* VxIntegerText(char* end, unsigned long long n, int base)
{
    return writeDigits(end, n, base, false);
}

CVxByteArray& CVxByteArray::setIntegerText(const char* text, const char* end)
{
    clear();
    if (!text)
        return *this;
    // The block an append to the null array would get, made at once.
    const int length = int(end - text);
    d = allocateBlock(unsigned(length) + 1, SVxArrayData::AllocGrow);
    std::memcpy(writableBytes(), text, size_t(length));
    setTerminatedSize(length);
    return *this;
}

CVxByteArray& CVxByteArray::setNum(long long n, int base)
{
    char text[kVxIntegerTextRoom];
    char* const end = text + sizeof text;
    return setIntegerText(VxIntegerText(end, n, base), end);
}

CVxByteArray& CVxByteArray::setNum(unsigned long long n, int base)
{
    char text[kVxIntegerTextRoom];
    char* const end = text + sizeof text;
    return setIntegerText(VxIntegerText(end, n, base), end);
}

// The named results are returned without another copy of the handle.
CVxByteArray CVxByteArray::number(long long n, int base)
{
    CVxByteArray result;
    result.setNum(n, base);
    return result;
}

CVxByteArray CVxByteArray::number(unsigned long long n, int base)
{
    CVxByteArray result;
    result.setNum(n, base);
    return result;
}

// Outside base 10 an int is formatted as its 32 bits, so -1 in base 16 is eight f.
CVxByteArray CVxByteArray::number(int n, int base)
{
    if (base == 10)
        return number(static_cast<long long>(n));
    return number(static_cast<unsigned long long>(static_cast<unsigned>(n)), base);
}

CVxByteArray CVxByteArray::number(unsigned int n, int base)
{
    return number(static_cast<unsigned long long>(n), base);
}

CVxByteArray CVxByteArray::number(double x, char format, int precision)
{
    if (!isFloatingConversion(format))
        return CVxByteArray();
    char text[128];
    int length = formatWithToChars(text, sizeof text - 1, x, format, precision);
    if (length < 0)
        length = formatWithPrintf(text, sizeof text, x, format, precision);
    if (length <= 0)
        return CVxByteArray();
    return CVxByteArray(text, std::min(length, int(sizeof text) - 1));
}

long long VxParseLongLong(const char* text, bool* ok, int base)
{
    const char* begin = skipSpace(text);
    long long value;
    if (base == 10 ? !parseDecimalInteger(begin, &value) : !parseInteger<long long, strtoll_l>(begin, base, &value))
        return failed<long long>(ok);
    return succeeded(ok, value);
}

unsigned long long VxParseULongLong(const char* text, bool* ok, int base)
{
    const char* begin = skipSpace(text);
    unsigned long long value;
    // The runtime library would wrap a negative number around.
    if (*begin == '-'
        || (base == 10 ? !parseDecimalInteger(begin, &value)
                       : !parseInteger<unsigned long long, strtoull_l>(begin, base, &value)))
        return failed<unsigned long long>(ok);
    return succeeded(ok, value);
}

double VxParseDouble(const char* text, bool* ok)
{
    double value;
    if (!parseDouble(text, &value))
        return failed<double>(ok);
    return succeeded(ok, value);
}

float VxParseFloat(const char* text, bool* ok)
{
    bool parsed = false;
    const double value = VxParseDouble(text, &parsed);
    if (!parsed || (std::isfinite(value) && std::fabs(value) > double(FLT_MAX)))
        return failed<float>(ok);
    return succeeded(ok, float(value));
}

long long CVxByteArray::toLongLong(bool* ok, int base) const
{
    const CTerminatedText text(constData(), size(), !d->isRaw());
    return VxParseLongLong(text.get(), ok, base);
}

unsigned long long CVxByteArray::toULongLong(bool* ok, int base) const
{
    const CTerminatedText text(constData(), size(), !d->isRaw());
    return VxParseULongLong(text.get(), ok, base);
}

int CVxByteArray::toInt(bool* ok, int base) const
{
    bool parsed = false;
    const long long value = toLongLong(&parsed, base);
    if (!parsed || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return failed<int>(ok);
    return succeeded(ok, int(value));
}

unsigned int CVxByteArray::toUInt(bool* ok, int base) const
{
    bool parsed = false;
    const unsigned long long value = toULongLong(&parsed, base);
    if (!parsed || value > std::numeric_limits<unsigned>::max())
        return failed<unsigned>(ok);
    return succeeded(ok, unsigned(value));
}

double CVxByteArray::toDouble(bool* ok) const
{
    const CTerminatedText text(constData(), size(), !d->isRaw());
    return VxParseDouble(text.get(), ok);
}

float CVxByteArray::toFloat(bool* ok) const
{
    const CTerminatedText text(constData(), size(), !d->isRaw());
    return VxParseFloat(text.get(), ok);
}
