#pragma once

// Test-only: a plain model of CVxString's rules over std::u16string, written straight from the rules
// and sharing no code with the library, so that a property test can run the two side by side. Every
// function is the obvious loop; speed does not matter here.

#include "VxNamespace.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace VxStringModel {

using Units = std::u16string;

// A string's state as far as callers can see it: its units and whether it is null.
struct Text {
    Units units;
    bool null = true;

    static Text of(Units units) { return { std::move(units), false }; }
    int size() const { return int(units.size()); }
};

// Case and white space

inline char16_t foldUnit(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit + 0x20) : unit;
}

inline bool sameUnit(char16_t a, char16_t b, Vx::CaseSensitivity cs)
{
    return cs == Vx::MatchCase ? a == b : foldUnit(a) == foldUnit(b);
}

inline bool matchesAt(const Units& text, int pos, const Units& needle, Vx::CaseSensitivity cs)
{
    if (pos < 0 || pos + needle.size() > text.size())
        return false;
    for (std::size_t i = 0; i < needle.size(); ++i) {
        if (!sameUnit(text[std::size_t(pos) + i], needle[i], cs))
            return false;
    }
    return true;
}

inline bool isSpace(char16_t unit)
{
    static const char16_t spaces[] = { 0x0020, 0x0009, 0x000a, 0x000b, 0x000c, 0x000d, 0x0085, 0x00a0, 0x1680, 0x180e,
        0x2000, 0x2006, 0x2008, 0x2009, 0x200a, 0x2028, 0x2029, 0x205f, 0x3000 };
    return std::find(std::begin(spaces), std::end(spaces), unit) != std::end(spaces);
}

// Searches. A negative `from` counts from the end.

inline int indexOfUnit(const Units& text, char16_t ch, int from, Vx::CaseSensitivity cs)
{
    const int size = int(text.size());
    if (from < 0)
        from = std::max(from + size, 0);
    for (int i = from; i < size; ++i) {
        if (sameUnit(text[std::size_t(i)], ch, cs))
            return i;
    }
    return -1;
}

inline int lastIndexOfUnit(const Units& text, char16_t ch, int from, Vx::CaseSensitivity cs)
{
    const int size = int(text.size());
    if (from < 0)
        from += size;
    if (from < 0 || from >= size)
        return -1;
    for (int i = from; i >= 0; --i) {
        if (sameUnit(text[std::size_t(i)], ch, cs))
            return i;
    }
    return -1;
}

inline int indexOf(const Units& text, const Units& needle, int from, Vx::CaseSensitivity cs)
{
    const int size = int(text.size());
    const int n = int(needle.size());
    if (from < 0)
        from += size;
    if (from < 0 || std::int64_t(from) + n > size)
        return -1;
    for (int i = from; i + n <= size; ++i) {
        if (matchesAt(text, i, needle, cs))
            return i;
    }
    return -1;
}

inline int lastIndexOf(const Units& text, const Units& needle, int from, Vx::CaseSensitivity cs)
{
    const int size = int(text.size());
    const int n = int(needle.size());
    if (n == 1)
        return lastIndexOfUnit(text, needle[0], from, cs);
    if (from < 0)
        from += size;
    if (from == size && n == 0)
        return from;
    if (from < 0 || from >= size || size < n)
        return -1;
    for (int i = std::min(from, size - n); i >= 0; --i) {
        if (matchesAt(text, i, needle, cs))
            return i;
    }
    return -1;
}

// Overlapping occurrences count; an empty needle occurs at every position and at the end.
inline int count(const Units& text, const Units& needle, Vx::CaseSensitivity cs)
{
    int found = 0;
    for (std::size_t i = 0; i + needle.size() <= text.size(); ++i)
        found += matchesAt(text, int(i), needle, cs) ? 1 : 0;
    return found;
}

