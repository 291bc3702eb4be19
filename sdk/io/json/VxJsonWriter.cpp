#include "VxJsonWriter_p.h"

#include "VxJsonLayout_p.h"

#include <algorithm>
#include <cmath>

namespace VxJson {
namespace {

bool isHighSurrogate(unsigned unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(unsigned unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Writes a block as indented text, four spaces a level, members in table (key) order.
class CWriter {
public:
    explicit CWriter(CVxByteArray& out)
        : m_out(out)
    {
    }

    void writeContainer(const char* base, int level)
    {
        const bool object = baseIsObject(base);
        m_out.append(object ? '{' : '[');
        m_out.append('\n');
        writeMembers(base, level + 1);
        indent(level);
        m_out.append(object ? '}' : ']');
    }

private:
    void indent(int level)
    {
        static const char kSpaces[] = "                                                                ";
        constexpr int kChunk = int(sizeof(kSpaces)) - 1;
        for (int width = 4 * level; width > 0; width -= kChunk)
            m_out.append(kSpaces, std::min(width, kChunk));
    }

    void writeMembers(const char* base, int level)
    {
        const std::uint32_t count = baseCount(base);
        const bool object = baseIsObject(base);
        for (std::uint32_t i = 0; i < count; ++i) {
            indent(level);
            std::uint32_t word = slot(base, i);
            if (object) {
                const char* entry = base + word;
                word = load32(entry);
                writeString(entryKey(entry));
                m_out.append(": ", 2);
            }
            writeValue(base, word, level);
            m_out.append(i + 1 < count ? ",\n" : "\n");
        }
    }

    void writeValue(const char* base, std::uint32_t word, int level)
    {
        const char* data = base + wordPayload(word);
        switch (wordType(word)) {
        case TypeBool:
            m_out.append(wordPayload(word) ? "true" : "false");
            return;
        case TypeDouble:
            writeNumber(wordInline(word) ? double(wordInlineInt(word)) : loadDouble(data));
            return;
        case TypeString:
            writeString(storedString(data, wordInline(word)));
            return;
        case TypeArray:
        case TypeObject:
            writeContainer(data, level);
            return;
        default:
            m_out.append("null", 4);
            return;
        }
    }

    void writeNumber(double n)
    {
        if (std::isfinite(n))
            m_out.append(CVxByteArray::number(n, 'g', 17));
        else
            m_out.append("null", 4);
    }

    void writeString(const SUnits& text)
    {
        m_out.append('"');
        for (int i = 0; i < text.length; ++i) {
            // Appending unit by unit costs more than the test of each unit, so runs go at once.
            const int run = text.latin1 ? plainRun(text.data + i, text.length - i) : 0;
            if (run) {
                m_out.append(text.data + i, run);
                i += run - 1;
                continue;
            }
            const unsigned unit = text.unit(i);
            if (unit < 0x80) {
                writeAscii(unit);
                continue;
            }
            if (isHighSurrogate(unit) && i + 1 < text.length && isLowSurrogate(text.unit(i + 1))) {
                writeCodePoint(0x10000 + ((unit - 0xD800) << 10) + (text.unit(++i) - 0xDC00));
                continue;
            }
            writeCodePoint(isHighSurrogate(unit) || isLowSurrogate(unit) ? '?' : unit);
        }
        m_out.append('"');
    }

    // How many of the bytes, from the first, stand for themselves in the text.
    static int plainRun(const char* bytes, int length)
    {
        int n = 0;
        while (n < length) {
            const unsigned char c = static_cast<unsigned char>(bytes[n]);
            if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\')
                break;
            ++n;
        }
        return n;
    }

    void writeAscii(unsigned unit)
    {
        static const char kShortEscapes[] = "btn\0fr";
        if (unit == '"' || unit == '\\') {
            m_out.append('\\');
            m_out.append(char(unit));
        } else if (unit >= 0x08 && unit <= 0x0D && unit != 0x0B) {
            m_out.append('\\');
            m_out.append(kShortEscapes[unit - 0x08]);
        } else if (unit < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            const char escape[] = { '\\', 'u', '0', '0', kHex[unit >> 4], kHex[unit & 0xF] };
            m_out.append(escape, 6);
        } else {
            m_out.append(char(unit));
        }
    }

    void writeCodePoint(unsigned c)
    {
        if (c < 0x80) {
            m_out.append(char(c));
        } else if (c < 0x800) {
            const char bytes[] = { char(0xC0 | c >> 6), char(0x80 | (c & 0x3F)) };
            m_out.append(bytes, 2);
        } else if (c < 0x10000) {
            const char bytes[] = { char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F)) };
            m_out.append(bytes, 3);
        } else {
            const char bytes[] = { char(0xF0 | c >> 18), char(0x80 | (c >> 12 & 0x3F)), char(0x80 | (c >> 6 & 0x3F)),
                char(0x80 | (c & 0x3F)) };
            m_out.append(bytes, 4);
        }
    }

    CVxByteArray& m_out;
};

} // namespace

CVxByteArray writeIndented(const char* root)
{
    CVxByteArray out;
    out.reserve(int(baseSize(root)));
    CWriter(out).writeContainer(root, 0);
    out.append('\n');
    return out;
}

} // namespace VxJson
