#include "CVxString.h"

#include "CVxMessageLogger.h"
#include "CVxString_p.h"
#include "CVxVarLengthArray.h"
#include "VxCodePage.h"
#include "VxTextCodec.h"

#include <emmintrin.h>

#include <cstring>
#include <string>
#include <type_traits>

using VxStringBlock::Data;
using VxStringBlock::staticEmpty;
using VxStringBlock::staticNull;

namespace {

// Room the local 8-bit conversions try first, before asking the platform for more.
constexpr int kLocalBufferSize = 4096;

// A byte array holds its bytes up to its size; as text it ends at the first zero byte.
int textSizeOf(const CVxByteArray& bytes)
{
    const void* zero = std::memchr(bytes.constData(), 0, std::size_t(bytes.size()));
    return zero ? int(static_cast<const char*>(zero) - bytes.constData()) : bytes.size();
}

// A byte array as text: null stays null; otherwise its bytes up to the first zero byte.
CVxString decodedText(const CVxByteArray& bytes, CVxString (*decode)(const char*, int))
{
    if (bytes.isNull())
        return CVxString();
    return decode(bytes.constData(), textSizeOf(bytes));
}

CVxString adopt(Data* block)
{
    return CVxString(SVxStringDataPtr { block });
}

// A byte array is exactly one block pointer; being standard-layout, it shares its address with that
// pointer, which is how a block leaves a string for a byte array without a copy.
CVxByteArray byteArrayOwning(SVxArrayData* block)
{
    static_assert(std::is_standard_layout_v<CVxByteArray> && sizeof(CVxByteArray) == sizeof(SVxArrayData*),
        "a byte array is one block pointer");
    CVxByteArray bytes; // null: the static block needs no release
    *reinterpret_cast<SVxArrayData**>(&bytes) = block;
    return bytes;
}

// Units above 0xFF become '?'; the rest keep their low byte.
__m128i toLatin1Range(__m128i units)
{
    const __m128i inRange = _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0xff)), _mm_setzero_si128());
    return _mm_or_si128(_mm_and_si128(inRange, units), _mm_andnot_si128(inRange, _mm_set1_epi16('?')));
}

// Each step loads its 16 units before it stores their 16 bytes, so `out` may be the very block
// that holds the units: narrowing from the front never overwrites a unit not yet read.
void narrowToLatin1(char* out, const unsigned short* units, int size)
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

const unsigned short* unitsOf(const CVxChar* units)
{
    return reinterpret_cast<const unsigned short*>(units);
}

} // namespace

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
    : d(fromAscii_helper(utf8.constData(), textSizeOf(utf8)))
{
}

CVxString& CVxString::operator=(CVxLatin1String latin1)
{
    const int size = latin1.size();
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

CVxByteArray CVxString::toLatin1_helper(const CVxString& string)
{
    if (string.isNull())
        return CVxByteArray();
    return toLatin1_helper(string.unicode(), string.size());
}

CVxByteArray CVxString::toLatin1_helper(const CVxChar* data, int size)
{
    CVxByteArray bytes(size, Vx::NoInit);
    narrowToLatin1(bytes.data(), unitsOf(data), size);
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
    return byteArrayOwning(block);
}

CVxByteArray CVxString::toUtf8_helper(const CVxString& string)
{
    if (string.isNull())
        return CVxByteArray();
    return VxUtf16ToUtf8(unitsOf(string.unicode()), string.size());
}

CVxByteArray CVxString::toLocal8Bit_helper(const CVxChar* data, int size)
{
    if (!data)
        return CVxByteArray();
    if (size == 0)
        return CVxByteArray("", 0);
    CVxByteArray bytes(kLocalBufferSize, '\0');
    SVxCodePageResult result = VxUtf16ToLocal8Bit(unitsOf(data), size, bytes.data(), bytes.size() - 1);
    while (result.status == EVxCodePageStatus::BufferTooSmall) {
        bytes.resize(result.length + 1);
        result = VxUtf16ToLocal8Bit(unitsOf(data), size, bytes.data(), bytes.size() - 1);
    }
    bytes.resize(result.status == EVxCodePageStatus::Ok ? result.length : 0);
    return bytes;
}
