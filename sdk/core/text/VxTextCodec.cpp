#include "VxTextCodec.h"

#include "CVxMessageLogger.h"

#include <emmintrin.h>

#include <climits>
#include <cstring>

namespace {

constexpr unsigned short kReplacement = 0xFFFD;
constexpr unsigned short kByteOrderMark = 0xFEFF;
constexpr int kIllFormed = 0;
constexpr int kIncomplete = -1;

using Byte = unsigned char;
using Unit = unsigned short;

Unit* writableUnitsOf(CVxString& string)
{
    return reinterpret_cast<Unit*>(string.data());
}

// Decodes the UTF-8 sequence at p. Returns the bytes it took with *value set, kIllFormed (only the
// lead byte is consumed), or kIncomplete when the input ends inside a sequence whose bytes so far
// are all continuation bytes.
inline int decodeSequence(const Byte* p, const Byte* end, char32_t* value)
{
    const Byte lead = p[0];
    if (lead < 0x80) {
        *value = lead;
        return 1;
    }
    int length;
    char32_t smallest;
    char32_t v;
    if (lead < 0xC2)
        return kIllFormed;
    if (lead < 0xE0) {
        length = 2, smallest = 0x80, v = lead & 0x1F;
    } else if (lead < 0xF0) {
        length = 3, smallest = 0x800, v = lead & 0x0F;
    } else if (lead < 0xF5) {
        length = 4, smallest = 0x10000, v = lead & 0x07;
    } else {
        return kIllFormed;
    }
    const int present = end - p < length ? int(end - p) : length;
    for (int i = 1; i < present; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return kIllFormed;
        v = (v << 6) | (p[i] & 0x3F);
    }
    if (present < length)
        return kIncomplete;
    if (v < smallest || (v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF)
        return kIllFormed;
    *value = v;
    return length;
}

// The common well-formed two- and three-byte forms, tried before the general decoder. Returns the
// bytes taken, or 0 to let the general decoder decide.
inline int decodeCommonSequence(const Byte* p, const Byte* end, char32_t* value)
{
    const Byte lead = p[0];
    if (lead >= 0xC2 && lead < 0xE0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
        *value = (char32_t(lead & 0x1F) << 6) | (p[1] & 0x3F);
        return 2;
    }
    if ((lead & 0xF0) == 0xE0 && end - p >= 3 && ((p[1] & 0xC0) | ((p[2] & 0xC0) >> 2)) == 0xA0) {
        const char32_t v = (char32_t(lead & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
            *value = v;
            return 3;
        }
    }
    return 0;
}

// Writes the common sequences that follow one another from p, which is most of a text in another
// script than Latin, without the general decoder's cases; returns where they end.
inline const Byte* decodeCommonRun(Unit*& out, const Byte* p, const Byte* end)
{
    char32_t value = 0;
    for (int taken; p < end && (taken = decodeCommonSequence(p, end, &value)) != 0; p += taken)
        *out++ = Unit(value);
    return p;
}

inline int decodeAnySequence(const Byte* p, const Byte* end, char32_t* value)
{
    const int common = decodeCommonSequence(p, end, value);
    return common ? common : decodeSequence(p, end, value);
}

// No range test: callers that need one make it before.
Unit* writeCodePoint(Unit* out, char32_t v)
{
    if (v < 0x10000) {
        *out++ = Unit(v);
        return out;
    }
    *out++ = Unit(0xD800 + ((v - 0x10000) >> 10));
    *out++ = Unit(0xDC00 + (v & 0x3FF));
    return out;
}

// Widens ASCII bytes 16 at a time while at least 16 remain, stopping in the first block that holds
// a non-ASCII byte after widening the ASCII bytes that open it. Returns the bytes widened. Writing
// a whole block is safe: every caller has at least one output unit per remaining input byte.
int widenAsciiBlocks(Unit* out, const Byte* p, const Byte* end)
{
    const Byte* const start = p;
    const __m128i zero = _mm_setzero_si128();
    // Two blocks a step while both are ASCII, with one test for the pair.
    while (end - p >= 32) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        if (_mm_movemask_epi8(_mm_or_si128(first, second)))
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(first, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(first, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpacklo_epi8(second, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 24), _mm_unpackhi_epi8(second, zero));
        p += 32;
        out += 32;
    }
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned nonAscii = unsigned(_mm_movemask_epi8(block));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(block, zero));
        if (nonAscii) {
            p += __builtin_ctz(nonAscii);
            break;
        }
        p += 16;
        out += 16;
    }
    return int(p - start);
}

// Top bits, one per unit of the two halves of a block, set for the units from 0x80 on: adding 0x7F80
// with unsigned saturation sets the top bit of exactly those units, and the signed pack keeps it.
inline unsigned nonAsciiUnits(__m128i low, __m128i high)
{
    const __m128i toTopBit = _mm_set1_epi16(0x7F80);
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(_mm_adds_epu16(low, toTopBit), _mm_adds_epu16(high, toTopBit))));
}

