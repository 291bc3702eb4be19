#pragma once

#include "CVxString.h"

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

private:
    const CVxString* m_string = nullptr;
    int m_position = 0;
    int m_size = 0;
};

static_assert(sizeof(CVxStringRef) == 16, "a slice is {string, position, size}");
