#include "VxFileNameEncoding.h"

#include <emmintrin.h>

namespace {

constexpr unsigned kEscapeBase = 0xDC00; // + a byte from 0x80 to 0xFF

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at bytes (of `left` bytes) and its code point; 0 when the
// lead byte does not start one. Overlong forms, surrogates and code points past U+10FFFF are not
// valid.
int sequenceAt(const unsigned char* bytes, std::size_t left, unsigned* codePoint)
{
    const unsigned lead = bytes[0];
    int length = 0;
    unsigned minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (left < std::size_t(length))
        return 0;
    unsigned value = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(bytes[i]))
            return 0;
        value = value << 6 | (bytes[i] & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *codePoint = value;
    return length;
}

char* appendUtf8(char* out, unsigned codePoint)
{
    if (codePoint < 0x80) {
        *out++ = char(codePoint);
    } else if (codePoint < 0x800) {
        *out++ = char(0xC0 | codePoint >> 6);
        *out++ = char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *out++ = char(0xE0 | codePoint >> 12);
        *out++ = char(0x80 | (codePoint >> 6 & 0x3F));
        *out++ = char(0x80 | (codePoint & 0x3F));
    } else {
        *out++ = char(0xF0 | codePoint >> 18);
        *out++ = char(0x80 | (codePoint >> 12 & 0x3F));
        *out++ = char(0x80 | (codePoint >> 6 & 0x3F));
        *out++ = char(0x80 | (codePoint & 0x3F));
    }
    return out;
}

bool isHighSurrogate(unsigned unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(unsigned unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Writes the eight units at `units` as bytes when all are ASCII; false, with nothing written, when
// one is not. Adding 0x7F80 with unsigned saturation sets the top bit of exactly the units from
// 0x80 on.
bool narrowAscii(const unsigned short* units, char* out)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    if (_mm_movemask_epi8(_mm_adds_epu16(block, _mm_set1_epi16(0x7F80))) & 0xAAAA)
        return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(block, block));
    return true;
}

} // namespace

std::size_t VxPlatformFileNameToUtf16(const char* bytes, std::size_t size, unsigned short* out)
{
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    unsigned short* const start = out;
    for (std::size_t at = 0; at < size;) {
        if (in[at] < 0x80) {
            *out++ = in[at++];
            continue;
        }
        unsigned codePoint = 0;
        const int length = sequenceAt(in + at, size - at, &codePoint);
        if (length == 0) {
            *out++ = static_cast<unsigned short>(kEscapeBase + in[at++]);
            continue;
        }
        at += std::size_t(length);
        if (codePoint < 0x10000) {
            *out++ = static_cast<unsigned short>(codePoint);
            continue;
        }
        *out++ = static_cast<unsigned short>(0xD7C0 + (codePoint >> 10));
        *out++ = static_cast<unsigned short>(0xDC00 | (codePoint & 0x3FF));
    }
    return std::size_t(out - start);
}

std::size_t VxPlatformFileNameFromUtf16(const unsigned short* units, std::size_t size, char* out)
{
    char* const start = out;
    for (std::size_t at = 0; at < size; ++at) {
        // Paths are mostly ASCII, and every system call encodes its path: eight units at a time.
        while (size - at >= 8 && narrowAscii(units + at, out)) {
            at += 8;
            out += 8;
        }
        if (at == size)
            break;
        const unsigned unit = units[at];
        if (isHighSurrogate(unit) && at + 1 < size && isLowSurrogate(units[at + 1])) {
            out = appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[++at] - 0xDC00));
            continue;
        }
        if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            *out++ = char(unit - kEscapeBase);
            continue;
        }
        out = appendUtf8(out, isHighSurrogate(unit) || isLowSurrogate(unit) ? '?' : unit);
    }
    return std::size_t(out - start);
}
