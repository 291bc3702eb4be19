// Search, replacement and splitting of CVxByteArray.
#include "CVxByteArray.h"

#include <algorithm>
#include <cstring>

namespace {

using Byte = unsigned char;

const Byte* bytesOf(const char* text)
{
    return reinterpret_cast<const Byte*>(text);
}

// Above these sizes the skip table pays for its setup.
constexpr int kSkipTableMinText = 500;
constexpr int kSkipTableMinPattern = 5;

// Hashes every window of the pattern's length (h = 2h + byte, 32 bits) and confirms equal hashes
// with memcmp. Needs 2 <= len and from + len <= size.
int rollingHashSearch(const char* text, int size, int from, const char* pattern, int len)
{
    const Byte* const first = bytesOf(text);
    const Byte* const lastWindow = first + (size - len);
    const Byte* const needle = bytesOf(pattern);
    // Sliding adds the entering byte and removes the leaving one with its weight 2^len, which is 0
    // in 32 bits from 32 bytes on. Removing before doubling keeps the hash a one-step chain.
    const unsigned leaveShift = std::min(unsigned(len), 31u);
    const unsigned leaveMask = len < 32 ? ~0u : 0u;

    const Byte* window = first + from;
    unsigned hashNeedle = 0;
    unsigned hashWindow = 0;
    for (int i = 0; i < len; ++i) {
        hashNeedle = (hashNeedle << 1) + needle[i];
        hashWindow = (hashWindow << 1) + window[i];
    }
    for (;; ++window) {
        if (hashWindow == hashNeedle && *window == *needle && std::memcmp(window, needle, size_t(len)) == 0)
            return int(window - first);
        if (window == lastWindow)
            return -1;
        hashWindow = (hashWindow << 1) + (window[len] - ((unsigned(*window) << leaveShift) & leaveMask));
    }
}

int byteSearch(const char* text, int size, int from, char ch)
{
    const void* found = std::memchr(text + from, ch, size_t(size - from));
    return found ? int(static_cast<const char*>(found) - text) : -1;
}

} // namespace

// Skip table over the last 255 bytes of a pattern at most: the entry of each byte is its distance
// from the pattern's end; a byte that does not occur there lets the window jump that far.
class CVxByteArrayMatcher {
public:
    CVxByteArrayMatcher(const char* pattern, int len)
        : m_pattern(bytesOf(pattern))
        , m_length(unsigned(len))
    {
        const unsigned counted = std::min(m_length, 255u);
        std::memset(m_skip, int(counted), sizeof m_skip);
        for (unsigned i = 0; i < counted; ++i)
            m_skip[m_pattern[m_length - counted + i]] = Byte(counted - 1 - i);
    }

    // Needs from >= 0.
    int indexIn(const char* text, int size, int from) const
    {
        if (m_length == 0)
            return from > size ? -1 : from;
        if (std::int64_t(from) + m_length > size)
            return -1;
        const Byte* const first = bytesOf(text);
        const unsigned last = m_length - 1;
        const Byte* windowEnd = first + from + last;
        const Byte* const lastEnd = first + size - 1;
        // Each step waits on two loads, the byte under the window end and its table entry. Two scans,
        // one over each half of the windows, keep two such chains going at once; a match in the
        // first half comes before any in the second.
        const std::int64_t windows = std::int64_t(size) - m_length + 1 - from;
        if (windows < kTwoScanMinWindows)
            return scan(windowEnd, lastEnd, first);
        const Byte* secondEnd = windowEnd + windows / 2;
        const Byte* const firstLastEnd = secondEnd - 1;
        EStep firstScan = Moved;
        EStep secondScan = Moved;
        while (firstScan == Moved) {
            firstScan = step(windowEnd, firstLastEnd);
            if (secondScan == Moved)
                secondScan = step(secondEnd, lastEnd);
        }
        if (firstScan == Matched)
            return int(windowEnd - last - first);
        if (secondScan == Matched)
            return int(secondEnd - last - first);
        return secondScan == Moved ? scan(secondEnd, lastEnd, first) : -1;
    }

private:
    // Below this many windows one scan does.
    static constexpr std::int64_t kTwoScanMinWindows = 64;

