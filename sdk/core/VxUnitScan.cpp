#include "VxUnitScan_p.h"

#include <emmintrin.h>

namespace VxUnitScan {
namespace {

// A hit mask has two bits per unit, as _mm_movemask_epi8 gives them for 16-bit lanes: bits 0-15 for
// the first 8 units of a block, bits 16-31 for the next 8.
int firstUnitOf(unsigned hits)
{
    return __builtin_ctz(hits) / 2;
}
int lastUnitOf(unsigned hits)
{
    return (31 - __builtin_clz(hits)) / 2;
}
int unitsIn(unsigned hits)
{
    return __builtin_popcount(hits) / 2;
}

const unsigned short* rawUnits(const CVxChar* units)
{
    return reinterpret_cast<const unsigned short*>(units);
}
__m128i load8(const unsigned short* units)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
}
unsigned maskOf(__m128i lanes)
{
    return unsigned(_mm_movemask_epi8(lanes));
}

// A to Z plus 0x20 in every lane: (unit - 'A') <= 25 unsigned, by saturating subtraction.
__m128i foldLanes(__m128i units)
{
    const __m128i offset = _mm_sub_epi16(units, _mm_set1_epi16(0x41));
    const __m128i isUpper = _mm_cmpeq_epi16(_mm_subs_epu16(offset, _mm_set1_epi16(25)), _mm_setzero_si128());
    return _mm_add_epi16(units, _mm_and_si128(isUpper, _mm_set1_epi16(0x20)));
}

// The walks below visit units in blocks of 16, then one block of 8, then one by one. A source of hits
// gives the masks of the blocks at index i (`hits16(i)`, `hits8(i)`) and tests one unit (`hit(i)`).
template <typename Hits> int firstHit(const Hits& source, int from, int size)
{
    int i = from;
    for (; size - i >= 16; i += 16) {
        if (const unsigned hits = source.hits16(i))
            return i + firstUnitOf(hits);
    }
    if (size - i >= 8) {
        if (const unsigned hits = source.hits8(i))
            return i + firstUnitOf(hits);
        i += 8;
    }
    for (; i < size; ++i) {
        if (source.hit(i))
            return i;
    }
    return -1;
}

// Visits [0, from] from the end.
template <typename Hits> int lastHit(const Hits& source, int from)
{
    int end = from + 1;
    for (; end >= 16; end -= 16) {
        if (const unsigned hits = source.hits16(end - 16))
            return end - 16 + lastUnitOf(hits);
    }
    if (end >= 8) {
        if (const unsigned hits = source.hits8(end - 8))
            return end - 8 + lastUnitOf(hits);
        end -= 8;
    }
    while (end > 0) {
        if (source.hit(--end))
            return end;
    }
    return -1;
}

template <typename Hits> int countHits(const Hits& source, int size)
{
    int count = 0;
    int i = 0;
    for (; size - i >= 16; i += 16)
        count += unitsIn(source.hits16(i));
    if (size - i >= 8) {
        count += unitsIn(source.hits8(i));
        i += 8;
    }
    for (; i < size; ++i)
        count += source.hit(i) ? 1 : 0;
    return count;
}

// The units that match ch: ch itself, and with Vx::IgnoreCase both cases of a letter.
class UnitTargets {
public:
    UnitTargets(const CVxChar* units, CVxChar ch, Vx::CaseSensitivity cs)
        : m_units(rawUnits(units))
        , m_first(valueOf(ch, cs))
        , m_second(cs == Vx::IgnoreCase && m_first - 0x61u <= 25u ? m_first - 0x20 : m_first)
        , m_firstLanes(_mm_set1_epi16(short(m_first)))
        , m_secondLanes(_mm_set1_epi16(short(m_second)))
    {
    }