// Narrows units below 0x80 16 at a time while at least 16 remain, stopping in the first block that
// holds another unit after narrowing the ASCII units that open it. Returns the units narrowed.
int narrowAsciiBlocks(Byte* out, const Unit* u, const Unit* end)
{
    const Unit* const start = u;
    const __m128i toTopBit = _mm_set1_epi16(0x7F80);
    while (end - u >= 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
        // One test for the whole block; where it fails, the units are told apart.
        if (_mm_movemask_epi8(_mm_adds_epu16(_mm_or_si128(low, high), toTopBit)) & 0xAAAA) {
            u += __builtin_ctz(nonAsciiUnits(low, high));
            break;
        }
        u += 16;
        out += 16;
    }
    return int(u - start);
}

// Completes a sequence carried over from the previous chunk. Returns the new chunk bytes it used,
// or -1 when the sequence is still incomplete and stays carried over.
int completePending(const Byte* p, int len, SVxConverterState* state, Unit*& out, bool& headerDone)
{
    Byte scratch[4];
    const int carried = state->remainingCount;
    std::memcpy(scratch, state->pending, carried);
    const int taken = len < 4 - carried ? len : 4 - carried;
    std::memcpy(scratch + carried, p, taken);

    char32_t value = 0;
    const int result = decodeSequence(scratch, scratch + carried + taken, &value);
    if (result == kIncomplete && len > 0) {
        std::memcpy(state->pending, scratch, carried + taken);
        state->remainingCount = carried + taken;
        return -1;
    }
    state->remainingCount = 0;
    if (result <= 0) {
        // As in one chunk: the lead byte is ill-formed, and each carried continuation byte after it
        // is a stray one of its own.
        state->invalidCount += len > 0 ? carried : 1;
        const int replaced = len > 0 ? carried : 1;
        for (int i = 0; i < replaced; ++i)
            *out++ = kReplacement;
        headerDone = true;
        return 0;
    }
    Unit* const written = out;
    out = writeCodePoint(out, value);
    if (!headerDone) {
        headerDone = true;
        if (value == kByteOrderMark)
            out = written;
    }
    return result - carried;
}

} // namespace

void VxLatin1ToUtf16(unsigned short* out, const char* bytes, int len)
{
    const Byte* p = reinterpret_cast<const Byte*>(bytes);
    const Byte* const end = p + len;
    const __m128i zero = _mm_setzero_si128();
    for (; end - p >= 16; p += 16, out += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(block, zero));
    }
    while (p < end)
        *out++ = *p++;
}