    enum EStep { Moved, Matched, Passed };

    // One step of a scan whose window ends at windowEnd and may end no later than lastEnd: a match
    // there, the window moved on, or no further window fits.
    EStep step(const Byte*& windowEnd, const Byte* lastEnd) const
    {
        unsigned shift = m_skip[*windowEnd];
        if (shift == 0) {
            const unsigned last = m_length - 1;
            unsigned matched = 0;
            while (matched < m_length && windowEnd[-int(matched)] == m_pattern[last - matched])
                ++matched;
            if (matched == m_length)
                return Matched;
            shift = m_skip[windowEnd[-int(matched)]] == m_length ? m_length - matched : 1;
        }
        if (std::size_t(lastEnd - windowEnd) < shift)
            return Passed;
        windowEnd += shift;
        return Moved;
    }

    // The start of the first match of a scan from windowEnd, or -1.
    int scan(const Byte* windowEnd, const Byte* lastEnd, const Byte* first) const
    {
        EStep result = Moved;
        while (result == Moved)
            result = step(windowEnd, lastEnd);
        return result == Matched ? int(windowEnd - (m_length - 1) - first) : -1;
    }

    const Byte* m_pattern;
    unsigned m_length;
    Byte m_skip[256];
};

namespace {

int findBytes(const char* text, int size, int from, const char* pattern, int len)
{
    if (from < 0)
        from += size;
    const std::int64_t end = std::int64_t(from) + len;
    if (end < 0 || end > size)
        return -1;
    // A start still before the array would read in front of it: search from its first byte.
    from = std::max(from, 0);
    if (len == 0)
        return from;
    if (size == 0)
        return -1;
    if (len == 1)
        return byteSearch(text, size, from, *pattern);
    if (size > kSkipTableMinText && len > kSkipTableMinPattern)
        return CVxByteArrayMatcher(pattern, len).indexIn(text, size, from);
    return rollingHashSearch(text, size, from, pattern, len);
}

} // namespace

int CVxByteArray::indexOf(char ch, int from) const
{
    if (from < 0)
        from = std::max(from + d->size, 0);
    if (from >= d->size)
        return -1;
    return byteSearch(constData(), d->size, from, ch);
}

int CVxByteArray::indexOf(const char* str, int from) const
{
    const std::size_t len = str ? std::strlen(str) : 0;
    if (len == 1)
        return indexOf(*str, from);
    if (from > d->size || std::int64_t(from) + std::int64_t(len) > d->size)
        return -1;
    if (len == 0)
        return from;
    return findBytes(constData(), d->size, from, str, int(len));
}

int CVxByteArray::indexOf(const CVxByteArray& ba, int from) const
{
    if (ba.isEmpty())
        return from;
    if (ba.size() == 1)
        return indexOf(ba.at(0), from);
    if (from > d->size || std::int64_t(from) + ba.size() > d->size)
        return -1;
    return findBytes(constData(), d->size, from, ba.constData(), ba.size());
}

int CVxByteArray::lastIndexOf(char ch, int from) const
{
    if (from < 0)
        from += d->size;
    if (from < 0)
        return -1;
    from = std::min(from, d->size - 1);
    const void* found = memrchr(constData(), ch, size_t(from) + 1);
    return found ? int(static_cast<const char*>(found) - constData()) : -1;
}

bool CVxByteArray::startsWith(const char* str) const
{
    if (!str || !*str)
        return true;
    const std::size_t len = strnlen(str, size_t(d->size) + 1);
    return len <= size_t(d->size) && std::memcmp(constData(), str, len) == 0;
}

bool CVxByteArray::endsWith(const char* str) const
{
    if (!str || !*str)
        return true;
    const std::size_t len = strnlen(str, size_t(d->size) + 1);
    return len <= size_t(d->size) && std::memcmp(constData() + d->size - len, str, len) == 0;
}

bool CVxByteArray::endsWith(char ch) const
{
    return d->size > 0 && constData()[d->size - 1] == ch;
}

