#pragma once

#include "CVxByteArray.h"
#include "CVxChar.h"
#include "CVxLatin1String.h"
#include "SVxArrayData.h"
#include "VxExport.h"
#include "VxNamespace.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

class CVxCharRef;
class QString;

// Hands a block to a CVxString, which takes it over without counting another holder.
struct SVxStringDataPtr {
    SVxTypedArrayData<unsigned short>* ptr;
};

// The SDK's text: an implicitly shared sequence of UTF-16 units in machine order, never validated
// (unpaired surrogates and zero units are kept). A copy shares the block and counts one more
// holder; every writer first detaches, replacing a shared, static or raw block by a private copy.
// One object is used by one thread at a time; copies of it may live in other threads. Null (the
// staticNull block) and empty are different states.
//
// The class is exported for plug-ins. Members that work on the block header alone are inline here;
// the others live in one .cpp per topic: CVxString.cpp (representation, construction, capacity),
// CVxString_search.cpp, CVxString_number.cpp, CVxString_edit.cpp, CVxString_slice.cpp and
// CVxString_convert.cpp.
class VX_EXPORT CVxString {
public:
    using Data = SVxTypedArrayData<unsigned short>;
    using iterator = CVxChar*;
    using const_iterator = const CVxChar*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    enum SplitBehavior { KeepEmpty = 0, DropEmpty = 1 };

    // Construction, assignment and destruction

    CVxString() noexcept;
    CVxString(const CVxChar* unicode, int size);
    CVxString(CVxChar ch);
    CVxString(int size, CVxChar ch);
    CVxString(int size, Vx::Initialization);
    explicit CVxString(SVxStringDataPtr dd) noexcept
        : d(dd.ptr)
    {
    }
    CVxString(const CVxString& other) noexcept
        : d(other.d)
    {
        d->acquire();
    }
    CVxString(CVxString&& other) noexcept;
    ~CVxString();

    CVxString& operator=(const CVxString& other);
    CVxString& operator=(CVxString&& other) noexcept
    {
        swap(other);
        return *this;
    }
    CVxString& operator=(CVxChar ch);
    CVxString& operator=(char ch);

    void swap(CVxString& other) noexcept { std::swap(d, other.d); }
    void clear();

    // Size, capacity and sharing

    int size() const noexcept { return d->size; }
    int count() const noexcept { return d->size; }
    int length() const noexcept { return d->size; }
    bool isEmpty() const noexcept { return d->size == 0; }
    bool isNull() const noexcept;
    int capacity() const noexcept { return d->capacity ? int(d->capacity) - 1 : 0; }
    bool isDetached() const noexcept { return d->isDetached(); }
    bool isSharedWith(const CVxString& other) const noexcept { return d == other.d; }
    Data*& data_ptr() noexcept { return d; }

    void detach()
    {
        if (d->isShared() || d->isRaw())
            reallocData(unsigned(d->size) + 1u, false);
    }
    void reserve(int n);
    void squeeze();
    void resize(int n);
    void resize(int n, CVxChar fill);
    void truncate(int pos);
    void chop(int n);
    CVxString& fill(CVxChar ch, int size = -1);

    // Element access and iteration. Indexes are not range-checked: they must lie in [0, size()).

    CVxChar at(int i) const { return unicode()[i]; }
    CVxChar operator[](int i) const { return unicode()[i]; }
    CVxChar operator[](unsigned i) const { return unicode()[i]; }
    CVxCharRef operator[](int i);
    CVxCharRef operator[](unsigned i);

    const CVxChar* unicode() const noexcept { return reinterpret_cast<const CVxChar*>(d->data()); }
    const CVxChar* constData() const noexcept { return unicode(); }
    const CVxChar* data() const noexcept { return unicode(); }
    CVxChar* data()
    {
        detach();
        return reinterpret_cast<CVxChar*>(d->data());
    }