namespace {

struct SDecodeResult {
    Unit* out;
    const Byte* stop; // where decoding ended: the end, or an incomplete sequence left for later
    int invalid;
    bool headerDone;
};

// The decoding loop of both forms. While `headerDone` is false, a U+FEFF that opens the input is
// dropped; whatever the loop consumes sets it, so that a mark after the first byte stays text
// wherever the stream was cut. With `keepIncomplete` a sequence cut off by the end is left
// undecoded for the caller; without it each of its bytes becomes U+FFFD.
SDecodeResult decodeUtf8(Unit* out, const Byte* p, const Byte* end, bool headerDone, bool keepIncomplete)
{
    int invalid = 0;
    while (p < end) {
        if (*p < 0x80 && end - p >= 16) {
            const int widened = widenAsciiBlocks(out, p, end);
            p += widened;
            out += widened;
            headerDone = true;
            if (p == end)
                break;
        }
        // An ASCII byte that no block took, as in the tail of a short text: it is a character of its
        // own, and no byte-order mark.
        if (*p < 0x80) {
            *out++ = *p++;
            headerDone = true;
            continue;
        }
        // Only the first character decoded needs the header rule.
        if (headerDone) {
            p = decodeCommonRun(out, p, end);
            if (p == end)
                break;
        }
        char32_t value = 0;
        const int result = decodeAnySequence(p, end, &value);
        if (result == kIncomplete && keepIncomplete)
            return { out, p, invalid, headerDone };
        if (result <= 0) {
            // Only the lead byte is consumed, so a cut-off sequence gives one replacement per byte.
            *out++ = kReplacement;
            ++invalid;
            ++p;
            headerDone = true;
            continue;
        }
        out = writeCodePoint(out, value);
        p += result;
        if (!headerDone) {
            headerDone = true;
            if (value == kByteOrderMark)
                --out;
        }
    }
    return { out, p, invalid, headerDone };
}

} // namespace

unsigned short* VxUtf8ToUtf16(unsigned short* out, const char* bytes, int len, bool* invalid)
{
    const Byte* p = reinterpret_cast<const Byte*>(bytes);
    const Byte* const end = p + (len > 0 ? len : 0);
    const SDecodeResult result = decodeUtf8(out, p, end, false, false);
    if (invalid && result.invalid)
        *invalid = true;
    return result.out;
}

bool VxUtf8IsWellFormed(const char* bytes, int len)
{
    const Byte* p = reinterpret_cast<const Byte*>(bytes);
    const Byte* const end = p + (len > 0 ? len : 0);
    while (p < end) {
        // Whole blocks of ASCII need no decoding to be known good.
        if (end - p >= 16 && _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) == 0) {
            p += 16;
            continue;
        }
        char32_t value = 0;
        const int result = decodeAnySequence(p, end, &value);
        if (result == kIncomplete)
            return true;
        if (result == kIllFormed)
            return false;
        p += result;
    }
    return true;
}

CVxString VxUtf8ToString(const char* bytes, int len, SVxConverterState* state)
{
    if (len < 0)
        len = 0;
    // Carried bytes that turn out ill-formed give one U+FFFD each besides the chunk's own units.
    const int carried = state ? state->remainingCount : 0;
    CVxString result(len + 1 + carried, Vx::NoInit);
    Unit* const begin = writableUnitsOf(result);
    Unit* out = begin;
    const Byte* p = reinterpret_cast<const Byte*>(bytes);
    const Byte* const end = p + len;
    bool headerDone = state && (state->flags & SVxConverterState::HeaderDone);

    if (state && state->remainingCount > 0) {
        const int used = completePending(p, len, state, out, headerDone);
        if (used < 0)
            return CVxString();
        p += used;
    }

    const SDecodeResult decoded = decodeUtf8(out, p, end, headerDone, state != nullptr);
    if (state) {
        state->invalidCount += decoded.invalid;
        if (decoded.headerDone)
            state->flags |= SVxConverterState::HeaderDone;
        state->remainingCount = int(end - decoded.stop);
        std::memcpy(state->pending, decoded.stop, std::size_t(state->remainingCount));
    }
    result.resize(int(decoded.out - begin));
    return result;
}

