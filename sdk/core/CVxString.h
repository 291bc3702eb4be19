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

class CVxByteArray;
class CVxCharRef;
class CVxStringRef;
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

    // Search. A negative `from` counts from the end; -1 means not found. Vx::IgnoreCase folds only
    // A to Z onto a to z. Text needles match at any position, overlapping occurrences included.

    int indexOf(const CVxString& str, int from = 0, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    int indexOf(const CVxStringRef& str, int from = 0, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    int indexOf(CVxLatin1String str, int from = 0, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    int indexOf(CVxChar ch, int from = 0, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    int lastIndexOf(const CVxString& str, int from = -1, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    int lastIndexOf(const CVxStringRef& str, int from = -1, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    int lastIndexOf(CVxLatin1String str, int from = -1, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    int lastIndexOf(CVxChar ch, int from = -1, Vx::CaseSensitivity cs = Vx::MatchCase) const;

    bool contains(const CVxString& str, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    bool contains(const CVxStringRef& str, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    bool contains(CVxChar ch, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    bool contains(CVxLatin1String str, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    int count(const CVxString& str, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    int count(const CVxStringRef& str, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    int count(CVxChar ch, Vx::CaseSensitivity cs = Vx::MatchCase) const;

    // A null needle counts as empty, except that a null string starts and ends only with a null one.
    bool startsWith(const CVxString& s, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    bool startsWith(const CVxStringRef& s, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    bool startsWith(CVxChar ch, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    bool startsWith(CVxLatin1String s, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    bool endsWith(const CVxString& s, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    bool endsWith(const CVxStringRef& s, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    bool endsWith(CVxChar ch, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    bool endsWith(CVxLatin1String s, Vx::CaseSensitivity cs = Vx::MatchCase) const;

    // Comparison: negative, 0 or positive. Units order as unsigned 16-bit values; under
    // Vx::IgnoreCase a surrogate pair orders as its code point. Byte texts are UTF-8, and the
    // operators compare case-sensitively.

    int compare(const CVxString& other, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    int compare(CVxLatin1String other, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    int compare(const CVxStringRef& other, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    static int compare(const CVxString& s1, const CVxString& s2, Vx::CaseSensitivity cs = Vx::MatchCase);
    static int compare(const CVxString& s1, CVxLatin1String s2, Vx::CaseSensitivity cs = Vx::MatchCase);
    static int compare(CVxLatin1String s1, const CVxString& s2, Vx::CaseSensitivity cs = Vx::MatchCase);
    static int compare(const CVxString& s1, const CVxStringRef& s2, Vx::CaseSensitivity cs = Vx::MatchCase);

    // With a byte array, == and != stop at its first zero byte; the orderings take all its bytes.
    bool operator==(const CVxByteArray& other) const;
    bool operator!=(const CVxByteArray& other) const;
    bool operator<(const CVxByteArray& other) const;
    bool operator<=(const CVxByteArray& other) const;
    bool operator>(const CVxByteArray& other) const;
    bool operator>=(const CVxByteArray& other) const;
    bool operator==(const char* other) const;
    bool operator!=(const char* other) const;
    bool operator<(const char* other) const;
    bool operator<=(const char* other) const;
    bool operator>(const char* other) const;
    bool operator>=(const char* other) const;
    // A Latin-1 text that starts with a zero byte orders as the empty text.
    bool operator==(CVxLatin1String other) const;
    bool operator!=(CVxLatin1String other) const;
    bool operator<(CVxLatin1String other) const;
    bool operator<=(CVxLatin1String other) const;
    bool operator>(CVxLatin1String other) const;
    bool operator>=(CVxLatin1String other) const;

    // Raw data: units owned by the caller, who keeps them alive and unchanged while any copy
    // lives. They are never written; the first write copies them into a block of the string's own.

    static CVxString fromRawData(const CVxChar* unicode, int size);
    CVxString& setRawData(const CVxChar* unicode, int size);
    CVxString& setUnicode(const CVxChar* unicode, int size);
    CVxString& setUtf16(const unsigned short* utf16, int size);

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

    static int compare_helper(const CVxChar* a, int alen, const CVxChar* b, int blen, Vx::CaseSensitivity cs);
    // b is UTF-8; blen < 0 means up to its zero byte.
    static int compare_helper(const CVxChar* a, int alen, const char* b, int blen, Vx::CaseSensitivity cs);
    static int compare_helper(const CVxChar* a, int alen, CVxLatin1String b, Vx::CaseSensitivity cs);

    // mutable: utf16() may replace a raw block by a copy without changing the text.
    mutable Data* d;
};

static_assert(sizeof(CVxString) == 8, "a CVxString is exactly one block pointer");

// Inline over exported members, so that plug-ins can use them too. operator< orders the keys of
// string-keyed maps.
inline bool operator==(const CVxString& a, const CVxString& b)
{
    return a.size() == b.size() && a.compare(b) == 0;
}
inline bool operator!=(const CVxString& a, const CVxString& b)
{
    return !(a == b);
}
inline bool operator<(const CVxString& a, const CVxString& b)
{
    return a.compare(b) < 0;
}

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
