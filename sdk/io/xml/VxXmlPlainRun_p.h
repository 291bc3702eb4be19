#pragma once

#include <emmintrin.h>

// Runs of units that a scanner takes as they stand, so that the reader copies them at once: a run
// ends at a unit below 0x20 (tab and line feed excepted when withTabAndLineFeed), at 0xFFFE or 0xFFFF
// (neither is a character), and at any of `stops`.
template <bool withTabAndLineFeed, unsigned short... stops> bool VxXmlIsPlainRunUnit(unsigned short unit)
{
    if (unit < 0x20)
        return withTabAndLineFeed && (unit == '\t' || unit == '\n');
    return unit < 0xFFFE && ((unit != stops) && ...);
}

// Where the run of such units from `from` ends: the index of the first unit that ends it, or size.
// Eight units are tested at a time, as text runs are most of a document.
template <bool withTabAndLineFeed, unsigned short... stops>
int VxXmlPlainRunEnd(const unsigned short* units, int from, int size)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i all = _mm_set1_epi16(-1);
    int i = from;
    for (; size - i >= 8; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        // Units up to 0x1F saturate to 0 when 0x1F is taken away; 0xFFFE and 0xFFFF become 0xFFFF
        // when their low bit is set.
        __m128i ending = _mm_cmpeq_epi16(_mm_subs_epu16(v, _mm_set1_epi16(0x1F)), zero);
        if constexpr (withTabAndLineFeed) {
            const __m128i tabOrLineFeed
                = _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('\t')), _mm_cmpeq_epi16(v, _mm_set1_epi16('\n')));
            ending = _mm_andnot_si128(tabOrLineFeed, ending);
        }
        ending = _mm_or_si128(ending, _mm_cmpeq_epi16(_mm_or_si128(v, _mm_set1_epi16(1)), all));
        ((ending = _mm_or_si128(ending, _mm_cmpeq_epi16(v, _mm_set1_epi16(short(stops))))), ...);
        const unsigned mask = unsigned(_mm_movemask_epi8(ending));
        if (mask)
            return i + __builtin_ctz(mask) / 2;
    }
    while (i < size && VxXmlIsPlainRunUnit<withTabAndLineFeed, stops...>(units[i]))
        ++i;
    return i;
}
