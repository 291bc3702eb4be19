#include "VxUnitScan_p.h"

#include <emmintrin.h>

namespace VxUnitScan {
namespace {

// The walks below ask a source of hits for `hitLanes(i)`, 8 lanes that are all ones where the unit
// at i + lane is a hit, and for `hit(i)`, the test of one unit. They take 32 units per step with one
// test for the four vectors, then 8 at a time, and finish with one vector that overlaps the units
// already seen (masked off) rather than a scalar tail; only a range of fewer than 8 units is walked
// unit by unit. A lane mask has two bits per unit, as _mm_movemask_epi8 gives them.

unsigned maskOf(__m128i lanes)
{
    return unsigned(_mm_movemask_epi8(lanes));
}
int firstUnitOf(unsigned mask)
{
    return __builtin_ctz(mask) / 2;
}
int lastUnitOf(unsigned mask)
{
    return (31 - __builtin_clz(mask)) / 2;
}
// The lanes at and above `lane`, and the lanes at and below it.
unsigned lanesFrom(int lane)
{
    return 0xffffu << (2 * lane) & 0xffffu;
}
unsigned lanesUpTo(int lane)
{
    return 0xffffu >> (14 - 2 * lane);
}

template <typename Hits> int firstHit(const Hits& source, int from, int size)
{
    int i = from;
    if (size - i < 8) {
        for (; i < size; ++i) {
            if (source.hit(i))
                return i;
        }
        return -1;
    }
    for (; size - i >= 32; i += 32) {
        const __m128i h0 = source.hitLanes(i);
        const __m128i h1 = source.hitLanes(i + 8);
        const __m128i h2 = source.hitLanes(i + 16);
        const __m128i h3 = source.hitLanes(i + 24);
        if (!maskOf(_mm_or_si128(_mm_or_si128(h0, h1), _mm_or_si128(h2, h3))))
            continue;
        if (const unsigned low = maskOf(h0) | maskOf(h1) << 16)
            return i + firstUnitOf(low);
        return i + 16 + firstUnitOf(maskOf(h2) | maskOf(h3) << 16);
    }
    for (; size - i >= 8; i += 8) {
        if (const unsigned mask = maskOf(source.hitLanes(i)))
            return i + firstUnitOf(mask);
    }
    if (i == size)
        return -1;
    const int last = size - 8;
    const unsigned mask = maskOf(source.hitLanes(last)) & lanesFrom(i - last);
    return mask ? last + firstUnitOf(mask) : -1;
}

// Visits [0, from] from the end.
template <typename Hits> int lastHit(const Hits& source, int from)
{
    int end = from + 1;
    if (end < 8) {
        while (end > 0) {
            if (source.hit(--end))
                return end;
        }
        return -1;
    }
    for (; end >= 32; end -= 32) {
        const __m128i h0 = source.hitLanes(end - 32);
        const __m128i h1 = source.hitLanes(end - 24);
        const __m128i h2 = source.hitLanes(end - 16);
        const __m128i h3 = source.hitLanes(end - 8);
        if (!maskOf(_mm_or_si128(_mm_or_si128(h0, h1), _mm_or_si128(h2, h3))))
            continue;
        if (const unsigned high = maskOf(h2) | maskOf(h3) << 16)
            return end - 16 + lastUnitOf(high);
        return end - 32 + lastUnitOf(maskOf(h0) | maskOf(h1) << 16);
    }
    for (; end >= 8; end -= 8) {
        if (const unsigned mask = maskOf(source.hitLanes(end - 8)))
            return end - 8 + lastUnitOf(mask);
    }
    if (end == 0)
        return -1;
    const unsigned mask = maskOf(source.hitLanes(0)) & lanesUpTo(end - 1);
    return mask ? lastUnitOf(mask) : -1;
}

// Hit lanes are -1, so subtracting them counts; a 16-bit lane is flushed long before it could wrap.
template <typename Hits> int countHits(const Hits& source, int size)
{
    if (size < 8) {
        int count = 0;
        for (int i = 0; i < size; ++i)
            count += source.hit(i) ? 1 : 0;
        return count;
    }
    constexpr int kUnitsPerFlush = 8 * 0x7fff;
    const __m128i ones = _mm_set1_epi16(1);
    int count = 0;
    int i = 0;
    while (size - i >= 8) {
        const int stop = size - i > kUnitsPerFlush ? i + kUnitsPerFlush : size;
        __m128i lanes = _mm_setzero_si128();
        for (; stop - i >= 8; i += 8)
            lanes = _mm_sub_epi16(lanes, source.hitLanes(i));
        const __m128i pairs = _mm_madd_epi16(lanes, ones);
        const __m128i halves = _mm_add_epi32(pairs, _mm_shuffle_epi32(pairs, _MM_SHUFFLE(1, 0, 3, 2)));
        count += _mm_cvtsi128_si32(_mm_add_epi32(halves, _mm_shuffle_epi32(halves, _MM_SHUFFLE(2, 3, 0, 1))));
    }
    if (i == size)
        return count;
    const int last = size - 8;
    return count + __builtin_popcount(maskOf(source.hitLanes(last)) & lanesFrom(i - last)) / 2;
}

const unsigned short* rawUnits(const CVxChar* units)
{
    return reinterpret_cast<const unsigned short*>(units);
}
__m128i load8(const unsigned short* units)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
}
__m128i allOnes()
{
    return _mm_set1_epi8(-1);
}

// A to Z plus 0x20 in every lane: (unit - 'A') <= 25 unsigned, by saturating subtraction.
__m128i foldLanes(__m128i units)
{
    const __m128i offset = _mm_sub_epi16(units, _mm_set1_epi16(0x41));
    const __m128i isUpper = _mm_cmpeq_epi16(_mm_subs_epu16(offset, _mm_set1_epi16(25)), _mm_setzero_si128());
    return _mm_add_epi16(units, _mm_and_si128(isUpper, _mm_set1_epi16(0x20)));
}

// Values under a case rule, one unit or 8 lanes at a time.
struct MatchCaseLanes : MatchCaseValue {
    static __m128i lanes(__m128i units) { return units; }
};
struct IgnoreCaseLanes : IgnoreCaseValue {
    static __m128i lanes(__m128i units) { return foldLanes(units); }
};

// Hits are the units equal to one value.
class OneUnit {
public:
    OneUnit(const CVxChar* units, unsigned short unit)
        : m_units(rawUnits(units))
        , m_unit(unit)
        , m_lanes(_mm_set1_epi16(short(unit)))
    {
    }