inline bool hasAtEdge(const Text& text, const Text& needle, bool atEnd, Vx::CaseSensitivity cs)
{
    if (text.null)
        return needle.null;
    if (text.size() < needle.size())
        return false;
    return matchesAt(text.units, atEnd ? text.size() - needle.size() : 0, needle.units, cs);
}

// Latin-1 bytes as units: each byte is the unit of its value.
inline Units widened(const std::string& bytes)
{
    Units units;
    for (char byte : bytes)
        units += char16_t(static_cast<unsigned char>(byte));
    return units;
}

// A Latin-1 needle (`null` for a null pointer) has rules of its own for null and empty strings: a
// zero first byte makes it empty there.
inline bool hasLatin1AtEdge(const Text& text, const std::string& bytes, bool null, bool atEnd, Vx::CaseSensitivity cs)
{
    if (text.null)
        return null;
    if (text.units.empty())
        return null || bytes.empty() || bytes[0] == 0;
    if (text.units.size() < bytes.size())
        return false;
    return matchesAt(text.units, atEnd ? text.size() - int(bytes.size()) : 0, widened(bytes), cs);
}

inline bool hasUnitAtEdge(const Units& text, char16_t ch, bool atEnd, Vx::CaseSensitivity cs)
{
    return !text.empty() && sameUnit(atEnd ? text.back() : text.front(), ch, cs);
}

// Comparison with the magnitudes callers may rely on.

inline bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xd800 && unit <= 0xdbff;
}

inline bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xdc00 && unit <= 0xdfff;
}

// A low surrogate right after a high one stands for the code point of the pair.
inline std::int64_t codePointFolded(const Units& text, std::size_t i)
{
    if (i > 0 && isLowSurrogate(text[i]) && isHighSurrogate(text[i - 1]))
        return 0x10000 + ((text[i - 1] - 0xd800) << 10) + (text[i] - 0xdc00);
    return foldUnit(text[i]);
}

inline int compare(const Units& a, const Units& b, Vx::CaseSensitivity cs)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (cs == Vx::MatchCase && a[i] != b[i])
            return int(a[i]) - int(b[i]);
        if (cs == Vx::IgnoreCase && codePointFolded(a, i) != codePointFolded(b, i))
            return int(codePointFolded(a, i) - codePointFolded(b, i));
    }
    if (cs == Vx::MatchCase)
        return int(a.size()) - int(b.size());
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Against Latin-1 bytes, each the unit of its value.
inline int compareLatin1(const Units& a, const std::string& b, Vx::CaseSensitivity cs)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const char16_t byte = char16_t(static_cast<unsigned char>(b[i]));
        const char16_t unit = cs == Vx::MatchCase ? a[i] : foldUnit(a[i]);
        const char16_t other = cs == Vx::MatchCase ? byte : foldUnit(byte);
        if (unit != other)
            return int(unit) - int(other);
    }
    if (cs == Vx::MatchCase)
        return int(a.size()) - int(b.size());
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Slicing

enum class MidKind { Null, Empty, Whole, Part };

struct MidRange {
    MidKind kind;
    int pos;
    int len;
};

// The range clamp behind every mid: positions before the start shorten the length, lengths past
// the end stop there.
inline MidRange midRange(int total, int pos, int len)
{
    if (pos > total)
        return { MidKind::Null, 0, 0 };
    if (pos < 0) {
        if (len < 0 || std::int64_t(len) + pos >= total)
            return { MidKind::Whole, 0, total };
        if (std::int64_t(len) + pos <= 0)
            return { MidKind::Null, 0, 0 };
        len += pos;
        pos = 0;
    } else if (len < 0 || len > total - pos) {
        len = total - pos;
    }
    if (pos == 0 && len == total)
        return { MidKind::Whole, 0, total };
    return { len > 0 ? MidKind::Part : MidKind::Empty, pos, len };
}

// A slice result: the text, and whether it is the source itself (sharing its block).
struct Slice {
    Text text;
    bool whole;
};

