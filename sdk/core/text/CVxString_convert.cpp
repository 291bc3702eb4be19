#include "CVxString.h"

#include "CVxMessageLogger.h"
#include "CVxStringRef.h"
#include "CVxString_p.h"
#include "CVxVarLengthArray.h"
#include "VxCodePage.h"
#include "VxTextCodec.h"

#include <QString>

#include <emmintrin.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

using VxStringBlock::Data;
using VxStringBlock::narrowToLatin1;
using VxStringBlock::staticEmpty;
using VxStringBlock::staticNull;

namespace {

// Room the local 8-bit conversions try first, before asking the platform for more.
constexpr int kLocalBufferSize = 4096;

// A byte array as text: null stays null; otherwise its bytes up to the first zero byte.
CVxString decodedText(const CVxByteArray& bytes, CVxString (*decode)(const char*, int))
{
    if (bytes.isNull())
        return CVxString();
    return decode(bytes.constData(), VxStringBlock::textSizeOf(bytes));
}

template <typename Element> int elementsBeforeZero(const Element* elements)
{
    return int(std::char_traits<Element>::length(elements));
}

// Bytes in `size` elements. No block holds 2 GB, so a count beyond an int is clamped and the text
// fails to allocate, as any text too large does, instead of overflowing.
int byteCountOf(int size, int elementSize)
{
    return std::min(size, INT_MAX / elementSize) * elementSize;
}

CVxString adopt(Data* block)
{
    return CVxString(SVxStringDataPtr { block });
}

// Units above 0xFF become '?'; the rest keep their low byte.
__m128i toLatin1Range(__m128i units)
{
    const __m128i inRange = _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0xff)), _mm_setzero_si128());
    return _mm_or_si128(_mm_and_si128(inRange, units), _mm_andnot_si128(inRange, _mm_set1_epi16('?')));
}

bool hasSurrogate(__m128i units)
{
    const __m128i surrogateBits = _mm_and_si128(units, _mm_set1_epi16(short(0xf800)));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(surrogateBits, _mm_set1_epi16(short(0xd800)))) != 0;
}

// One 32-bit value per code point: runs of 8 units without surrogates are widened at once.
template <typename CodePoint> int toCodePoints(const unsigned short* units, int size, CodePoint* out)
{
    static_assert(sizeof(CodePoint) == 4, "code points are 32-bit");
    const unsigned short* end = units + size;
    CodePoint* const first = out;
    while (units < end) {
        if (end - units >= 8) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
            if (!hasSurrogate(block)) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(block, _mm_setzero_si128()));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(block, _mm_setzero_si128()));
                units += 8;
                out += 8;
                continue;
            }
        }
        const CVxChar unit(*units++);
        if (!unit.isSurrogate()) {
            *out++ = unit.unicode();
        } else if (unit.isHighSurrogate() && units < end && CVxChar(*units).isLowSurrogate()) {
            *out++ = 0x10000 + ((unsigned(unit.unicode()) - 0xd800) << 10) + (unsigned(*units++) - 0xdc00);
        } else {
            *out++ = CVxChar::ReplacementCharacter;
        }
    }
    return int(out - first);
}

const unsigned short* charUnitsOf(const CVxChar* units)
{
    return reinterpret_cast<const unsigned short*>(units);
}

template <typename CodePoints> CodePoints codePointsOf(const CVxString& string)
{
    CodePoints codePoints(std::size_t(string.size()), 0);
    codePoints.resize(std::size_t(toCodePoints(charUnitsOf(string.unicode()), string.size(), codePoints.data())));
    return codePoints;
}

} // namespace

// Each step loads its 16 units before it stores their 16 bytes, so `out` may be the very block
// that holds the units: narrowing from the front never overwrites a unit not yet read.
void VxStringBlock::narrowToLatin1(char* out, const unsigned short* units, int size)
{
    for (; size >= 16; size -= 16, units += 16, out += 16) {
        const __m128i low = toLatin1Range(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units)));
        const __m128i high = toLatin1Range(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
    }
    for (; size > 0; --size) {
        const unsigned short unit = *units++;
        *out++ = unit > 0xff ? '?' : char(unit);
    }
}

// Construction and assignment from encoded text

CVxString::CVxString(CVxLatin1String latin1)
    : d(fromLatin1_helper(latin1.latin1(), latin1.size()))
{
}

CVxString::CVxString(const char* utf8)
    : d(fromAscii_helper(utf8, -1))
{
}

CVxString::CVxString(const CVxByteArray& utf8)
    : d(fromAscii_helper(utf8.constData(), VxStringBlock::textSizeOf(utf8)))
{
}

CVxString& CVxString::operator=(CVxLatin1String latin1)
{
    const int size = latin1.size();
    // In place needs room for the text and its terminator, which a block of capacity 0 lacks.
    if (!isDetached() || d->isRaw() || int(d->capacity) <= size)
        return *this = fromLatin1(latin1.latin1(), size);
    if (size > 0)
        VxLatin1ToUtf16(d->data(), latin1.latin1(), size);
    d->size = size;
    d->data()[size] = 0;
    return *this;
}

