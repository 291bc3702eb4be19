#include "CVxVariant.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace {

constexpr double kTwoTo63 = 9223372036854775808.0;

void setOk(bool* ok, bool value)
{
    if (ok)
        *ok = value;
}

// Truncation toward zero. Outside the 64-bit range, NaN included, the result is the x86 "integer
// indefinite" 0x8000000000000000, the value the processor's conversion gives there, instead of
// undefined behaviour.
long long truncatedToInt64(double x)
{
    if (!(x >= -kTwoTo63 && x < kTwoTo63))
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(x);
}

template <class Target> Target truncated(double x)
{
    return static_cast<Target>(truncatedToInt64(x));
}

// Values from 2^63 up cannot pass through the signed conversion: they lose 2^63 first and get it
// back as an integer.
template <> unsigned long long truncated<unsigned long long>(double x)
{
    if (x < kTwoTo63)
        return static_cast<unsigned long long>(truncatedToInt64(x));
    return static_cast<unsigned long long>(truncatedToInt64(x - kTwoTo63)) + (1ULL << 63);
}

// A number of the variant read as Target. Floating values become integers by rounding half up in
// their own precision (floorf and 0.5f for a float), so -2.5 gives -2, and keep the low bits of
// the 64-bit truncation; integers keep their low bits, signed ones sign-extended.
template <class Target, class Number> Target numberAs(Number value)
{
    if constexpr (std::is_floating_point_v<Number> && std::is_integral_v<Target>)
        return truncated<Target>(std::floor(value + Number(0.5)));
    else
        return static_cast<Target>(value);
}

// A float is widened first, so it gets the same six digits as a double.
template <class Text, class Number> Text numberAsText(Number value)
{
    if constexpr (std::is_same_v<Number, bool>)
        return Text(value ? "true" : "false");
    else if constexpr (std::is_floating_point_v<Number>)
        return Text::number(double(value), 'g', 6);
    else
        return Text::number(value, 10);
}

template <class Text, class Result> Result parse(const Text& text, Result (Text::*parser)(bool*, int) const, bool* ok)
{
    return (text.*parser)(ok, 10);
}

template <class Text, class Result> Result parse(const Text& text, Result (Text::*parser)(bool*) const, bool* ok)
{
    return (text.*parser)(ok);
}

// Only the ASCII letters are lower-cased, so "FALSE" and "False" spell false, while " 0", "00" and
// "off" do not.
bool spellsFalse(const CVxString& lower)
{
    return lower == CVxLatin1String("0") || lower == CVxLatin1String("false");
}

bool spellsFalse(const CVxByteArray& lower)
{
    return lower == "0" || lower == "false";
}

template <class Text> bool textToBool(const Text& text)
{
    return !text.isEmpty() && !spellsFalse(text.toLower());
}

} // namespace

template <class Result, class Use> Result CVxVariant::withNumber(Result otherwise, Use use) const
{
    switch (m_type) {
    case Bool:
        return use(m_payload.boolean);
    case Int:
        return use(m_payload.int32);
    case UInt:
        return use(m_payload.uint32);
    case LongLong:
        return use(m_payload.int64);
    case ULongLong:
        return use(m_payload.uint64);
    case Float:
        return use(m_payload.float32);
    case Double:
        return use(m_payload.float64);
    default:
        return otherwise;
    }
}

template <class Target, class StringParser, class BytesParser>
Target CVxVariant::toNumber(bool* ok, StringParser parseString, BytesParser parseBytes) const
{
    if (m_type == String)
        return parse(*m_payload.string, parseString, ok);
    if (m_type == ByteArray)
        return parse(*m_payload.bytes, parseBytes, ok);
    setOk(ok, holdsNumber());
    return withNumber(Target(0), [](auto value) { return numberAs<Target>(value); });
}

bool CVxVariant::toBool() const
{
    if (m_type == String)
        return textToBool(*m_payload.string);
    if (m_type == ByteArray)
        return textToBool(*m_payload.bytes);
    // A NaN is not 0, so it is true.
    return withNumber(false, [](auto value) { return value != 0; });
}

int CVxVariant::toInt(bool* ok) const
{
    return toNumber<int>(ok, &CVxString::toInt, &CVxByteArray::toInt);
}

unsigned int CVxVariant::toUInt(bool* ok) const
{
    return toNumber<unsigned int>(ok, &CVxString::toUInt, &CVxByteArray::toUInt);
}

long long CVxVariant::toLongLong(bool* ok) const
{
    return toNumber<long long>(ok, &CVxString::toLongLong, &CVxByteArray::toLongLong);
}

unsigned long long CVxVariant::toULongLong(bool* ok) const
{
    return toNumber<unsigned long long>(ok, &CVxString::toULongLong, &CVxByteArray::toULongLong);
}

float CVxVariant::toFloat(bool* ok) const
{
    return toNumber<float>(ok, &CVxString::toFloat, &CVxByteArray::toFloat);
}

double CVxVariant::toDouble(bool* ok) const
{
    return toNumber<double>(ok, &CVxString::toDouble, &CVxByteArray::toDouble);
}

CVxString CVxVariant::toString() const
{
    if (m_type == String)
        return *m_payload.string;
    if (m_type == ByteArray)
        return CVxString::fromUtf8(*m_payload.bytes);
    return withNumber(CVxString(), [](auto value) { return numberAsText<CVxString>(value); });
}

CVxByteArray CVxVariant::toByteArray() const
{
    if (m_type == String)
        return m_payload.string->toUtf8();
    if (m_type == ByteArray)
        return *m_payload.bytes;
    return withNumber(CVxByteArray(), [](auto value) { return numberAsText<CVxByteArray>(value); });
}
