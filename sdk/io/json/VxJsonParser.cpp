#include "VxJsonParser_p.h"

#include "CVxByteArray.h"
#include "CVxJsonWordList_p.h"
#include "SVxJsonData.h"
#include "VxJsonLayout_p.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdlib>

namespace VxJson {
namespace {

using Error = CVxJsonParseError::ParseError;

constexpr int kMaxNesting = 1024;
// A string stays a Latin-1 candidate until this many of its input bytes are read.
constexpr std::ptrdiff_t kLatin1InputLimit = 0x8000;
// The inline integers the parser writes: -(2^25 - 1) .. 2^25 - 1.
constexpr int kInlineIntLimit = 1 << 25;
// The block is addressed by 32-bit offsets and held by an int.
constexpr std::size_t kMaxCapacity = 0x7FFFFFFF;
// Up to this many members an object's entries are sorted by insertion.
constexpr std::uint32_t kInsertionSortLimit = 32;

bool isWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of an integral number's text (an optional minus sign, then digits) of at most nine
// digits, which fits an int and converts exactly; false for a longer or empty text.
bool readSmallInteger(const char* first, const char* end, int* value)
{
    const bool negative = first < end && *first == '-';
    const char* digits = first + (negative ? 1 : 0);
    if (digits == end || end - digits > 9)
        return false;
    int n = 0;
    for (const char* c = digits; c < end; ++c)
        n = n * 10 + (*c - '0');
    *value = negative ? -n : n;
    return true;
}

// Stable, and without the buffer that std::stable_sort takes, for the short member lists of most
// objects.
template <typename Less> void insertionSort(std::uint32_t* first, std::uint32_t* last, Less less)
{
    for (std::uint32_t* next = first + 1; next < last; ++next) {
        const std::uint32_t moving = *next;
        std::uint32_t* hole = next;
        for (; hole > first && less(moving, hole[-1]); --hole)
            *hole = hole[-1];
        *hole = moving;
    }
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    const char lower = char(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// One parse: reads the input once (twice for a string that is not Latin-1) and writes the packed
// block as it goes. Positions in the block are offsets, because the block moves as it grows.
class CParser {
public:
    CParser(const char* text, int size)
        : m_start(text)
        , m_cursor(text)
        , m_end(text + size)
        , m_capacity(std::max(std::size_t(size), std::size_t(256)))
    {
    }
    ~CParser() { std::free(m_out); }
    CParser(const CParser&) = delete;
    CParser& operator=(const CParser&) = delete;

    SVxJsonData* run(CVxJsonParseError* error);

private:
    bool fail(Error error)
    {
        m_error = error;
        return false;
    }
    bool atEnd() const { return m_cursor >= m_end; }
    void skipWhitespace();
    char nextToken();
    bool reserve(std::uint32_t n, std::uint32_t* position);
    bool pad();
    bool checkOffset(std::uint32_t base)
    {
        return m_used - base < MaxSize || fail(CVxJsonParseError::DocumentTooLarge);
    }
    bool enterNesting();
    bool parseRoot();

    bool parseValue(std::uint32_t base, std::uint32_t* word);
    bool parseLiteral(const char* rest, std::ptrdiff_t following);
    bool parseNumber(std::uint32_t base, std::uint32_t* word);
    bool parseString(bool* latin1);
    bool stringCloses();
    void copyPlainRun(const char* first);
    bool parseLatin1(const char* first, std::uint32_t lengthAt, bool* latin1);
    bool parseUtf16(std::uint32_t lengthAt);
    bool appendUnit(std::uint32_t unit);
    bool readCharacter(std::uint32_t* ch);
    bool readEscape(std::uint32_t* ch);
    bool readUtf8(std::uint32_t* ch);
    bool parseArray();
    bool parseObject();
    void sortMembers(std::uint32_t base, CVxJsonWordList<64>& entries);
    template <int N> bool writeTable(std::uint32_t base, CVxJsonWordList<N>& tableSlots, bool object);

    const char* m_start;
    const char* m_cursor;
    const char* m_end;
    char* m_out = nullptr;
    std::size_t m_capacity;
    std::uint32_t m_used = 0;
    int m_nesting = 0;
    Error m_error = CVxJsonParseError::NoError;
};

SVxJsonData* CParser::run(CVxJsonParseError* error)
{
    m_out = static_cast<char*>(std::malloc(m_capacity));
    const bool ok = m_out ? parseRoot() : fail(CVxJsonParseError::DocumentTooLarge);
    if (!ok) {
        *error = { int(m_cursor - m_start), m_error };
        return nullptr;
    }
    *error = {};
    char* block = static_cast<char*>(std::realloc(m_out, m_used));
    if (block)
        m_out = block;
    auto* d = new SVxJsonData(m_out, int(m_used));
    m_out = nullptr;
    return d;
}

bool CParser::parseRoot()
{
    std::uint32_t header = 0;
    reserve(kHeaderSize, &header);
    writeHeader(m_out + header);
    if (m_end - m_cursor > 3 && std::memcmp(m_cursor, "\xEF\xBB\xBF", 3) == 0)
        m_cursor += 3;
    const char token = nextToken();
    bool ok = false;
    if (token == '[')
        ok = parseArray();
    else if (token == '{')
        ok = parseObject();
    else
        ok = fail(CVxJsonParseError::IllegalValue);
    if (!ok)
        return false;
    skipWhitespace();
    return atEnd() || fail(CVxJsonParseError::GarbageAtEnd);
}

void CParser::skipWhitespace()
{
    while (m_cursor < m_end && isWhitespace(*m_cursor))
        ++m_cursor;
}

// Consumes one byte after any whitespace; 0 when it is not one of [ ] { } : , " or at the end.
char CParser::nextToken()
{
    skipWhitespace();
    if (atEnd())
        return 0;
    const char c = *m_cursor++;
    switch (c) {
    case '[':
    case ']':
    case '{':
    case '}':
    case ':':
    case ',':
    case '"':
        return c;
    default:
        return 0;
    }
}

bool CParser::reserve(std::uint32_t n, std::uint32_t* position)
{
    if (m_used + std::size_t(n) >= m_capacity) {
        const std::size_t capacity = 2 * m_capacity + n;
        if (capacity > kMaxCapacity)
            return fail(CVxJsonParseError::DocumentTooLarge);
        char* grown = static_cast<char*>(std::realloc(m_out, capacity));
        if (!grown)
            return fail(CVxJsonParseError::DocumentTooLarge);
        m_out = grown;
        m_capacity = capacity;
    }
    *position = m_used;
    m_used += n;
    return true;
}

// Zero bytes up to the next multiple of 4.
bool CParser::pad()
{
    const std::uint32_t fill = roundUp4(m_used) - m_used;
    std::uint32_t at = 0;
    if (!reserve(fill, &at))
        return false;
    // At most three bytes: a call to memset would cost more than the stores.
    for (std::uint32_t i = 0; i < fill; ++i)
        m_out[at + i] = 0;
    return true;
}

bool CParser::enterNesting()
{
    return ++m_nesting <= kMaxNesting || fail(CVxJsonParseError::TooDeeplyNested);
}

bool CParser::parseValue(std::uint32_t base, std::uint32_t* word)
{
    const char c = *m_cursor++;
    switch (c) {
    case 'n':
        *word = makeWord(TypeNull, false, false, 0);
        return parseLiteral("ull", 4);
    case 't':
        *word = makeWord(TypeBool, false, false, 1);
        return parseLiteral("rue", 4);
    case 'f':
        *word = makeWord(TypeBool, false, false, 0);
        return parseLiteral("alse", 5);
    case '"': {
        if (!checkOffset(base))
            return false;
        const std::uint32_t payload = m_used - base;
        bool latin1 = false;
        if (!parseString(&latin1))
            return false;
        *word = makeWord(TypeString, latin1, false, payload);
        return true;
    }
    case '[':
    case '{': {
        if (!checkOffset(base))
            return false;
        *word = makeWord(c == '[' ? TypeArray : TypeObject, false, false, m_used - base);
        return c == '[' ? parseArray() : parseObject();
    }
    case ']':
    case '}':
        return fail(CVxJsonParseError::MissingValue);
    case ',':
        return fail(CVxJsonParseError::IllegalValue);
    default:
        --m_cursor;
        return parseNumber(base, word);
    }
}

// At least `following` bytes must follow the literal's first letter; the cursor stops just past
// the first byte that differs from `rest`.
bool CParser::parseLiteral(const char* rest, std::ptrdiff_t following)
{
    if (m_end - m_cursor < following)
        return fail(CVxJsonParseError::IllegalValue);
    for (; *rest; ++rest) {
        if (*m_cursor++ != *rest)
            return fail(CVxJsonParseError::IllegalValue);
    }
    return true;
}

bool CParser::parseNumber(std::uint32_t base, std::uint32_t* word)
{
    const char* first = m_cursor;
    if (m_cursor < m_end && *m_cursor == '-')
        ++m_cursor;
    if (m_cursor < m_end && *m_cursor == '0') {
        ++m_cursor;
    } else {
        while (m_cursor < m_end && isDigit(*m_cursor))
            ++m_cursor;
    }
    bool integral = true;
    if (m_cursor < m_end && *m_cursor == '.') {
        integral = false;
        ++m_cursor;
        while (m_cursor < m_end && isDigit(*m_cursor))
            ++m_cursor;
    }
    if (m_cursor < m_end && (*m_cursor == 'e' || *m_cursor == 'E')) {
        integral = false;
        ++m_cursor;
        if (m_cursor < m_end && (*m_cursor == '+' || *m_cursor == '-'))
            ++m_cursor;
        while (m_cursor < m_end && isDigit(*m_cursor))
            ++m_cursor;
    }
    if (atEnd())
        return fail(CVxJsonParseError::NumberAtEnd);

    // Most numbers are short integers, read here without the general conversions, which give them
    // the same values.
    int small = 0;
    const bool isSmall = integral && readSmallInteger(first, m_cursor, &small);
    if (isSmall && small > -kInlineIntLimit && small < kInlineIntLimit) {
        *word = makeWord(TypeDouble, true, false, std::uint32_t(small));
        return true;
    }
    const CVxByteArray text = CVxByteArray::fromRawData(first, int(m_cursor - first));
    if (integral && !isSmall) {
        bool ok = false;
        const int n = text.toInt(&ok);
        if (ok && n > -kInlineIntLimit && n < kInlineIntLimit) {
            *word = makeWord(TypeDouble, true, false, std::uint32_t(n));
            return true;
        }
    }
    bool ok = isSmall;
    const double n = isSmall ? double(small) : text.toDouble(&ok);
    if (!ok)
        return fail(CVxJsonParseError::IllegalNumber);
    std::uint32_t at = 0;
    if (!reserve(8, &at))
        return false;
    storeDouble(m_out + at, n);
    if (!checkOffset(base))
        return false;
    *word = makeWord(TypeDouble, false, false, at - base);
    return true;
}

// The cursor stands after the opening quote. A Latin-1 pass runs first; a string that turns out
// to need UTF-16 is read again.
bool CParser::parseString(bool* latin1)
{
    std::uint32_t lengthAt = 0;
    if (!reserve(2, &lengthAt))
        return false;
    const char* first = m_cursor;
    if (!parseLatin1(first, lengthAt, latin1))
        return false;
    if (*latin1)
        return true;
    m_used = lengthAt;
    m_cursor = first;
    return parseUtf16(lengthAt);
}

// Steps past the closing quote (or past the point where the Latin-1 pass gave up); a string is
// never the last thing of a valid text, so a byte must remain.
bool CParser::stringCloses()
{
    if (atEnd())
        return fail(CVxJsonParseError::UnterminatedString);
    ++m_cursor;
    return !atEnd() || fail(CVxJsonParseError::UnterminatedString);
}

// The end of the bytes from p that stand for themselves in a string (ASCII but the quote and the
// backslash), found 16 at a time: strings are most of a document's bytes.
const char* plainRunEnd(const char* p, const char* limit)
{
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    for (; limit - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i escapesOrQuotes = _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash));
        // The top bit of a byte marks one outside ASCII.
        const unsigned stops = unsigned(_mm_movemask_epi8(_mm_or_si128(escapesOrQuotes, bytes)));
        if (stops)
            return p + __builtin_ctz(stops);
    }
    while (p < limit && static_cast<unsigned char>(*p) < 0x80 && *p != '"' && *p != '\\')
        ++p;
    return p;
}

// Copies the bytes from the cursor that stand for themselves, up to the Latin-1 input limit, at
// once: reserving and decoding them one by one is most of the cost of a long string. It stops
// where one more byte would grow the block, so that the block grows, or is refused, at the byte
// where it always did.
void CParser::copyPlainRun(const char* first)
{
    const char* limit = m_end - first > kLatin1InputLimit ? first + kLatin1InputLimit : m_end;
    if (m_cursor >= limit)
        return;
    const std::size_t room = m_capacity - 1 - m_used;
    if (std::size_t(limit - m_cursor) > room)
        limit = m_cursor + room;
    const char* runEnd = plainRunEnd(m_cursor, limit);
    const std::uint32_t length = std::uint32_t(runEnd - m_cursor);
    std::memcpy(m_out + m_used, m_cursor, length);
    m_used += length;
    m_cursor = runEnd;
}

bool CParser::parseLatin1(const char* first, std::uint32_t lengthAt, bool* latin1)
{
    *latin1 = false;
    for (;;) {
        copyPlainRun(first);
        if (m_cursor >= m_end || *m_cursor == '"')
            break;
        if (m_cursor - first >= kLatin1InputLimit)
            return stringCloses();
        std::uint32_t ch = 0;
        if (!readCharacter(&ch))
            return false;
        if (ch > 0xFF)
            return stringCloses();
        std::uint32_t at = 0;
        if (!reserve(1, &at))
            return false;
        m_out[at] = char(ch);
    }
    if (!stringCloses())
        return false;
    store16(m_out + lengthAt, std::uint16_t(m_used - lengthAt - 2));
    *latin1 = true;
    return pad();
}

bool CParser::parseUtf16(std::uint32_t lengthAt)
{
    if (!reserve(4, &lengthAt))
        return false;
    std::uint32_t units = 0;
    while (m_cursor < m_end && *m_cursor != '"') {
        std::uint32_t ch = 0;
        if (!readCharacter(&ch))
            return false;
        if (ch < 0x10000) {
            if (!appendUnit(ch))
                return false;
            ++units;
            continue;
        }
        if (!appendUnit((ch >> 10) + 0xD7C0) || !appendUnit((ch & 0x3FF) | 0xDC00))
            return false;
        units += 2;
    }
    if (!stringCloses())
        return false;
    store32(m_out + lengthAt, units);
    return pad();
}

bool CParser::appendUnit(std::uint32_t unit)
{
    std::uint32_t at = 0;
    if (!reserve(2, &at))
        return false;
    store16(m_out + at, std::uint16_t(unit));
    return true;
}

bool CParser::readCharacter(std::uint32_t* ch)
{
    if (*m_cursor != '\\')
        return readUtf8(ch);
    ++m_cursor;
    return readEscape(ch);
}

// The cursor stands after the backslash. An unknown ASCII escape letter stands for itself; a
// non-ASCII byte after a backslash escapes nothing JSON knows, so it is refused.
bool CParser::readEscape(std::uint32_t* ch)
{
    if (atEnd())
        return fail(CVxJsonParseError::IllegalEscape);
    const char escape = *m_cursor;
    if (static_cast<unsigned char>(escape) >= 0x80)
        return fail(CVxJsonParseError::IllegalEscape);
    ++m_cursor;
    switch (escape) {
    case 'b':
        *ch = 0x08;
        return true;
    case 'f':
        *ch = 0x0C;
        return true;
    case 'n':
        *ch = 0x0A;
        return true;
    case 'r':
        *ch = 0x0D;
        return true;
    case 't':
        *ch = 0x09;
        return true;
    case 'u':
        break;
    default:
        *ch = static_cast<unsigned char>(escape);
        return true;
    }
    if (m_end - m_cursor < 4)
        return fail(CVxJsonParseError::IllegalEscape);
    *ch = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexValue(*m_cursor++);
        if (digit < 0)
            return fail(CVxJsonParseError::IllegalEscape);
        *ch = *ch << 4 | std::uint32_t(digit);
    }
    return true;
}

// The cursor stands on a lead byte and stays there when the sequence is invalid.
bool CParser::readUtf8(std::uint32_t* ch)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_cursor);
    const unsigned lead = bytes[0];
    if (lead < 0x80) {
        *ch = lead;
        ++m_cursor;
        return true;
    }
    int extra = 0;
    std::uint32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        minimum = 0x80;
        *ch = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        minimum = 0x800;
        *ch = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        minimum = 0x10000;
        *ch = lead & 0x07;
    } else {
        return fail(CVxJsonParseError::IllegalUtf8);
    }
    if (m_end - m_cursor <= extra)
        return fail(CVxJsonParseError::IllegalUtf8);
    for (int i = 1; i <= extra; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return fail(CVxJsonParseError::IllegalUtf8);
        *ch = *ch << 6 | (bytes[i] & 0x3F);
    }
    if (*ch < minimum || (*ch >= 0xD800 && *ch <= 0xDFFF) || *ch > 0x10FFFF)
        return fail(CVxJsonParseError::IllegalUtf8);
    m_cursor += 1 + extra;
    return true;
}

