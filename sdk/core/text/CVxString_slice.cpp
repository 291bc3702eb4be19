#include "CVxString.h"

#include "CVxStringList.h"
#include "CVxStringRef.h"
#include "CVxString_p.h"
#include "VxTextSearch_p.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace {

using VxStringBlock::kUnitSize;

CVxString emptyString()
{
    return CVxString(SVxStringDataPtr { VxStringBlock::staticEmpty() });
}

const unsigned short* unitsOf(const CVxString& s)
{
    return reinterpret_cast<const unsigned short*>(s.unicode());
}

// Whether the block may be written in place by its one holder.
bool ownsWritableBlock(CVxString& s)
{
    return s.isDetached() && !s.data_ptr()->isRaw();
}

// Splitting: the parts of a text of `size` units between the separators of `sepSize` units that
// find(from) reports, each added by addPart(parts, start, length), a length of -1 meaning the rest.
// An empty separator is looked for one unit further on each time, or it would be found again at the
// same place.
template <typename Parts, typename Find, typename AddPart>
Parts splitParts(int size, int sepSize, CVxString::SplitBehavior behavior, Find find, AddPart addPart)
{
    Parts parts;
    int start = 0;
    int extra = 0;
    for (int end; (end = find(start + extra)) != -1; start = end + sepSize, extra = sepSize == 0 ? 1 : 0) {
        if (end != start || behavior == CVxString::KeepEmpty)
            addPart(parts, start, end - start);
    }
    if (start != size || behavior == CVxString::KeepEmpty)
        addPart(parts, start, -1);
    return parts;
}

// A string's parts, made as mid makes them. A part that is neither empty nor the whole string is a
// copy of its units, built in its place in the list rather than moved there.
template <typename Find>
CVxStringList splitString(const CVxString& s, int sepSize, CVxString::SplitBehavior behavior, Find find)
{
    return splitParts<CVxStringList>(
        s.size(), sepSize, behavior, find, [&](CVxStringList& parts, int start, int length) {
            const int units = length < 0 ? s.size() - start : length;
            if (units > 0 && units < s.size())
                parts.emplace_back(s.unicode() + start, units);
            else
                parts.push_back(s.mid(start, length));
        });
}

// A slice's parts, made as CVxStringRef::mid makes them.
template <typename Find>
std::vector<CVxStringRef> splitSlice(const CVxStringRef& r, int sepSize, CVxString::SplitBehavior behavior, Find find)
{
    return splitParts<std::vector<CVxStringRef>>(VxTextSearch::spanOf(r).size, sepSize, behavior, find,
        [&](std::vector<CVxStringRef>& parts, int start, int length) { parts.push_back(r.mid(start, length)); });
}

// White space

struct Range {
    int begin;
    int end;
};

Range withoutOuterSpace(const CVxChar* units, int size)
{
    int begin = 0;
    while (begin < size && units[begin].isSpace())
        ++begin;
    int end = size;
    while (end > begin && units[end - 1].isSpace())
        --end;
    return { begin, end };
}

// Writes the words of `in` to `out`, one U+0020 between two of them, and returns the units written.
// `out` may be `in` itself: no unit is written before it has been read. `changed` is set when a word
// ended at a white unit other than U+0020.
int simplifyUnits(unsigned short* out, const unsigned short* in, int size, bool* changed)
{
    int written = 0;
    int i = 0;
    for (;;) {
        while (i < size && CVxChar(in[i]).isSpace())
            ++i;
        while (i < size && !CVxChar(in[i]).isSpace())
            out[written++] = in[i++];
        if (i == size)
            break;
        if (in[i] != ' ')
            *changed = true;
        out[written++] = ' ';
    }
    if (written > 0 && out[written - 1] == ' ')
        --written;
    return written;
}

// Case mapping: the 26 ASCII letters of one case and the step to the other case.

struct LetterCase {
    unsigned short first;
    short toOther;
};

constexpr LetterCase kUpperToLower { 'A', 0x20 };
constexpr LetterCase kLowerToUpper { 'a', -0x20 };

bool isLetterOf(unsigned short unit, LetterCase letters)
{
    return unsigned(unit - letters.first) < 26u;
}

__m128i letterMask(__m128i units, LetterCase letters)
{
    // Unsigned range test through wrap-around: unit - first <= 25.
    const __m128i offset = _mm_sub_epi16(units, _mm_set1_epi16(short(letters.first)));
    return _mm_cmpeq_epi16(_mm_subs_epu16(offset, _mm_set1_epi16(25)), _mm_setzero_si128());
}

int indexOfLetter(const unsigned short* units, int size, LetterCase letters)
{
    int i = 0;
    for (; size - i >= 8; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        const int mask = _mm_movemask_epi8(letterMask(block, letters));
        if (mask)
            return i + __builtin_ctz(unsigned(mask)) / 2;
    }
    for (; i < size; ++i) {
        if (isLetterOf(units[i], letters))
            return i;
    }
    return -1;
}