    unsigned hits8(int i) const
    {
        const __m128i units = load8(m_units + i);
        return maskOf(_mm_or_si128(_mm_cmpeq_epi16(units, m_firstLanes), _mm_cmpeq_epi16(units, m_secondLanes)));
    }
    unsigned hits16(int i) const { return hits8(i) | hits8(i + 8) << 16; }
    bool hit(int i) const { return m_units[i] == m_first || m_units[i] == m_second; }

private:
    const unsigned short* m_units;
    unsigned short m_first;
    unsigned short m_second;
    __m128i m_firstLanes;
    __m128i m_secondLanes;
};

// Values under the case rule, one unit or 8 lanes at a time.
template <bool Fold> struct CaseRule {
    static __m128i lanes(__m128i units) { return Fold ? foldLanes(units) : units; }
    static unsigned short value(unsigned short unit) { return Fold ? foldUnit(unit) : unit; }
};

// Hits are the units where two texts differ.
template <bool Fold> class Differences : CaseRule<Fold> {
public:
    Differences(const CVxChar* a, const CVxChar* b)
        : m_a(rawUnits(a))
        , m_b(rawUnits(b))
    {
    }

    unsigned hits8(int i) const
    {
        return maskOf(_mm_cmpeq_epi16(lanes(load8(m_a + i)), lanes(load8(m_b + i)))) ^ 0xffffu;
    }
    unsigned hits16(int i) const { return hits8(i) | hits8(i + 8) << 16; }
    bool hit(int i) const { return value(m_a[i]) != value(m_b[i]); }

private:
    using CaseRule<Fold>::lanes;
    using CaseRule<Fold>::value;

    const unsigned short* m_a;
    const unsigned short* m_b;
};

// Hits are the units that differ from the Latin-1 byte at the same index; 16 bytes widen per block.
template <bool Fold> class Latin1Differences : CaseRule<Fold> {
public:
    Latin1Differences(const CVxChar* units, const char* bytes)
        : m_units(rawUnits(units))
        , m_bytes(bytes)
    {
    }

    unsigned hits16(int i) const
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_bytes + i));
        const __m128i zero = _mm_setzero_si128();
        return differences(i, _mm_unpacklo_epi8(bytes, zero))
            | differences(i + 8, _mm_unpackhi_epi8(bytes, zero)) << 16;
    }
    unsigned hits8(int i) const
    {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m_bytes + i));
        return differences(i, _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
    }
    bool hit(int i) const { return value(m_units[i]) != value(static_cast<unsigned char>(m_bytes[i])); }

private:
    using CaseRule<Fold>::lanes;
    using CaseRule<Fold>::value;

    unsigned differences(int i, __m128i widened) const
    {
        return maskOf(_mm_cmpeq_epi16(lanes(load8(m_units + i)), lanes(widened))) ^ 0xffffu;
    }

    const unsigned short* m_units;
    const char* m_bytes;
};

int indexOrEnd(int index, int n)
{
    return index < 0 ? n : index;
}

} // namespace

int findUnit(const CVxChar* units, int from, int size, CVxChar ch, Vx::CaseSensitivity cs)
{
    return firstHit(UnitTargets(units, ch, cs), from, size);
}

int findUnitBackward(const CVxChar* units, int from, CVxChar ch, Vx::CaseSensitivity cs)
{
    return lastHit(UnitTargets(units, ch, cs), from);
}

int countUnit(const CVxChar* units, int size, CVxChar ch, Vx::CaseSensitivity cs)
{
    return countHits(UnitTargets(units, ch, cs), size);
}

int mismatch(const CVxChar* a, const CVxChar* b, int n, Vx::CaseSensitivity cs)
{
    if (cs == Vx::IgnoreCase)
        return indexOrEnd(firstHit(Differences<true>(a, b), 0, n), n);
    return indexOrEnd(firstHit(Differences<false>(a, b), 0, n), n);
}

int mismatchLatin1(const CVxChar* units, const char* bytes, int n, Vx::CaseSensitivity cs)
{
    if (cs == Vx::IgnoreCase)
        return indexOrEnd(firstHit(Latin1Differences<true>(units, bytes), 0, n), n);
    return indexOrEnd(firstHit(Latin1Differences<false>(units, bytes), 0, n), n);
}

} // namespace VxUnitScan