template <int N> bool CParser::writeTable(std::uint32_t base, CVxJsonWordList<N>& tableSlots, bool object)
{
    const std::uint32_t count = tableSlots.size();
    std::uint32_t table = base;
    if (count) {
        if (!reserve(4 * count, &table))
            return false;
        std::memcpy(m_out + table, tableSlots.begin(), 4 * std::size_t(count));
    }
    writeBase(m_out + base, m_used - base, count, object, table - base);
    --m_nesting;
    return true;
}

bool CParser::parseArray()
{
    std::uint32_t base = 0;
    if (!enterNesting() || !reserve(kBaseSize, &base))
        return false;
    CVxJsonWordList<128> words;
    skipWhitespace();
    if (atEnd())
        return fail(CVxJsonParseError::UnterminatedArray);
    if (*m_cursor == ']') {
        ++m_cursor;
        return writeTable(base, words, false);
    }
    for (;;) {
        skipWhitespace();
        if (atEnd())
            return fail(CVxJsonParseError::UnterminatedArray);
        std::uint32_t word = 0;
        if (!parseValue(base, &word))
            return false;
        if (!words.append(word))
            return fail(CVxJsonParseError::DocumentTooLarge);
        skipWhitespace();
        if (atEnd())
            return fail(CVxJsonParseError::UnterminatedArray);
        const char separator = *m_cursor++;
        if (separator == ']')
            return writeTable(base, words, false);
        if (separator != ',')
            return fail(CVxJsonParseError::MissingComma);
    }
}

