#include "CVxString.h"

#include "CVxMessageLogger.h"
#include "CVxString_p.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using VxStringBlock::Data;
using VxStringBlock::staticEmpty;
using VxStringBlock::staticNull;

namespace {

using VxStringBlock::kUnitSize;
constexpr std::size_t kAlignment = 8;

[[noreturn]] void outOfMemory(std::uint64_t units)
{
    CVxMessageLogger().error(
        "CVxString: Cannot allocate a block of %llu units", static_cast<unsigned long long>(units));
    std::abort();
}

int unitsBeforeTerminator(const CVxChar* unicode)
{
    const CVxChar* end = unicode;
    while (end->unicode() != 0)
        ++end;
    return int(end - unicode);
}

Data* copyOfUnits(const CVxChar* unicode, int size)
{
    if (size == 0)
        return staticEmpty();
    Data* block = VxStringBlock::allocateSized(size);
    std::memcpy(block->data(), unicode, std::size_t(size) * kUnitSize);
    return block;
}

// Points a header-only block at units that the caller owns.
void pointAtRawUnits(Data* block, const CVxChar* unicode, int size)
{
    block->size = std::max(size, 0);
    block->offset = std::int64_t(reinterpret_cast<std::uintptr_t>(unicode) - reinterpret_cast<std::uintptr_t>(block));
}

// Units above U+058F and below U+1100, or above U+FB0F, need complex shaping.
bool isComplexUnit(unsigned short unit)
{
    return (unit > 0x058f && unit < 0x1100) || unit > 0xfb0f;
}

bool hasComplexUnit(__m128i units)
{
    const __m128i zero = _mm_setzero_si128();
    // Unsigned range test through wrap-around: unit - 0x0590 <= 0x0b6f.
    const __m128i shifted = _mm_sub_epi16(units, _mm_set1_epi16(0x0590));
    const __m128i inRange = _mm_cmpeq_epi16(_mm_subs_epu16(shifted, _mm_set1_epi16(0x0b6f)), zero);
    const __m128i notAbove = _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(short(0xfb0f))), zero);
    return _mm_movemask_epi8(_mm_or_si128(inRange, _mm_xor_si128(notAbove, _mm_set1_epi8(-1)))) != 0;
}

} // namespace

namespace VxStringBlock {

Data* tryAllocate(std::uint64_t capacity, unsigned options)
{
    return static_cast<Data*>(SVxArrayData::allocate(kUnitSize, kAlignment, capacity, options));
}

Data* allocate(std::uint64_t capacity, unsigned options)
{
    Data* block = tryAllocate(capacity, options);
    if (!block)
        outOfMemory(capacity);
    return block;
}

Data* allocateSized(int size)
{
    Data* block = allocate(std::uint64_t(size) + 1, 0);
    block->size = size;
    block->data()[size] = 0;
    return block;
}

void release(Data* block)
{
    if (block->release())
        SVxArrayData::deallocate(block, kUnitSize, kAlignment);
}

} // namespace VxStringBlock

// Construction, assignment and destruction

CVxString::CVxString() noexcept
    : d(staticNull())
{
}

CVxString::CVxString(const CVxChar* unicode, int size)
    : d(unicode ? copyOfUnits(unicode, size < 0 ? unitsBeforeTerminator(unicode) : size) : staticNull())
{
}

CVxString::CVxString(CVxChar ch)
    : d(VxStringBlock::allocateSized(1))
{
    d->data()[0] = ch.unicode();
}

CVxString::CVxString(int size, CVxChar ch)
    : d(size > 0 ? VxStringBlock::allocateSized(size) : staticEmpty())
{
    std::fill_n(d->data(), d->size, ch.unicode());
}

// A negative size would leave a size that no block has room for; it counts as 0.
CVxString::CVxString(int size, Vx::Initialization)
    : d(VxStringBlock::allocateSized(std::max(size, 0)))
{
}

CVxString::CVxString(CVxString&& other) noexcept
    : d(other.d)
{
    other.d = staticNull();
}

CVxString::~CVxString()
{
    VxStringBlock::release(d);
}

CVxString& CVxString::operator=(const CVxString& other)
{
    // Acquire before release, so that assigning a string to itself never frees its block.
    other.d->acquire();
    Data* old = d;
    d = other.d;
    VxStringBlock::release(old);
    return *this;
}

CVxString& CVxString::operator=(CVxChar ch)
{
    if (isDetached() && !d->isRaw() && capacity() >= 1) {
        d->data()[0] = ch.unicode();
        d->data()[1] = 0;
        d->size = 1;
        return *this;
    }
    return *this = CVxString(ch);
}

CVxString& CVxString::operator=(char ch)
{
    return *this = CVxChar(ch);
}

