#pragma once

#include <type_traits>

// One UTF-16 code unit, passed by value. Any 16-bit value is a unit: nothing is validated.
class CVxChar {
public:
    // Named units. LastValidCodePoint is a code-point bound to compare against, not a unit.
    enum SpecialCharacter {
        Null = 0x0000,
        Tabulation = 0x0009,
        LineFeed = 0x000a,
        CarriageReturn = 0x000d,
        Space = 0x0020,
        Nbsp = 0x00a0,
        SoftHyphen = 0x00ad,
        ReplacementCharacter = 0xfffd,
        ObjectReplacementCharacter = 0xfffc,
        ByteOrderMark = 0xfeff,
        ByteOrderSwapped = 0xfffe,
        ParagraphSeparator = 0x2029,
        LineSeparator = 0x2028,
        LastValidCodePoint = 0x10ffff
    };

    constexpr CVxChar() noexcept
        : m_unit(0)
    {
    }
    constexpr CVxChar(unsigned short unit) noexcept
        : m_unit(unit)
    {
    }
    constexpr CVxChar(char16_t unit) noexcept
        : m_unit(unit)
    {
    }
    // A byte is the Latin-1 character with that code, never a sign-extended value.
    constexpr CVxChar(char byte) noexcept
        : m_unit(static_cast<unsigned char>(byte))
    {
    }
    constexpr CVxChar(SpecialCharacter ch) noexcept
        : m_unit(static_cast<unsigned short>(ch))
    {
    }
    // Explicit, so that an int never turns into text by accident.
    constexpr explicit CVxChar(int unit) noexcept
        : m_unit(static_cast<unsigned short>(unit))
    {
    }

    constexpr unsigned short unicode() const noexcept { return m_unit; }
    // Units outside Latin-1 become '?', as in every Latin-1 narrowing of the library.
    constexpr char toLatin1() const noexcept { return m_unit > 0xff ? '?' : static_cast<char>(m_unit); }

    constexpr bool isHighSurrogate() const noexcept { return (m_unit & 0xfc00) == 0xd800; }
    constexpr bool isLowSurrogate() const noexcept { return (m_unit & 0xfc00) == 0xdc00; }
    constexpr bool isSurrogate() const noexcept { return (m_unit & 0xf800) == 0xd800; }

    // The library's one white-space set (trimming, simplifying, number parsing): the ASCII and
    // Latin-1 blanks, and eleven units above Latin-1. There are no Unicode property tables.
    constexpr bool isSpace() const noexcept
    {
        if (m_unit <= 0xff)
            return m_unit == 0x20 || (m_unit >= 0x09 && m_unit <= 0x0d) || m_unit == 0x85 || m_unit == 0xa0;
        return isSpaceAboveLatin1(m_unit);
    }

private:
    static constexpr bool isSpaceAboveLatin1(unsigned short unit) noexcept
    {
        switch (unit) {
        case 0x1680:
        case 0x180e:
        case 0x2000:
        case 0x2006:
        case 0x2008:
        case 0x2009:
        case 0x200a:
        case 0x2028:
        case 0x2029:
        case 0x205f:
        case 0x3000:
            return true;
        default:
            return false;
        }
    }

    unsigned short m_unit;
};

static_assert(sizeof(CVxChar) == 2, "strings store units as CVxChar arrays");
static_assert(std::is_trivially_copyable<CVxChar>::value);

// Units order by their unsigned 16-bit values.
constexpr bool operator==(CVxChar a, CVxChar b) noexcept
{
    return a.unicode() == b.unicode();
}
constexpr bool operator!=(CVxChar a, CVxChar b) noexcept
{
    return a.unicode() != b.unicode();
}
constexpr bool operator<(CVxChar a, CVxChar b) noexcept
{
    return a.unicode() < b.unicode();
}
constexpr bool operator<=(CVxChar a, CVxChar b) noexcept
{
    return a.unicode() <= b.unicode();
}
constexpr bool operator>(CVxChar a, CVxChar b) noexcept
{
    return a.unicode() > b.unicode();
}
constexpr bool operator>=(CVxChar a, CVxChar b) noexcept
{
    return a.unicode() >= b.unicode();
}