// Members in key order; of several with one key the last wins, the others stay unreferenced. A
// stable sort keeps equal keys in input order, so each run's last entry is the one to keep.
void CParser::sortMembers(std::uint32_t base, CVxJsonWordList<64>& entries)
{
    const char* b = m_out + base;
    const auto keyOf = [b](std::uint32_t entry) { return entryKey(b + entry); };
    const auto less = [&](std::uint32_t x, std::uint32_t y) { return compareKeys(keyOf(x), keyOf(y)) < 0; };
    if (entries.size() <= kInsertionSortLimit)
        insertionSort(entries.begin(), entries.end(), less);
    else
        std::stable_sort(entries.begin(), entries.end(), less);
    std::uint32_t kept = 0;
    std::uint32_t* all = entries.begin();
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        const bool lastOfRun = i + 1 == entries.size() || compareKeys(keyOf(all[i]), keyOf(all[i + 1])) != 0;
        if (lastOfRun)
            all[kept++] = all[i];
    }
    entries.truncate(kept);
}

bool CParser::parseObject()
{
    std::uint32_t base = 0;
    if (!enterNesting() || !reserve(kBaseSize, &base))
        return false;
    CVxJsonWordList<64> entries;
    char token = nextToken();
    while (token == '"') {
        std::uint32_t entry = 0;
        bool latin1Key = false;
        if (!reserve(4, &entry) || !parseString(&latin1Key))
            return false;
        if (nextToken() != ':')
            return fail(CVxJsonParseError::MissingColon);
        skipWhitespace();
        if (atEnd())
            return fail(CVxJsonParseError::UnterminatedObject);
        std::uint32_t word = 0;
        if (!parseValue(base, &word))
            return false;
        store32(m_out + entry, word | (latin1Key ? kLatin1KeyFlag : 0u));
        if (!entries.append(entry - base))
            return fail(CVxJsonParseError::DocumentTooLarge);
        token = nextToken();
        if (token == ',') {
            token = nextToken();
            if (token == '}')
                return fail(CVxJsonParseError::MissingValue);
        }
    }
    if (token != '}')
        return fail(CVxJsonParseError::UnterminatedObject);
    sortMembers(base, entries);
    return writeTable(base, entries, true);
}

} // namespace

SVxJsonData* parse(const char* text, int size, CVxJsonParseError* error)
{
    CParser parser(text, size);
    return parser.run(error);
}

} // namespace VxJson