    __m128i hitLanes(int i) const { return _mm_cmpeq_epi16(load8(m_units + i), m_lanes); }
    bool hit(int i) const { return m_units[i] == m_unit; }

private:
    const unsigned short* m_units;
    unsigned short m_unit;
    __m128i m_lanes;
};

// Hits are the units equal to either case of a letter: two comparisons are cheaper than a fold.
class LetterEitherCase {
public:
    LetterEitherCase(const CVxChar* units, unsigned short lower)
        : m_units(rawUnits(units))
        , m_lower(lower)
        , m_lowerLanes(_mm_set1_epi16(short(lower)))
        , m_upperLanes(_mm_set1_epi16(short(lower - 0x20)))
    {
    }

    __m128i hitLanes(int i) const
    {
        const __m128i units = load8(m_units + i);
        return _mm_or_si128(_mm_cmpeq_epi16(units, m_lowerLanes), _mm_cmpeq_epi16(units, m_upperLanes));
    }
    bool hit(int i) const { return foldUnit(m_units[i]) == m_lower; }

private:
    const unsigned short* m_units;
    unsigned short m_lower;
    __m128i m_lowerLanes;
    __m128i m_upperLanes;
};

// Runs `walk` with the cheapest source of hits for ch: only a letter under Vx::IgnoreCase needs the
// fold.
template <typename Walk> int withUnitTargets(const CVxChar* units, CVxChar ch, Vx::CaseSensitivity cs, Walk walk)
{
    const unsigned short value = valueOf(ch, cs);
    if (cs == Vx::IgnoreCase && value - 0x61u <= 25u)
        return walk(LetterEitherCase(units, value));
    return walk(OneUnit(units, value));
}

// Hits are the units where two texts differ.
template <typename CaseRule> class Differences {
public:
    Differences(const CVxChar* a, const CVxChar* b)
        : m_a(rawUnits(a))
        , m_b(rawUnits(b))
    {
    }

    __m128i hitLanes(int i) const
    {
        const __m128i equal = _mm_cmpeq_epi16(CaseRule::lanes(load8(m_a + i)), CaseRule::lanes(load8(m_b + i)));
        return _mm_xor_si128(equal, allOnes());
    }
    bool hit(int i) const { return CaseRule::of(m_a[i]) != CaseRule::of(m_b[i]); }

private:
    const unsigned short* m_a;
    const unsigned short* m_b;
};

// Hits are the units that differ from the Latin-1 byte at the same index, widened 8 bytes at a time.
template <typename CaseRule> class Latin1Differences {
public:
    Latin1Differences(const CVxChar* units, const char* bytes)
        : m_units(rawUnits(units))
        , m_bytes(bytes)
    {
    }

    __m128i hitLanes(int i) const
    {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m_bytes + i));
        const __m128i widened = _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
        const __m128i equal = _mm_cmpeq_epi16(CaseRule::lanes(load8(m_units + i)), CaseRule::lanes(widened));
        return _mm_xor_si128(equal, allOnes());
    }
    bool hit(int i) const { return CaseRule::of(m_units[i]) != CaseRule::of(static_cast<unsigned char>(m_bytes[i])); }

private:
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
    return withUnitTargets(units, ch, cs, [&](const auto& targets) { return firstHit(targets, from, size); });
}

int findUnitBackward(const CVxChar* units, int from, CVxChar ch, Vx::CaseSensitivity cs)
{
    return withUnitTargets(units, ch, cs, [&](const auto& targets) { return lastHit(targets, from); });
}

int countUnit(const CVxChar* units, int size, CVxChar ch, Vx::CaseSensitivity cs)
{
    return withUnitTargets(units, ch, cs, [&](const auto& targets) { return countHits(targets, size); });
}

int mismatch(const CVxChar* a, const CVxChar* b, int n, Vx::CaseSensitivity cs)
{
    if (cs == Vx::IgnoreCase)
        return indexOrEnd(firstHit(Differences<IgnoreCaseLanes>(a, b), 0, n), n);
    return indexOrEnd(firstHit(Differences<MatchCaseLanes>(a, b), 0, n), n);
}

int mismatchLatin1(const CVxChar* units, const char* bytes, int n, Vx::CaseSensitivity cs)
{
    if (cs == Vx::IgnoreCase)
        return indexOrEnd(firstHit(Latin1Differences<IgnoreCaseLanes>(units, bytes), 0, n), n);
    return indexOrEnd(firstHit(Latin1Differences<MatchCaseLanes>(units, bytes), 0, n), n);
}

} // namespace VxUnitScan