namespace {

// The UTF-8 length of 8 units, or -1 when a surrogate among them needs pairing.
int utf8LengthOfBlock(const Unit* u)
{
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u));
    const __m128i zero = _mm_setzero_si128();
    const __m128i surrogate
        = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(short(0xF800))), _mm_set1_epi16(short(0xD800)));
    if (_mm_movemask_epi8(surrogate))
        return -1;
    // Each unit takes 3 bytes, less one for each bound it does not pass (saturating subtraction
    // gives 0 there, and the comparison -1).
    const __m128i upTo7F = _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0x7F)), zero);
    const __m128i upTo7FF = _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0x7FF)), zero);
    __m128i sum = _mm_madd_epi16(_mm_add_epi16(upTo7F, upTo7FF), _mm_set1_epi16(1));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xB1));
    return 24 + _mm_cvtsi128_si32(sum);
}

// The exact UTF-8 length, capped at INT_MAX.
int utf8LengthOf(const Unit* u, const Unit* end)
{
    long long bytes = 0;
    while (u < end) {
        if (end - u >= 8) {
            const int blockBytes = utf8LengthOfBlock(u);
            if (blockBytes >= 0) {
                bytes += blockBytes;
                u += 8;
                continue;
            }
        }
        const Unit unit = *u++;
        if (unit < 0x80)
            bytes += 1;
        else if (unit < 0x800)
            bytes += 2;
        else if (unit >= 0xD800 && unit <= 0xDBFF && u < end && *u >= 0xDC00 && *u <= 0xDFFF)
            bytes += 4, ++u;
        else if (unit >= 0xD800 && unit <= 0xDFFF)
            bytes += 1;
        else
            bytes += 3;
    }
    return bytes > INT_MAX ? INT_MAX : int(bytes);
}

} // namespace

namespace {

// Encodes [u, end) into out, which has room for it; returns the end of the bytes written.
Byte* encodeUtf8(Byte* out, const Unit* u, const Unit* end)
{
    while (u < end) {
        if (*u < 0x80 && end - u >= 16) {
            const int narrowed = narrowAsciiBlocks(out, u, end);
            u += narrowed;
            out += narrowed;
            if (u == end)
                break;
        }
        const Unit unit = *u++;
        if (unit < 0x80) {
            *out++ = Byte(unit);
        } else if (unit < 0x800) {
            *out++ = Byte(0xC0 | (unit >> 6));
            *out++ = Byte(0x80 | (unit & 0x3F));
        } else if (unit < 0xD800 || unit > 0xDFFF) {
            *out++ = Byte(0xE0 | (unit >> 12));
            *out++ = Byte(0x80 | ((unit >> 6) & 0x3F));
            *out++ = Byte(0x80 | (unit & 0x3F));
        } else if (unit <= 0xDBFF && u < end && *u >= 0xDC00 && *u <= 0xDFFF) {
            const char32_t v = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (*u++ - 0xDC00);
            *out++ = Byte(0xF0 | (v >> 18));
            *out++ = Byte(0x80 | ((v >> 12) & 0x3F));
            *out++ = Byte(0x80 | ((v >> 6) & 0x3F));
            *out++ = Byte(0x80 | (v & 0x3F));
        } else {
            *out++ = '?'; // a lone surrogate has no UTF-8 form
        }
    }
    return out;
}

// Narrows the ASCII units that open [u, end); returns how many there were.
int narrowAsciiPrefix(Byte* out, const Unit* u, const Unit* end)
{
    const Unit* const start = u;
    u += narrowAsciiBlocks(out, u, end);
    for (out += u - start; u < end && *u < 0x80; ++u)
        *out++ = Byte(*u);
    return int(u - start);
}

} // namespace

