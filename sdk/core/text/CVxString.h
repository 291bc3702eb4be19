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
class QString;
class CVxStringList;
class CVxStringRef;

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
// CVxString_search.cpp (with CVxString_compare.cpp), CVxString_number.cpp (with CVxString_arg.cpp),
// CVxString_edit.cpp (with CVxString_replace.cpp), CVxString_slice.cpp and CVxString_convert.cpp.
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

    // Editing. Every writer detaches first and grows by the power-of-two rule, in place when the
    // block is private. Units, strings and slices of this very string are safe arguments: what they
    // held at the call is what gets written. UTF-8 and Latin-1 arguments are decoded first; a null
    // pointer or null byte array adds nothing.

    CVxString& append(const CVxString& s);
    CVxString& append(const CVxStringRef& r);
    CVxString& append(const CVxChar* unicode, int size);
    CVxString& append(CVxChar ch);
    CVxString& append(CVxLatin1String s);
    CVxString& append(const char* s);
    CVxString& append(const CVxByteArray& ba);
    CVxString& operator+=(const CVxString& s);
    CVxString& operator+=(const CVxStringRef& r);
    CVxString& operator+=(CVxChar ch);
    CVxString& operator+=(CVxChar::SpecialCharacter ch);
    CVxString& operator+=(char ch);
    CVxString& operator+=(CVxLatin1String s);
    CVxString& operator+=(const char* s);
    CVxString& operator+=(const CVxByteArray& ba);
    CVxString& push_back(const CVxString& s);
    CVxString& push_back(CVxChar ch);

    // Prepending to a null string copies (appending shares): a null or empty argument keeps it null.
    CVxString& prepend(const CVxString& s);
    CVxString& prepend(const CVxByteArray& ba);
    CVxString& prepend(const CVxStringRef& r);
    CVxString& prepend(const char* s);
    CVxString& prepend(const CVxChar* unicode, int size);
    CVxString& prepend(CVxChar ch);
    CVxString& prepend(CVxLatin1String s);
    CVxString& push_front(const CVxString& s);
    CVxString& push_front(CVxChar ch);

    // A position beyond the end pads the gap with spaces.
    CVxString& insert(int i, const CVxChar* unicode, int size);
    CVxString& insert(int i, CVxChar ch);
    CVxString& insert(int i, CVxLatin1String s);
    CVxString& insert(int i, const CVxString& s);
    CVxString& insert(int i, const CVxStringRef& r);
    CVxString& insert(int i, const char* s);
    CVxString& insert(int i, const CVxByteArray& ba);

    CVxString& remove(int pos, int n);
    CVxString& remove(CVxChar ch, Vx::CaseSensitivity cs = Vx::MatchCase);
    CVxString& remove(const CVxString& s, Vx::CaseSensitivity cs = Vx::MatchCase);

    // Text replacements never overlap, and resume after the text they wrote.
    CVxString& replace(int pos, int n, const CVxChar* after, int alen);
    CVxString& replace(int pos, int n, const CVxString& after);
    CVxString& replace(int pos, int n, CVxChar after);
    CVxString& replace(
        const CVxChar* before, int blen, const CVxChar* after, int alen, Vx::CaseSensitivity cs = Vx::MatchCase);
    CVxString& replace(const CVxString& before, const CVxString& after, Vx::CaseSensitivity cs = Vx::MatchCase);
    CVxString& replace(const CVxString& before, CVxLatin1String after, Vx::CaseSensitivity cs = Vx::MatchCase);
    CVxString& replace(CVxLatin1String before, const CVxString& after, Vx::CaseSensitivity cs = Vx::MatchCase);
    CVxString& replace(CVxLatin1String before, CVxLatin1String after, Vx::CaseSensitivity cs = Vx::MatchCase);
    CVxString& replace(CVxChar before, CVxLatin1String after, Vx::CaseSensitivity cs = Vx::MatchCase);
    CVxString& replace(CVxChar ch, const CVxString& after, Vx::CaseSensitivity cs = Vx::MatchCase);
    CVxString& replace(CVxChar before, CVxChar after, Vx::CaseSensitivity cs = Vx::MatchCase);

    // Null when the result would not fit in one block.
    CVxString repeated(int times) const;
    // A string at least `width` long is returned as it is, or cut to its first `width` units.
    CVxString leftJustified(int width, CVxChar fill = CVxChar(' '), bool truncate = false) const;
    CVxString rightJustified(int width, CVxChar fill = CVxChar(' '), bool truncate = false) const;
    CVxString toHtmlEscaped() const;

    // Slicing, splitting, case and white space. Results equal to the whole string share its block;
    // the ...Ref forms point into this string and allocate nothing. Case mapping changes the ASCII
    // letters only; white space is the set of CVxChar::isSpace.

    enum SectionFlag {
        SectionDefault = 0,
        SectionDropEmpty = 1,
        SectionLeadingSep = 2,
        SectionTrailingSep = 4,
        SectionSepIgnoreCase = 8,
    };

    CVxString left(int n) const;
    CVxString right(int n) const;
    CVxString mid(int pos, int n = -1) const;
    CVxStringRef leftRef(int n) const;
    CVxStringRef rightRef(int n) const;
    CVxStringRef midRef(int pos, int n = -1) const;

    CVxStringList split(
        const CVxString& sep, SplitBehavior behavior = KeepEmpty, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    CVxStringList split(CVxChar sep, SplitBehavior behavior = KeepEmpty, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    std::vector<CVxStringRef> splitRef(
        const CVxString& sep, SplitBehavior behavior = KeepEmpty, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    std::vector<CVxStringRef> splitRef(
        CVxChar sep, SplitBehavior behavior = KeepEmpty, Vx::CaseSensitivity cs = Vx::MatchCase) const;
    // Fields `start` to `end` (both included; negative ones count from the end); flags: SectionFlag.
    CVxString section(const CVxString& sep, int start, int end = -1, int flags = SectionDefault) const;
    CVxString section(CVxChar sep, int start, int end = -1, int flags = SectionDefault) const;

    // The && forms reuse the block of the temporary where they can.
    CVxString trimmed() const&;
    CVxString trimmed() &&;
    CVxString simplified() const&;
    CVxString simplified() &&;
    CVxString toUpper() const&;
    CVxString toUpper() &&;
    CVxString toLower() const&;
    CVxString toLower() &&;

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

    // Editing: replaces blen units at each of the count ascending indexes by `after`.
    void replace_helper(unsigned* indexes, int count, int blen, const CVxChar* after, int alen);

    // Slicing, case and white space: the bodies of the const & and && forms.
    static CVxString trimmed_helper(const CVxString& s);
    static CVxString trimmed_helper(CVxString& s);
    static CVxString simplified_helper(const CVxString& s);
    static CVxString simplified_helper(CVxString& s);
    static CVxString toUpper_helper(const CVxString& s);
    static CVxString toUpper_helper(CVxString& s);
    static CVxString toLower_helper(const CVxString& s);
    static CVxString toLower_helper(CVxString& s);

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

// Concatenation. Inline, so that plug-ins reach it through the exported append.

inline CVxString operator+(const CVxString& a, const CVxString& b)
{
    CVxString result(a);
    result.append(b);
    return result;
}

inline CVxString operator+(const CVxString& a, const char* s)
{
    CVxString result(a);
    result.append(s);
    return result;
}

// The ASCII upper case of a code point; every other value, beyond U+10FFFF too, is kept.
constexpr unsigned int VxAsciiToUpper(unsigned int codePoint) noexcept
{
    return codePoint - 'a' < 26u ? codePoint - 0x20 : codePoint;
}