void mapLetters(unsigned short* units, int size, LetterCase letters)
{
    const __m128i step = _mm_set1_epi16(letters.toOther);
    int i = 0;
    for (; size - i >= 8; i += 8) {
        auto* block = reinterpret_cast<__m128i*>(units + i);
        const __m128i loaded = _mm_loadu_si128(block);
        _mm_storeu_si128(block, _mm_add_epi16(loaded, _mm_and_si128(letterMask(loaded, letters), step)));
    }
    for (; i < size; ++i) {
        if (isLetterOf(units[i], letters))
            units[i] = static_cast<unsigned short>(units[i] + letters.toOther);
    }
}

CVxString mappedCopy(const CVxString& s, LetterCase letters)
{
    const int first = indexOfLetter(unitsOf(s), s.size(), letters);
    if (first < 0)
        return s;
    CVxString result(s.unicode(), s.size());
    mapLetters(result.data_ptr()->data() + first, s.size() - first, letters);
    return result;
}

CVxString mappedInPlace(CVxString& s, LetterCase letters)
{
    const int first = indexOfLetter(unitsOf(s), s.size(), letters);
    if (first >= 0) {
        s.detach();
        mapLetters(s.data_ptr()->data() + first, s.size() - first, letters);
    }
    return std::move(s);
}

} // namespace

// Slicing

CVxString CVxString::left(int n) const
{
    if (unsigned(n) >= unsigned(d->size))
        return *this;
    return CVxString(unicode(), n);
}

CVxString CVxString::right(int n) const
{
    if (unsigned(n) >= unsigned(d->size))
        return *this;
    return CVxString(unicode() + d->size - n, n);
}

CVxString CVxString::mid(int pos, int n) const
{
    switch (SVxArrayData::mid(d->size, &pos, &n)) {
    case Vx::MidNull:
        return CVxString();
    case Vx::MidEmpty:
        return emptyString();
    case Vx::MidWhole:
        return *this;
    case Vx::MidPart:
        break;
    }
    return CVxString(unicode() + pos, n);
}

CVxStringRef CVxString::leftRef(int n) const
{
    return CVxStringRef(this, 0, int(std::min(unsigned(n), unsigned(d->size))));
}

CVxStringRef CVxString::rightRef(int n) const
{
    const int kept = int(std::min(unsigned(n), unsigned(d->size)));
    return CVxStringRef(this, d->size - kept, kept);
}

CVxStringRef CVxString::midRef(int pos, int n) const
{
    return CVxStringRef(this, 0, d->size).mid(pos, n);
}

CVxStringRef CVxStringRef::mid(int pos, int n) const
{
    switch (SVxArrayData::mid(m_size, &pos, &n)) {
    case Vx::MidNull:
        return CVxStringRef();
    case Vx::MidEmpty:
        return CVxStringRef(m_string, 0, 0);
    case Vx::MidWhole:
        return *this;
    case Vx::MidPart:
        break;
    }
    return CVxStringRef(m_string, m_position + pos, n);
}

// Splitting

CVxStringList CVxString::split(const CVxString& sep, SplitBehavior behavior, Vx::CaseSensitivity cs) const
{
    return splitString(*this, sep.size(), behavior, [&](int from) { return indexOf(sep, from, cs); });
}

CVxStringList CVxString::split(CVxChar sep, SplitBehavior behavior, Vx::CaseSensitivity cs) const
{
    return splitString(*this, 1, behavior, [&](int from) { return indexOf(sep, from, cs); });
}

std::vector<CVxStringRef> CVxString::splitRef(
    const CVxString& sep, SplitBehavior behavior, Vx::CaseSensitivity cs) const
{
    return CVxStringRef(this, 0, d->size).split(sep, behavior, cs);
}

std::vector<CVxStringRef> CVxString::splitRef(CVxChar sep, SplitBehavior behavior, Vx::CaseSensitivity cs) const
{
    return CVxStringRef(this, 0, d->size).split(sep, behavior, cs);
}

std::vector<CVxStringRef> CVxStringRef::split(
    const CVxString& sep, CVxString::SplitBehavior behavior, Vx::CaseSensitivity cs) const
{
    const VxTextSearch::Span units = VxTextSearch::spanOf(*this);
    const VxTextSearch::Span separator = VxTextSearch::spanOf(sep);
    return splitSlice(
        *this, separator.size, behavior, [&](int from) { return VxTextSearch::indexOf(units, from, separator, cs); });
}

std::vector<CVxStringRef> CVxStringRef::split(
    CVxChar sep, CVxString::SplitBehavior behavior, Vx::CaseSensitivity cs) const
{
    return splitSlice(*this, 1, behavior, [&](int from) { return indexOf(sep, from, cs); });
}