CVxByteArray& CVxByteArray::replace(const char* before, int bsize, const char* after, int asize)
{
    if (isNull() || (before == after && bsize == asize))
        return *this;
    // A size that cannot describe bytes, or bytes that are missing, replace nothing.
    if (bsize < 0 || asize < 0 || (!before && bsize > 0) || (!after && asize > 0))
        return *this;
    CVxByteArray beforeKeeper;
    CVxByteArray afterKeeper;
    before = stableSource(before, bsize, beforeKeeper);
    after = stableSource(after, asize, afterKeeper);

    const CVxByteArrayMatcher matcher(before, bsize);
    detach();
    if (bsize == asize) {
        if (bsize != 0)
            replaceEqualLength(matcher, bsize, after);
        return *this;
    }
    if (asize < bsize)
        replaceShorter(matcher, bsize, after, asize);
    else
        replaceLonger(matcher, bsize, after, asize);
    return *this;
}

// The pointer form copies a `before` or `after` that lies in this array's bytes, which covers
// an array replaced by itself or by one sharing its block.
CVxByteArray& CVxByteArray::replace(const CVxByteArray& before, const CVxByteArray& after)
{
    if (isNull() || before.d == after.d)
        return *this;
    return replace(before.constData(), before.size(), after.constData(), after.size());
}

void CVxByteArray::replaceEqualLength(const CVxByteArrayMatcher& matcher, int bsize, const char* after)
{
    char* bytes = writableBytes();
    for (int index = 0; (index = matcher.indexIn(bytes, d->size, index)) != -1; index += bsize)
        std::memcpy(bytes + index, after, size_t(bsize));
}

// One pass: the bytes between occurrences move down over the gaps that shorter replacements
// leave. Everything written lies before the next search start, so the search sees the original.
void CVxByteArray::replaceShorter(const CVxByteArrayMatcher& matcher, int bsize, const char* after, int asize)
{
    char* bytes = writableBytes();
    const int size = d->size;
    int to = 0;
    int moveStart = 0;
    int count = 0;
    for (int index = 0; (index = matcher.indexIn(bytes, size, index)) != -1; ++count) {
        if (count == 0) {
            to = index;
        } else {
            std::memmove(bytes + to, bytes + moveStart, size_t(index - moveStart));
            to += index - moveStart;
        }
        if (asize > 0) {
            std::memcpy(bytes + to, after, size_t(asize));
            to += asize;
        }
        index += bsize;
        moveStart = index;
    }
    if (count == 0)
        return;
    std::memmove(bytes + to, bytes + moveStart, size_t(size - moveStart));
    resize(size - count * (bsize - asize));
}

// Batches of occurrences: the array grows once per batch and the tails move up from the last
// occurrence to the first, so each byte moves at most once a batch.
void CVxByteArray::replaceLonger(const CVxByteArrayMatcher& matcher, int bsize, const char* after, int asize)
{
    constexpr int kBatch = 4095;
    int positions[kBatch];
    const std::int64_t growthEach = asize - bsize;
    int index = 0;
    while (index != -1) {
        int count = 0;
        const int size = d->size;
        while (count < kBatch) {
            index = matcher.indexIn(constData(), size, index);
            if (index == -1)
                break;
            positions[count++] = index;
            // An empty pattern matches at every position: step past it.
            index += std::max(bsize, 1);
        }
        if (count == 0)
            return;
        const int newSize = checkedSize(size + count * growthEach);
        if (index != -1)
            index += newSize - size;
        resize(newSize);
        char* bytes = writableBytes();
        int moveEnd = size;
        while (count > 0) {
            --count;
            const int moveStart = positions[count] + bsize;
            const int insertStart = positions[count] + int(count * growthEach);
            std::memmove(bytes + insertStart + asize, bytes + moveStart, size_t(moveEnd - moveStart));
            std::memcpy(bytes + insertStart, after, size_t(asize));
            moveEnd = moveStart - bsize;
        }
    }
}

std::vector<CVxByteArray> CVxByteArray::split(char sep) const
{
    std::vector<CVxByteArray> parts;
    // Counting first spares the vector its regrowth and the moves of every part made so far.
    parts.reserve(size_t(std::count(constData(), constData() + d->size, sep)) + 1);
    int start = 0;
    for (int pos; (pos = indexOf(sep, start)) != -1; start = pos + 1)
        parts.push_back(mid(start, pos - start));
    parts.push_back(mid(start));
    return parts;
}