CVxByteArray VxUtf16ToUtf8(const unsigned short* units, int count)
{
    const Unit* const u = units;
    const Unit* const end = u + (count > 0 ? count : 0);
    // Short texts are sized once for the worst case and cut afterwards.
    constexpr long long kWorstCaseUpTo = 16384;
    const long long worstCase = 3LL * (end - u);
    if (worstCase <= kWorstCaseUpTo) {
        CVxByteArray result(int(worstCase), Vx::NoInit);
        Byte* const begin = reinterpret_cast<Byte*>(result.data());
        result.resize(int(encodeUtf8(begin, u, end) - begin));
        return result;
    }
    // A long text would make the worst-case block fresh memory from the system on every call, and
    // shrinking it would move it again. It is sized for ASCII instead, and when it is not all ASCII
    // the rest is measured once and the array made at its exact size.
    CVxByteArray ascii(int(end - u), Vx::NoInit);
    Byte* const asciiBytes = reinterpret_cast<Byte*>(ascii.data());
    const int prefix = narrowAsciiPrefix(asciiBytes, u, end);
    if (u + prefix == end)
        return ascii;
    const long long total = prefix + (long long)utf8LengthOf(u + prefix, end);
    CVxByteArray result(int(total < INT_MAX ? total : INT_MAX), Vx::NoInit);
    Byte* const begin = reinterpret_cast<Byte*>(result.data());
    std::memcpy(begin, asciiBytes, std::size_t(prefix));
    encodeUtf8(begin + prefix, u + prefix, end);
    return result;
}

char* VxUtf16ToUtf8(char* out, const unsigned short* units, int count)
{
    Byte* const begin = reinterpret_cast<Byte*>(out);
    return out + (encodeUtf8(begin, units, units + (count > 0 ? count : 0)) - begin);
}

CVxString VxUtf16BytesToString(const char* bytes, int byteCount)
{
    const Byte* p = reinterpret_cast<const Byte*>(bytes);
    int count = byteCount > 0 ? byteCount / 2 : 0;
    bool bigEndian = false;
    if (count > 0 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        bigEndian = p[0] == 0xFE;
        p += 2;
        --count;
    }
    CVxString result(count, Vx::NoInit);
    Unit* out = writableUnitsOf(result);
    if (!bigEndian) {
        std::memcpy(out, p, std::size_t(count) * 2);
        return result;
    }
    for (int i = 0; i < count; ++i, p += 2)
        out[i] = Unit((p[0] << 8) | p[1]);
    return result;
}

CVxString VxUcs4BytesToString(const char* bytes, int byteCount)
{
    const Byte* p = reinterpret_cast<const Byte*>(bytes);
    int groups = byteCount > 0 ? byteCount / 4 : 0;
    CVxString result((byteCount > 0 ? byteCount / 2 : 0) & ~1, Vx::NoInit);
    Unit* const begin = writableUnitsOf(result);
    Unit* out = begin;
    bool bigEndian = false;
    if (groups > 0) {
        const bool little = p[0] == 0xFF && p[1] == 0xFE && p[2] == 0 && p[3] == 0;
        const bool big = p[0] == 0 && p[1] == 0 && p[2] == 0xFE && p[3] == 0xFF;
        if (little || big) {
            bigEndian = big;
            p += 4;
            --groups;
        }
    }
    for (int i = 0; i < groups; ++i, p += 4) {
        const char32_t v = bigEndian ? (char32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]
                                     : (char32_t(p[3]) << 24) | (p[2] << 16) | (p[1] << 8) | p[0];
        out = writeCodePoint(out, v);
    }
    result.resize(int(out - begin));
    return result;
}

int VxCodecMibFromName(const CVxByteArray& name)
{
    const CVxByteArray lower = name.toLower();
    if (lower == "utf-8")
        return VxMibUtf8;
    for (const char* alias : { "iso-8859-1", "iso8859-1", "cp819", "ibm819", "iso-ir-100", "csisolatin1" }) {
        if (lower == alias)
            return VxMibLatin1;
    }
    return 0;
}

CVxTextDecoder::CVxTextDecoder(int mib, int flags)
    : m_mib(mib)
{
    m_state.flags = unsigned(flags);
}

CVxString CVxTextDecoder::toUnicode(const char* bytes, int len)
{
    if (len < 0)
        len = 0;
    if (m_mib == VxMibUtf8)
        return VxUtf8ToString(bytes, len, &m_state);
    if (m_mib == VxMibLatin1) {
        CVxString result(len, Vx::NoInit);
        VxLatin1ToUtf16(writableUnitsOf(result), bytes, len);
        return result;
    }
    CVxMessageLogger().warning("Unsupported mib!");
    return CVxString();
}