CVxString CVxString::section(const CVxString& sep, int start, int end, int flags) const
{
    const std::vector<CVxStringRef> fields
        = splitRef(sep, KeepEmpty, (flags & SectionSepIgnoreCase) ? Vx::IgnoreCase : Vx::MatchCase);
    const int total = int(fields.size());
    const bool dropEmpty = flags & SectionDropEmpty;
    if (start < 0 || end < 0) {
        const auto empty
            = std::count_if(fields.begin(), fields.end(), [](const CVxStringRef& f) { return f.isEmpty(); });
        const int counted = dropEmpty ? total - int(empty) : total;
        start += start < 0 ? counted : 0;
        end += end < 0 ? counted : 0;
    }
    if (start >= total || end < 0 || start > end)
        return CVxString();

    // Empty fields inside the range are kept with their separators; dropping them only renumbers.
    CVxString result;
    int first = start;
    int last = end;
    for (int i = 0, field = 0; i < total && field <= end; ++i) {
        if (field >= start) {
            first = field == start ? i : first;
            last = field == end ? i : last;
            if (field > start && i > 0)
                result += sep;
            result += fields[std::size_t(i)];
        }
        if (!dropEmpty || !fields[std::size_t(i)].isEmpty())
            ++field;
    }
    if ((flags & SectionLeadingSep) && first > 0)
        result.prepend(sep);
    if ((flags & SectionTrailingSep) && last < total - 1)
        result += sep;
    return result;
}

CVxString CVxString::section(CVxChar sep, int start, int end, int flags) const
{
    return section(CVxString(sep), start, end, flags);
}

// White space

CVxString CVxString::trimmed() const&
{
    return trimmed_helper(*this);
}

CVxString CVxString::trimmed() &&
{
    return trimmed_helper(*this);
}

CVxString CVxString::trimmed_helper(const CVxString& s)
{
    const Range kept = withoutOuterSpace(s.unicode(), s.size());
    if (kept.begin == 0 && kept.end == s.size())
        return s;
    if (kept.begin == kept.end)
        return emptyString();
    return CVxString(s.unicode() + kept.begin, kept.end - kept.begin);
}

CVxString CVxString::trimmed_helper(CVxString& s)
{
    const Range kept = withoutOuterSpace(s.unicode(), s.size());
    if (kept.begin == 0 && kept.end == s.size())
        return std::move(s);
    if (!ownsWritableBlock(s))
        return trimmed_helper(std::as_const(s));
    unsigned short* units = s.d->data();
    const int size = kept.end - kept.begin;
    std::memmove(units, units + kept.begin, std::size_t(size) * kUnitSize);
    s.d->size = size;
    units[size] = 0;
    return std::move(s);
}

CVxStringRef CVxStringRef::trimmed() const
{
    const Range kept = withoutOuterSpace(unicode(), m_size);
    if (kept.begin == 0 && kept.end == m_size)
        return *this;
    if (kept.begin == kept.end)
        return CVxStringRef();
    return CVxStringRef(m_string, m_position + kept.begin, kept.end - kept.begin);
}

CVxString CVxString::simplified() const&
{
    return simplified_helper(*this);
}

CVxString CVxString::simplified() &&
{
    return simplified_helper(*this);
}

CVxString CVxString::simplified_helper(const CVxString& s)
{
    if (s.isEmpty())
        return s;
    CVxString result(s.size(), Vx::NoInit);
    bool changed = false;
    const int size = simplifyUnits(result.d->data(), s.d->data(), s.size(), &changed);
    if (size == s.size() && !changed)
        return s;
    result.resize(size);
    return result;
}

CVxString CVxString::simplified_helper(CVxString& s)
{
    if (s.isEmpty())
        return std::move(s);
    if (!ownsWritableBlock(s))
        return simplified_helper(std::as_const(s));
    bool changed = false;
    unsigned short* units = s.d->data();
    const int size = simplifyUnits(units, units, s.size(), &changed);
    s.d->size = size;
    units[size] = 0;
    return std::move(s);
}

// Case

CVxString CVxString::toUpper() const&
{
    return toUpper_helper(*this);
}

CVxString CVxString::toUpper() &&
{
    return toUpper_helper(*this);
}

CVxString CVxString::toLower() const&
{
    return toLower_helper(*this);
}

CVxString CVxString::toLower() &&
{
    return toLower_helper(*this);
}

CVxString CVxString::toUpper_helper(const CVxString& s)
{
    return mappedCopy(s, kLowerToUpper);
}

CVxString CVxString::toUpper_helper(CVxString& s)
{
    return mappedInPlace(s, kLowerToUpper);
}

CVxString CVxString::toLower_helper(const CVxString& s)
{
    return mappedCopy(s, kUpperToLower);
}

CVxString CVxString::toLower_helper(CVxString& s)
{
    return mappedInPlace(s, kUpperToLower);
}
