#pragma once

#include "CVxString.h"

#include <vector>

// A slice (position, size) of a string that holds no reference: the string must outlive the slice,
// and any write to the string may invalidate it. A slice is null when it has no string or its
// string is null.
class CVxStringRef {
public:
    CVxStringRef() noexcept = default;
    CVxStringRef(const CVxString* string, int position, int size) noexcept
        : m_string(string)
        , m_position(position)
        , m_size(size)
    {
    }

    const CVxString* string() const noexcept { return m_string; }
    int position() const noexcept { return m_position; }
    int size() const noexcept { return m_size; }
    bool isNull() const noexcept { return !m_string || m_string->isNull(); }
    bool isEmpty() const noexcept { return m_size == 0; }

    // The first unit of the slice; without a string, a 0 unit.
    const CVxChar* unicode() const;
    CVxString toString() const;

    // Encoding conversions of the slice's units; a slice without a string or of a null string gives
    // a null array, except toLocal8Bit, which gives an empty one.
    CVxByteArray toLatin1() const;
    CVxByteArray toUtf8() const;
    CVxByteArray toLocal8Bit() const;

    // The parses of CVxString over the slice's units.
    int toInt(bool* ok = nullptr, int base = 10) const;
    unsigned int toUInt(bool* ok = nullptr, int base = 10) const;
    long long toLongLong(bool* ok = nullptr, int base = 10) const;
    float toFloat(bool* ok = nullptr) const;
    double toDouble(bool* ok = nullptr) const;

    // Search within the slice, as the string's members do; positions count from its start.
    int indexOf(CVxChar ch, int from = 0, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    int indexOf(CVxLatin1String s, int from = 0, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    bool startsWith(CVxChar ch, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    bool startsWith(CVxLatin1String s, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    bool endsWith(CVxChar ch, Vx::CaseSensitivity cs = Vx::MatchCase) const;

    // Slicing: positions are relative to the slice, and the parts are slices of the same string.
    CVxStringRef mid(int pos, int n = -1) const;
    // Without leading and trailing white space; a slice of white space alone gives the null slice.
    CVxStringRef trimmed() const;
    std::vector<CVxStringRef> split(const CVxString& sep, CVxString::SplitBehavior behavior = CVxString::KeepEmpty,
        Vx::CaseSensitivity cs = Vx::MatchCase) const;
    std::vector<CVxStringRef> split(CVxChar sep, CVxString::SplitBehavior behavior = CVxString::KeepEmpty,
        Vx::CaseSensitivity cs = Vx::MatchCase) const;

    // Editing: appends the units to `target` and returns the slice of it that holds them.
    CVxStringRef appendTo(CVxString* target) const;

private:
    const CVxString* m_string = nullptr;
    int m_position = 0;
    int m_size = 0;
};

static_assert(sizeof(CVxStringRef) == 16, "a slice is {string, position, size}");

// Equal sizes and equal units; a null Latin-1 text equals only an empty slice.
bool operator==(const CVxString& a, const CVxStringRef& b);
bool operator==(const CVxStringRef& a, const CVxStringRef& b);
bool operator==(CVxLatin1String a, const CVxStringRef& b);
inline bool operator==(const CVxStringRef& a, const CVxString& b)
{
    return b == a;
}
inline bool operator==(const CVxStringRef& a, CVxLatin1String b)
{
    return b == a;
}
