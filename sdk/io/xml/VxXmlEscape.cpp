#include "VxXmlEscape_p.h"

#include "VxTextCodec.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include <emmintrin.h>

namespace {

using Unit = unsigned short;
// What an ASCII unit is written as: null when as it is, empty when it is dropped.
using Replacements = std::array<const char*, 0x80>;

constexpr Replacements replacementsFor(EVxXmlEscape how)
{
    Replacements table {};
    for (int unit = 0; unit < 0x20; ++unit)
        table[std::size_t(unit)] = unit == '\t' || unit == '\n' || unit == '\r' ? nullptr : "";
    if (how == EVxXmlEscape::None)
        return table;
    table['<'] = "&lt;";
    table['>'] = "&gt;";
    table['&'] = "&amp;";
    table['"'] = "&quot;";
    // The reader turns a carriage return into a line feed; only a reference keeps it.
    table['\r'] = "&#13;";
    if (how == EVxXmlEscape::AttributeValue) {
        table['\n'] = "&#10;";
        table['\t'] = "&#9;";
    }
    return table;
}

constexpr Replacements kReplacements[] = {
    replacementsFor(EVxXmlEscape::None),
    replacementsFor(EVxXmlEscape::CharacterData),
    replacementsFor(EVxXmlEscape::AttributeValue),
};

// The end of the run from `u` of units that are written as they are.
const Unit* plainRunEnd(const Unit* u, const Unit* end, const Replacements& table)
{
    while (u < end) {
        const Unit unit = *u;
        if (unit < 0x80) {
            if (table[unit])
                break;
            ++u;
        } else if ((unit & 0xF800) != 0xD800) {
            if (unit >= 0xFFFE)
                break;
            ++u;
        } else {
            if (unit >= 0xDC00 || end - u < 2 || (u[1] & 0xFC00) != 0xDC00)
                break;
            u += 2;
        }
    }
    return u;
}

// Writes eight units that are printable ASCII other than the markup characters, which every escape
// writes as they are, as their bytes; false, writing nothing, for any others.
bool writePlainAsciiEight(char*& out, const Unit* u)
{
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u));
    // From 0x20 to 0x7E: the distance from 0x20, which wraps for the units below, is at most 0x5E.
    const __m128i printable = _mm_cmpeq_epi16(
        _mm_subs_epu16(_mm_sub_epi16(units, _mm_set1_epi16(0x20)), _mm_set1_epi16(0x5E)), _mm_setzero_si128());
    const __m128i markup = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16('<')), _mm_cmpeq_epi16(units, _mm_set1_epi16('>'))),
        _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16('&')), _mm_cmpeq_epi16(units, _mm_set1_epi16('"'))));
    if (_mm_movemask_epi8(_mm_andnot_si128(markup, printable)) != 0xFFFF)
        return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
    out += 8;
    return true;
}

} // namespace

// Eight plain ASCII units at a time, which is most of a document: names and numbers. Otherwise one
// pass over ASCII; other runs are measured and encoded as a whole.
char* VxXmlEscapeToUtf8(char* out, const unsigned short* units, int count, EVxXmlEscape how)
{
    const Replacements& table = kReplacements[int(how)];
    const Unit* u = units;
    const Unit* const end = u + (count > 0 ? count : 0);
    const Unit* blockEnd = u;
    while (u < end) {
        if (u >= blockEnd) {
            if (end - u >= 8 && writePlainAsciiEight(out, u)) {
                u += 8;
                continue;
            }
            // The units of a block that is not plain go one at a time.
            blockEnd = u + std::min<std::ptrdiff_t>(8, end - u);
        }
        if (*u < 0x80) {
            const char* replacement = table[*u];
            if (!replacement)
                *out++ = char(*u);
            else
                for (; *replacement; ++replacement)
                    *out++ = *replacement;
            ++u;
            continue;
        }
        const Unit* const runEnd = plainRunEnd(u, end, table);
        // A unit from U+0080 up that stops a run at once is a forbidden one: it is dropped.
        if (runEnd == u) {
            ++u;
            continue;
        }
        out = VxUtf16ToUtf8(out, u, int(runEnd - u));
        u = runEnd;
    }
    return out;
}

unsigned short* VxXmlEscapeToUtf16(unsigned short* out, const unsigned short* units, int count, EVxXmlEscape how)
{
    const Replacements& table = kReplacements[int(how)];
    const Unit* u = units;
    const Unit* const end = u + (count > 0 ? count : 0);
    while (u < end) {
        const Unit* const runEnd = plainRunEnd(u, end, table);
        std::memcpy(out, u, std::size_t(runEnd - u) * sizeof(Unit));
        out += runEnd - u;
        if (runEnd == end)
            break;
        // Units from U+0080 up that stop a run are forbidden ones and are dropped.
        const Unit unit = *runEnd;
        if (unit < 0x80) {
            for (const char* r = table[unit]; *r; ++r)
                *out++ = Unit(*r);
        }
        u = runEnd + 1;
    }
    return out;
}

CVxString VxXmlCommentText(const CVxString& text)
{
    // Dropping only, nothing is escaped: the text cannot grow.
    CVxString kept(text.size(), Vx::NoInit);
    Unit* const begin = reinterpret_cast<Unit*>(kept.data());
    const Unit* const units = reinterpret_cast<const Unit*>(text.unicode());
    kept.resize(int(VxXmlEscapeToUtf16(begin, units, text.size(), EVxXmlEscape::None) - begin));
    CVxString result;
    result.reserve(kept.size());
    CVxChar previous;
    for (const CVxChar unit : kept) {
        if (unit == '-' && previous == '-')
            result.append(CVxChar(' '));
        result.append(unit);
        previous = unit;
    }
    if (previous == '-')
        result.append(CVxChar(' '));
    return result;
}