CVxString& CVxString::operator=(const char* utf8)
{
    return *this = fromUtf8(utf8, -1);
}

CVxString& CVxString::operator=(const CVxByteArray& utf8)
{
    return *this = fromUtf8(utf8);
}

// Conversions from other encodings

CVxString CVxString::fromLatin1(const char* str, int size)
{
    return adopt(fromLatin1_helper(str, size));
}

CVxString CVxString::fromLatin1(const CVxByteArray& str)
{
    return decodedText(str, fromLatin1);
}

CVxString CVxString::fromUtf8(const char* str, int size)
{
    return fromUtf8_helper(str, size);
}

CVxString CVxString::fromUtf8(const CVxByteArray& str)
{
    return decodedText(str, fromUtf8_helper);
}

CVxString CVxString::fromLocal8Bit(const char* str, int size)
{
    return fromLocal8Bit_helper(str, size);
}

CVxString CVxString::fromLocal8Bit(const CVxByteArray& str)
{
    return decodedText(str, fromLocal8Bit_helper);
}

Data* CVxString::fromLatin1_helper(const char* str, int size)
{
    if (!str)
        return staticNull();
    if (size < 0)
        size = int(std::strlen(str));
    if (size == 0)
        return staticEmpty();
    Data* block = VxStringBlock::allocateSized(size);
    VxLatin1ToUtf16(block->data(), str, size);
    return block;
}

// Any negative size counts the bytes up to the zero byte: the decoder must never be handed a
// negative length.
Data* CVxString::fromAscii_helper(const char* str, int size)
{
    if (!str)
        return staticNull();
    if (size < 0)
        size = int(std::strlen(str));
    Data* block = VxStringBlock::allocateSized(size);
    block->size = int(VxUtf8ToUtf16(block->data(), str, size, nullptr) - block->data());
    block->data()[block->size] = 0;
    return block;
}

CVxString CVxString::fromUtf8_helper(const char* str, int size)
{
    return adopt(fromAscii_helper(str, size));
}

CVxString CVxString::fromLocal8Bit_helper(const char* str, int size)
{
    if (!str)
        return CVxString();
    if (size == 0 || (size < 0 && *str == 0))
        return adopt(staticEmpty());
    CVxVarLengthArray<unsigned short, kLocalBufferSize> units(kLocalBufferSize);
    SVxCodePageResult result = VxLocal8BitToUtf16(str, size, units.data(), units.size());
    while (result.status != EVxCodePageStatus::Ok) {
        if (result.status == EVxCodePageStatus::Failed) {
            CVxMessageLogger().warning("MultiByteToWideChar: Cannot convert multibyte text");
            return CVxString();
        }
        units.resize(result.length);
        result = VxLocal8BitToUtf16(str, size, units.data(), units.size());
    }
    int length = result.length;
    if (length <= 0)
        return CVxString();
    // A size of -1 converts the zero byte as well.
    if (units[length - 1] == 0)
        --length;
    return CVxString(reinterpret_cast<const CVxChar*>(units.data()), length);
}

CVxString CVxString::fromUtf16(const unsigned short* unicode, int size)
{
    if (!unicode)
        return CVxString();
    if (size < 0)
        size = elementsBeforeZero(reinterpret_cast<const char16_t*>(unicode));
    return VxUtf16BytesToString(reinterpret_cast<const char*>(unicode), byteCountOf(size, 2));
}

CVxString CVxString::fromUtf16(const char16_t* unicode, int size)
{
    return fromUtf16(reinterpret_cast<const unsigned short*>(unicode), size);
}

CVxString CVxString::fromUcs4(const unsigned int* unicode, int size)
{
    return fromUcs4(reinterpret_cast<const char32_t*>(unicode), size);
}

CVxString CVxString::fromUcs4(const char32_t* unicode, int size)
{
    if (!unicode)
        return CVxString();
    if (size < 0)
        size = elementsBeforeZero(unicode);
    return VxUcs4BytesToString(reinterpret_cast<const char*>(unicode), byteCountOf(size, 4));
}

CVxString CVxString::fromWCharArray(const wchar_t* string, int size)
{
    static_assert(sizeof(wchar_t) == 4, "wide strings are UCS-4 on this platform");
    return fromUcs4(reinterpret_cast<const char32_t*>(string), size);
}

CVxString CVxString::fromStdString(const std::string& str)
{
    return fromUtf8(str.data(), int(str.size()));
}

CVxString CVxString::fromStdWString(const std::wstring& str)
{
    return fromWCharArray(str.data(), int(str.size()));
}

CVxString CVxString::fromStdU16String(const std::u16string& str)
{
    return fromUtf16(str.data(), int(str.size()));
}

CVxString CVxString::fromStdU32String(const std::u32string& str)
{
    return fromUcs4(str.data(), int(str.size()));
}

