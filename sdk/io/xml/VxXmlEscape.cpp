#include "VxXmlEscape_p.h"

#include "VxTextCodec.h"

#include <array>
#include <cstring>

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

} // namespace

// One pass over ASCII, which is most of a document and comes in short texts: names and numbers.
// Other runs are measured and encoded as a whole.
char* VxXmlEscapeToUtf8(char* out, const unsigned short* units, int count, EVxXmlEscape how)
{
    const Replacements& table = kReplacements[int(how)];
    const Unit* u = units;
    const Unit* const end = u + (count > 0 ? count : 0);
    while (u < end) {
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