    iterator begin() { return data(); }
    iterator end()
    {
        CVxChar* first = data();
        return first + d->size;
    }
    const_iterator begin() const noexcept { return unicode(); }
    const_iterator end() const noexcept { return unicode() + d->size; }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    const_iterator constBegin() const noexcept { return begin(); }
    const_iterator constEnd() const noexcept { return end(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }
    const_reverse_iterator crbegin() const noexcept { return rbegin(); }
    const_reverse_iterator crend() const noexcept { return rend(); }

    // Terminated units; a raw-data string first gets a block of its own.
    const unsigned short* utf16() const;
    // False when a unit needs complex script shaping (U+0590 to U+10FF, or above U+FB0F).
    bool isSimpleText() const;

    // Raw data: units owned by the caller, who keeps them alive and unchanged while any copy
    // lives. They are never written; the first write copies them into a block of the string's own.

    static CVxString fromRawData(const CVxChar* unicode, int size);
    CVxString& setRawData(const CVxChar* unicode, int size);
    CVxString& setUnicode(const CVxChar* unicode, int size);
    CVxString& setUtf16(const unsigned short* utf16, int size);

    // Numbers as text and text as numbers, through CVxByteArray's conversions (CVxString_number.cpp).
    // Integers are widened to 64 bits first, so a negative value outside base 10 is the 64-bit two's
    // complement. A failed parse returns 0 and sets *ok (when given) to false; the text is parsed as
    // its Latin-1 bytes, so a unit above U+00FF is no digit.

    static CVxString number(int n, int base = 10);
    static CVxString number(unsigned int n, int base = 10);
    static CVxString number(long long n, int base = 10);
    static CVxString number(unsigned long long n, int base = 10);
    static CVxString number(double x, char format = 'g', int precision = 6);
    CVxString& setNum(short n, int base = 10);
    CVxString& setNum(unsigned short n, int base = 10);
    CVxString& setNum(int n, int base = 10);
    CVxString& setNum(unsigned int n, int base = 10);
    CVxString& setNum(long long n, int base = 10);
    CVxString& setNum(unsigned long long n, int base = 10);
    CVxString& setNum(float x, char format = 'g', int precision = 6);
    CVxString& setNum(double x, char format = 'g', int precision = 6);

    short toShort(bool* ok = nullptr, int base = 10) const;
    unsigned short toUShort(bool* ok = nullptr, int base = 10) const;
    int toInt(bool* ok = nullptr, int base = 10) const;
    unsigned int toUInt(bool* ok = nullptr, int base = 10) const;
    // The 32-bit range of int, as stored data and callers expect, even where long is wider.
    long toLong(bool* ok = nullptr, int base = 10) const;
    unsigned long toULong(bool* ok = nullptr, int base = 10) const;
    long long toLongLong(bool* ok = nullptr, int base = 10) const;
    unsigned long long toULongLong(bool* ok = nullptr, int base = 10) const;
    float toFloat(bool* ok = nullptr) const;
    double toDouble(bool* ok = nullptr) const;

    // Place markers (CVxString_arg.cpp): each call fills every occurrence of the lowest-numbered
    // marker, %0 to %99, with its argument and returns a new string. A positive fieldWidth pads on
    // the left, a negative one on the right; the argument is never cut. A template without a marker
    // is returned unchanged, with a warning.

    CVxString arg(const CVxString& a, int fieldWidth = 0, CVxChar fillChar = CVxChar(' ')) const;
    CVxString arg(CVxChar a, int fieldWidth = 0, CVxChar fillChar = CVxChar(' ')) const;
    CVxString arg(char a, int fieldWidth = 0, CVxChar fillChar = CVxChar(' ')) const;
    CVxString arg(short a, int fieldWidth = 0, int base = 10, CVxChar fillChar = CVxChar(' ')) const;
    CVxString arg(unsigned short a, int fieldWidth = 0, int base = 10, CVxChar fillChar = CVxChar(' ')) const;
    CVxString arg(int a, int fieldWidth = 0, int base = 10, CVxChar fillChar = CVxChar(' ')) const;
    CVxString arg(unsigned int a, int fieldWidth = 0, int base = 10, CVxChar fillChar = CVxChar(' ')) const;
    CVxString arg(long long a, int fieldWidth = 0, int base = 10, CVxChar fillChar = CVxChar(' ')) const;
    CVxString arg(unsigned long long a, int fieldWidth = 0, int base = 10, CVxChar fillChar = CVxChar(' ')) const;
    CVxString arg(
        double a, int fieldWidth = 0, char format = 'g', int precision = -1, CVxChar fillChar = CVxChar(' ')) const;

    // Encoding conversions. Text given as const char* or CVxByteArray is UTF-8, CVxLatin1String
    // is Latin-1. toLocal8Bit and toStdString give the calling thread's local 8-bit encoding, while
    // fromStdString reads UTF-8. wchar_t is 32-bit here, so the wide forms are UCS-4.

    CVxString(CVxLatin1String latin1);
    CVxString(const char* utf8);
    CVxString(const CVxByteArray& utf8);
    CVxString& operator=(CVxLatin1String latin1);
    CVxString& operator=(const char* utf8);
    CVxString& operator=(const CVxByteArray& utf8);

    // A negative size means up to the first zero byte, unit or element.
    static CVxString fromLatin1(const char* str, int size = -1);
    static CVxString fromLatin1(const CVxByteArray& str);
    static CVxString fromUtf8(const char* str, int size = -1);
    static CVxString fromUtf8(const CVxByteArray& str);
    static CVxString fromLocal8Bit(const char* str, int size = -1);
    static CVxString fromLocal8Bit(const CVxByteArray& str);
    static CVxString fromUtf16(const unsigned short* unicode, int size = -1);
    static CVxString fromUtf16(const char16_t* unicode, int size = -1);
    static CVxString fromUcs4(const unsigned int* unicode, int size = -1);
    static CVxString fromUcs4(const char32_t* unicode, int size = -1);
    static CVxString fromWCharArray(const wchar_t* string, int size = -1);
    static CVxString fromStdString(const std::string& str);
    static CVxString fromStdWString(const std::wstring& str);
    static CVxString fromStdU16String(const std::u16string& str);
    static CVxString fromStdU32String(const std::u32string& str);
    static CVxString fromQString(const QString& str);

    CVxByteArray toLatin1() const&;
    // Narrows in the string's own block when it can, leaving the string null.
    CVxByteArray toLatin1() &&;
    CVxByteArray toUtf8() const&;
    CVxByteArray toUtf8() &&;
    CVxByteArray toLocal8Bit() const&;
    CVxByteArray toLocal8Bit() &&;
    std::string toStdString() const;
    std::wstring toStdWString() const;
    std::u16string toStdU16String() const;
    std::u32string toStdU32String() const;
    std::vector<unsigned int> toUcs4() const;
    // Writes one wchar_t per code point, without a terminator, and returns their count; `array`
    // needs room for size() of them.
    int toWCharArray(wchar_t* array) const;
    QString toQString() const;

private:
    // Encoding conversions; CVxStringRef converts its slices with the same helpers.
    friend class CVxStringRef;
    static Data* fromLatin1_helper(const char* str, int size);
    static Data* fromAscii_helper(const char* str, int size);
    static CVxString fromUtf8_helper(const char* str, int size);
    static CVxString fromLocal8Bit_helper(const char* str, int size);
    static CVxByteArray toLatin1_helper(const CVxString& string);
    static CVxByteArray toLatin1_helper(const CVxChar* data, int size);
    static CVxByteArray toLatin1_helper_inplace(CVxString& string);
    static CVxByteArray toUtf8_helper(const CVxString& string);
    static CVxByteArray toLocal8Bit_helper(const CVxChar* data, int size);
    static int toUcs4_helper(const unsigned short* units, int size, unsigned int* out);

    friend class CVxCharRef;

    // Gives the string a writable block of `alloc` units, the terminator included; `grow` rounds
    // the block up for operations that append.
    void reallocData(unsigned alloc, bool grow);
    void expand(int i);

    // The integer parses: the units narrowed to Latin-1 bytes and read by CVxByteArray's parser.
    static long long toIntegral_helper(const CVxChar* units, int size, bool* ok, int base);
    static unsigned long long toIntegral_helper(const CVxChar* units, unsigned size, bool* ok, int base);

    // mutable: utf16() may replace a raw block by a copy without changing the text.
    mutable Data* d;
};

static_assert(sizeof(CVxString) == 8, "a CVxString is exactly one block pointer");

// One unit of a string, as the writable operator[] hands it out. Writing detaches the string first
// and writing past the end grows it with spaces; a unit outside the string reads as Null.
class CVxCharRef {
public:
    CVxCharRef(const CVxCharRef&) = default;

    operator CVxChar() const { return m_index >= 0 && m_index < m_string->size() ? m_string->at(m_index) : CVxChar(); }
    unsigned short unicode() const { return CVxChar(*this).unicode(); }

    CVxCharRef& operator=(CVxChar ch)
    {
        if (m_index < 0)
            return *this;
        if (m_index >= m_string->size())
            m_string->expand(m_index);
        else
            m_string->detach();
        m_string->d->data()[m_index] = ch.unicode();
        return *this;
    }
    CVxCharRef& operator=(const CVxCharRef& other) { return *this = CVxChar(other); }

private:
    friend class CVxString;
    CVxCharRef(CVxString& string, int index)
        : m_string(&string)
        , m_index(index)
    {
    }

    CVxString* m_string;
    int m_index;
};

inline CVxCharRef CVxString::operator[](int i)
{
    return CVxCharRef(*this, i);
}
inline CVxCharRef CVxString::operator[](unsigned i)
{
    return CVxCharRef(*this, int(i));
}