CVxString CVxString::fromQString(const QString& str)
{
    if (str.isEmpty())
        return CVxString();
    return CVxString(reinterpret_cast<const CVxChar*>(str.constData()), str.size());
}

// Conversions to other encodings

CVxByteArray CVxString::toLatin1() const&
{
    return toLatin1_helper(*this);
}

CVxByteArray CVxString::toLatin1() &&
{
    return toLatin1_helper_inplace(*this);
}

CVxByteArray CVxString::toUtf8() const&
{
    return toUtf8_helper(*this);
}

CVxByteArray CVxString::toUtf8() &&
{
    return toUtf8_helper(*this);
}

CVxByteArray CVxString::toLocal8Bit() const&
{
    return toLocal8Bit_helper(isNull() ? nullptr : unicode(), size());
}

CVxByteArray CVxString::toLocal8Bit() &&
{
    return toLocal8Bit_helper(isNull() ? nullptr : unicode(), size());
}

std::string CVxString::toStdString() const
{
    const CVxByteArray bytes = toLocal8Bit();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

std::wstring CVxString::toStdWString() const
{
    return codePointsOf<std::wstring>(*this);
}

std::u16string CVxString::toStdU16String() const
{
    return std::u16string(reinterpret_cast<const char16_t*>(utf16()), std::size_t(size()));
}

std::u32string CVxString::toStdU32String() const
{
    return codePointsOf<std::u32string>(*this);
}

std::vector<unsigned int> CVxString::toUcs4() const
{
    std::vector<unsigned int> codePoints(static_cast<std::size_t>(size()));
    codePoints.resize(std::size_t(toUcs4_helper(charUnitsOf(unicode()), size(), codePoints.data())));
    return codePoints;
}

int CVxString::toWCharArray(wchar_t* array) const
{
    return toCodePoints(charUnitsOf(unicode()), size(), array);
}

QString CVxString::toQString() const
{
    if (isEmpty())
        return QString();
    return QString(reinterpret_cast<const QChar*>(unicode()), size());
}

CVxByteArray CVxString::toLatin1_helper(const CVxString& string)
{
    if (string.isNull())
        return CVxByteArray();
    return toLatin1_helper(string.unicode(), string.size());
}

CVxByteArray CVxString::toLatin1_helper(const CVxChar* data, int size)
{
    CVxByteArray bytes(size, Vx::NoInit);
    narrowToLatin1(bytes.data(), charUnitsOf(data), size);
    return bytes;
}

CVxByteArray CVxString::toLatin1_helper_inplace(CVxString& string)
{
    Data* block = string.d;
    // A block of capacity 0 has no room even for the terminator.
    if (!block->isDetached() || block->isRaw() || block->capacity == 0)
        return toLatin1_helper(string);
    string.d = staticNull();
    char* bytes = static_cast<char*>(block->elements());
    narrowToLatin1(bytes, block->data(), block->size);
    bytes[block->size] = '\0';
    block->capacity = unsigned(block->capacity) * 2u; // now counted in bytes
    return CVxByteArray(SVxByteArrayDataPtr { block });
}

CVxByteArray CVxString::toUtf8_helper(const CVxString& string)
{
    if (string.isNull())
        return CVxByteArray();
    return VxUtf16ToUtf8(charUnitsOf(string.unicode()), string.size());
}

CVxByteArray CVxString::toLocal8Bit_helper(const CVxChar* data, int size)
{
    if (!data)
        return CVxByteArray();
    if (size == 0)
        return CVxByteArray("", 0);
    CVxByteArray bytes(kLocalBufferSize, '\0');
    SVxCodePageResult result = VxUtf16ToLocal8Bit(charUnitsOf(data), size, bytes.data(), bytes.size() - 1);
    while (result.status == EVxCodePageStatus::BufferTooSmall) {
        bytes.resize(result.length + 1);
        result = VxUtf16ToLocal8Bit(charUnitsOf(data), size, bytes.data(), bytes.size() - 1);
    }
    bytes.resize(result.status == EVxCodePageStatus::Ok ? result.length : 0);
    return bytes;
}

int CVxString::toUcs4_helper(const unsigned short* units, int size, unsigned int* out)
{
    return toCodePoints(units, size, out);
}

// CVxStringRef conversions

namespace {

int sliceSize(const CVxStringRef& slice)
{
    return slice.size() > 0 ? slice.size() : 0;
}

} // namespace

CVxByteArray CVxStringRef::toLatin1() const
{
    if (isNull())
        return CVxByteArray();
    return CVxString::toLatin1_helper(unicode(), sliceSize(*this));
}

CVxByteArray CVxStringRef::toUtf8() const
{
    if (isNull())
        return CVxByteArray();
    return VxUtf16ToUtf8(charUnitsOf(unicode()), sliceSize(*this));
}

CVxByteArray CVxStringRef::toLocal8Bit() const
{
    return CVxString::toLocal8Bit_helper(unicode(), sliceSize(*this));
}