inline Slice mid(const Text& text, int pos, int len)
{
    const MidRange range = midRange(text.size(), pos, len);
    switch (range.kind) {
    case MidKind::Null:
        return { Text {}, false };
    case MidKind::Empty:
        return { Text::of(u""), false };
    case MidKind::Whole:
        return { text, true };
    case MidKind::Part:
        break;
    }
    return { Text::of(text.units.substr(std::size_t(range.pos), std::size_t(range.len))), false };
}

inline Slice left(const Text& text, int n)
{
    if (n < 0 || n >= text.size())
        return { text, true };
    return { Text::of(text.units.substr(0, std::size_t(n))), false };
}

inline Slice right(const Text& text, int n)
{
    if (n < 0 || n >= text.size())
        return { text, true };
    return { Text::of(text.units.substr(text.units.size() - std::size_t(n))), false };
}

inline Slice trimmed(const Text& text)
{
    std::size_t begin = 0;
    std::size_t end = text.units.size();
    while (begin < end && isSpace(text.units[begin]))
        ++begin;
    while (end > begin && isSpace(text.units[end - 1]))
        --end;
    if (begin == 0 && end == text.units.size())
        return { text, true };
    return { Text::of(text.units.substr(begin, end - begin)), false };
}

// Words joined by one U+0020. The source itself is the result when nothing changes.
inline Slice simplified(const Text& text)
{
    if (text.units.empty())
        return { text, true };
    Units words;
    for (std::size_t i = 0; i < text.units.size();) {
        while (i < text.units.size() && isSpace(text.units[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.units.size() && !isSpace(text.units[i]))
            ++i;
        if (i > start)
            words += (words.empty() ? u"" : u" ") + text.units.substr(start, i - start);
    }
    return { Text::of(words), words == text.units };
}

// Adds `step` to the 26 letters from `first`; the source itself when none is there.
inline Slice mappedCase(const Text& text, char16_t first, int step)
{
    Units mapped = text.units;
    for (char16_t& unit : mapped) {
        if (unit >= first && unit < first + 26)
            unit = char16_t(unit + step);
    }
    if (mapped == text.units)
        return { text, true };
    return { Text::of(mapped), false };
}

inline Slice toLower(const Text& text)
{
    return mappedCase(text, u'A', 0x20);
}

inline Slice toUpper(const Text& text)
{
    return mappedCase(text, u'a', -0x20);
}

// Builders

inline Slice repeated(const Text& text, int times)
{
    if (text.units.empty() || times == 1)
        return { text, true };
    if (times < 1)
        return { Text {}, false };
    Units units;
    for (int i = 0; i < times; ++i)
        units += text.units;
    return { Text::of(units), false };
}

// A text shorter than `width` is padded after it, or before it; a longer one is kept as it is, or
// cut to its first `width` units.
inline Slice justified(const Text& text, int width, char16_t fill, bool truncate, bool padBefore)
{
    if (width <= text.size())
        return truncate ? left(text, width) : Slice { text, true };
    const Units padding(std::size_t(width - text.size()), fill);
    return { Text::of(padBefore ? padding + text.units : text.units + padding), false };
}

// The four units that HTML escapes; the apostrophe stays.
inline Text toHtmlEscaped(const Text& text)
{
    static const std::pair<char16_t, const char16_t*> entities[]
        = { { u'<', u"&lt;" }, { u'>', u"&gt;" }, { u'&', u"&amp;" }, { u'"', u"&quot;" } };
    Units units;
    for (char16_t unit : text.units) {
        const auto* entity
            = std::find_if(std::begin(entities), std::end(entities), [&](const auto& e) { return e.first == unit; });
        if (entity == std::end(entities))
            units += unit;
        else
            units += entity->second;
    }
    return Text::of(units);
}

// The parts between separators, each made as mid makes it. An empty separator is found at every
// position, once each.
inline std::vector<Slice> split(const Text& text, const Units& sep, bool keepEmpty, Vx::CaseSensitivity cs)
{
    std::vector<Slice> parts;
    const int n = int(sep.size());
    int start = 0;
    int extra = 0;
    for (int end; (end = indexOf(text.units, sep, start + extra, cs)) != -1; start = end + n, extra = n == 0) {
        if (end != start || keepEmpty)
            parts.push_back(mid(text, start, end - start));
    }
    if (start != text.size() || keepEmpty)
        parts.push_back(mid(text, start, -1));
    return parts;
}

// Editing

// A null argument adds nothing; a null string takes the argument as it is.
inline void append(Text& text, const Text& s)
{
    if (s.null)
        return;
    if (text.null) {
        text = s;
        return;
    }
    text.units += s.units;
}

inline void appendUnits(Text& text, const Units& units)
{
    text.null = false;
    text.units += units;
}

// Nothing at a negative position or of no units; a gap past the end becomes spaces.
inline void insert(Text& text, int i, const Units& units)
{
    if (i < 0 || units.empty())
        return;
    if (i > text.size())
        text.units.resize(std::size_t(i), u' ');
    text.units.insert(std::size_t(i), units);
    text.null = false;
}

inline void insertUnit(Text& text, int i, char16_t ch)
{
    insert(text, i < 0 ? i + text.size() : i, Units(1, ch));
}

inline void remove(Text& text, int pos, int n)
{
    if (pos < 0)
        pos += text.size();
    if (pos < 0 || pos >= text.size() || n <= 0)
        return;
    text.units.erase(std::size_t(pos), std::size_t(std::min(n, text.size() - pos)));
}

inline void removeUnit(Text& text, char16_t ch, Vx::CaseSensitivity cs)
{
    text.units.erase(
        std::remove_if(text.units.begin(), text.units.end(), [&](char16_t unit) { return sameUnit(unit, ch, cs); }),
        text.units.end());
}

// Each search resumes where the last removal happened.
inline void removeText(Text& text, const Units& s, Vx::CaseSensitivity cs)
{
    if (s.empty())
        return;
    for (int pos = 0; (pos = indexOf(text.units, s, pos, cs)) >= 0;)
        text.units.erase(std::size_t(pos), s.size());
}

inline void replace(Text& text, int pos, int n, const Units& after)
{
    if (pos < 0 || pos > text.size())
        return;
    text.units.replace(std::size_t(pos), std::size_t(std::min(n, text.size() - pos)), after);
    text.null = false;
}

// Matches do not overlap and are found in the text as it was; an empty `before` matches at every
// position and at the end.
inline void replaceText(Text& text, const Units& before, const Units& after, Vx::CaseSensitivity cs)
{
    if (before.empty() && after.empty())
        return;
    Units result;
    bool matched = false;
    for (std::size_t i = 0; i < text.units.size();) {
        if (!before.empty() && matchesAt(text.units, int(i), before, cs)) {
            result += after;
            i += before.size();
            matched = true;
            continue;
        }
        if (before.empty())
            result += after;
        result += text.units[i++];
    }
    if (before.empty())
        result += after;
    if (matched || before.empty()) {
        text.units = std::move(result);
        text.null = false;
    }
}

inline void replaceUnit(Text& text, char16_t ch, const Units& after, Vx::CaseSensitivity cs)
{
    Units result;
    for (char16_t unit : text.units) {
        if (sameUnit(unit, ch, cs))
            result += after;
        else
            result += unit;
    }
    text.units = std::move(result);
}

inline void resize(Text& text, int n, char16_t fill)
{
    text.units.resize(std::size_t(std::max(n, 0)), fill);
    text.null = false;
}

inline void truncate(Text& text, int pos)
{
    if (pos < text.size())
        resize(text, pos, 0);
}

inline void chop(Text& text, int n)
{
    if (n > 0)
        resize(text, text.size() - n, 0);
}

inline void fill(Text& text, char16_t ch, int size)
{
    text.units.assign(std::size_t(size < 0 ? text.size() : size), ch);
    text.null = false;
}

} // namespace VxStringModel