void CVxString::clear()
{
    if (!isNull())
        *this = CVxString();
}

// Size, capacity and sharing

bool CVxString::isNull() const noexcept
{
    return d == staticNull();
}

void CVxString::reallocData(unsigned alloc, bool grow)
{
    const unsigned options
        = (d->keepCapacity ? SVxArrayData::AllocKeepCapacity : 0u) | (grow ? SVxArrayData::AllocGrow : 0u);
    if (d->isDetached() && !d->isRaw()) {
        SVxArrayData* moved = SVxArrayData::reallocateUnaligned(d, kUnitSize, alloc, options);
        if (!moved)
            outOfMemory(alloc);
        d = static_cast<Data*>(moved);
        return;
    }
    Data* block = VxStringBlock::allocate(alloc, options);
    const int kept = int(std::min<unsigned>(alloc - 1, unsigned(d->size)));
    std::memcpy(block->data(), d->data(), std::size_t(kept) * kUnitSize);
    block->size = kept;
    block->data()[kept] = 0;
    VxStringBlock::release(d);
    d = block;
}

void CVxString::reserve(int n)
{
    if (d->isShared() || unsigned(n) >= unsigned(d->capacity))
        reallocData(unsigned(std::max(n, d->size)) + 1u, false);
    d->keepCapacity = 1;
}

void CVxString::squeeze()
{
    if (d->isShared() || unsigned(d->size) + 1u < unsigned(d->capacity))
        reallocData(unsigned(d->size) + 1u, false);
    d->keepCapacity = 0;
}

void CVxString::resize(int n)
{
    n = std::max(n, 0);
    // The caller's units are never written, so a raw string can only shrink in place.
    if (d->isRaw() && d->isDetached() && n < d->size) {
        d->size = n;
        return;
    }
    if (d->isShared() || unsigned(d->capacity) < unsigned(n) + 1u)
        reallocData(unsigned(n) + 1u, true);
    d->size = n;
    d->data()[n] = 0;
}

void CVxString::resize(int n, CVxChar fill)
{
    const int oldSize = d->size;
    resize(n);
    if (n > oldSize)
        std::fill_n(d->data() + oldSize, n - oldSize, fill.unicode());
}

void CVxString::truncate(int pos)
{
    if (pos < d->size)
        resize(pos);
}

void CVxString::chop(int n)
{
    if (n > 0)
        resize(d->size - n);
}

CVxString& CVxString::fill(CVxChar ch, int size)
{
    resize(size < 0 ? d->size : size);
    detach(); // a raw string that shrank still points at the caller's units
    std::fill_n(d->data(), d->size, ch.unicode());
    return *this;
}

void CVxString::expand(int i)
{
    resize(std::max(i + 1, d->size), CVxChar(' '));
}

// Element access and iteration

const unsigned short* CVxString::utf16() const
{
    if (d->isRaw())
        const_cast<CVxString*>(this)->reallocData(unsigned(d->size) + 1u, false);
    return d->data();
}

bool CVxString::isSimpleText() const
{
    const unsigned short* unit = d->data();
    const unsigned short* end = unit + d->size;
    for (; end - unit >= 8; unit += 8) {
        if (hasComplexUnit(_mm_loadu_si128(reinterpret_cast<const __m128i*>(unit))))
            return false;
    }
    return std::none_of(unit, end, isComplexUnit);
}

// Raw data

CVxString CVxString::fromRawData(const CVxChar* unicode, int size)
{
    if (!unicode)
        return CVxString();
    if (size <= 0)
        return CVxString(SVxStringDataPtr { staticEmpty() });
    Data* block = VxStringBlock::allocate(0, SVxArrayData::AllocHeaderOnly);
    pointAtRawUnits(block, unicode, size);
    return CVxString(SVxStringDataPtr { block });
}

CVxString& CVxString::setRawData(const CVxChar* unicode, int size)
{
    if (!unicode) {
        clear();
        return *this;
    }
    if (d->isDetached() && d->capacity == 0 && d->isRaw()) {
        pointAtRawUnits(d, unicode, size);
        return *this;
    }
    return *this = fromRawData(unicode, size);
}

CVxString& CVxString::setUnicode(const CVxChar* unicode, int size)
{
    resize(size);
    if (!unicode || size <= 0)
        return *this;
    detach(); // a raw string that shrank still points at the caller's units
    // memmove: the units may come from this very block.
    std::memmove(d->data(), unicode, std::size_t(size) * kUnitSize);
    return *this;
}

CVxString& CVxString::setUtf16(const unsigned short* utf16, int size)
{
    return setUnicode(reinterpret_cast<const CVxChar*>(utf16), size);
}
