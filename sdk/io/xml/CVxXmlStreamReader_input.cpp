#include "CVxIODevice.h"
#include "CVxXmlStreamReader_p.h"

#include <emmintrin.h>

#include <algorithm>

namespace {

constexpr int kChunkBytes = 8192;
// Bytes in memory are decoded a slice at a time, so that the decoded text stays in the cache
// instead of being written out whole first.
constexpr int kSliceBytes = 64 * 1024;

bool isUnsupportedByteOrder(const unsigned char* b)
{
    const unsigned pair = unsigned(b[0]) << 8 | b[1];
    if (pair == 0xFFFE || pair == 0xFEFF || pair == 0x3C00 || pair == 0x003C)
        return true;
    const unsigned quad = pair << 16 | unsigned(b[2]) << 8 | b[3];
    return quad == 0x0000FEFF || quad == 0x0000003C;
}

bool startsWithUtf8Bom(const CVxByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF");
}

} // namespace

void CVxXmlStreamReaderPrivate::setText(const CVxString& text)
{
    chunk = text;
    position = 0;
}

// Keeps the bytes read so far for decoding again; a whole first read is shared, not copied.
static void keepUntilLocked(CVxXmlStreamReaderPrivate& d)
{
    if (d.rawBeforeLock.isEmpty() && d.rawCount == d.raw.size()) {
        d.rawBeforeLock = d.raw;
        return;
    }
    d.rawBeforeLock.append(d.raw.constData(), d.rawCount);
}

// Moves the next pending bytes behind the raw bytes kept from an earlier short fill. Input whose
// decoding fails anywhere is taken whole, so that the failure shows before the first token as it
// would have; input that decodes cleanly is taken in slices.
static void takePendingBytes(CVxXmlStreamReaderPrivate& d)
{
    if (d.pendingOffset == 0)
        d.pendingInSlices = VxUtf8IsWellFormed(d.pending.constData(), d.pending.size());
    const int available = d.pending.size() - d.pendingOffset;
    const int count = d.pendingInSlices ? std::min(available, kSliceBytes) : available;
    if (d.rawCount == 0 && count == d.pending.size()) {
        d.raw = d.pending;
    } else {
        d.raw.resize(d.rawCount);
        d.raw.append(d.pending.constData() + d.pendingOffset, count);
    }
    d.rawCount = d.raw.size();
    d.pendingOffset += count;
    if (d.pendingOffset == d.pending.size()) {
        d.pending = CVxByteArray();
        d.pendingOffset = 0;
    }
}

// Reads and decodes the next raw bytes into `decoded`; false when no byte could be had or the
// input failed.
static bool decodeNextBytes(CVxXmlStreamReaderPrivate& d, CVxString& decoded)
{
    if (d.decoder)
        d.rawCount = 0;
    if (d.device) {
        d.raw.resize(kChunkBytes);
        const std::int64_t got = d.device->read(d.raw.data() + d.rawCount, kChunkBytes - d.rawCount);
        d.rawCount += int(std::max<std::int64_t>(got, 0));
    } else {
        takePendingBytes(d);
    }
    if (d.rawCount == 0)
        return false;
    if (!d.decoder) {
        if (d.rawCount < 4)
            return false;
        if (isUnsupportedByteOrder(reinterpret_cast<const unsigned char*>(d.raw.constData()))) {
            d.unsupportedBom = true;
            d.raise(CVxXmlStreamReader::CustomError, "Unsupported bom!");
            return false;
        }
        d.decoder = std::make_unique<CVxTextDecoder>(VxMibUtf8);
        d.decoderMib = VxMibUtf8;
        d.bomSeen = startsWithUtf8Bom(d.raw);
    }
    if (!d.encodingLocked)
        keepUntilLocked(d);
    decoded = d.decoder->toUnicode(d.raw.constData(), d.rawCount);
    if (d.encodingLocked && d.decoder->hasFailure()) {
        d.raiseNotWellFormed("Encountered incorrectly encoded content.");
        return false;
    }
    return true;
}

// Appends the next decoded chunk of the input; false when nothing more could be had. Bytes that
// complete no character yet (a byte-order mark, the start of a sequence that a short read cut) are
// no end: reading goes on until a character comes or the input ends.
static bool fillChunk(CVxXmlStreamReaderPrivate& d)
{
    if (d.nested || d.unsupportedBom || d.failed())
        return false;
    CVxString decoded;
    while (decoded.isEmpty()) {
        if (!decodeNextBytes(d, decoded)) {
            if (!d.failed())
                d.atEndFlag = true;
            return false;
        }
    }
    d.chunk.append(decoded);
    return true;
}

int CVxXmlStreamReaderPrivate::getItem()
{
    if (!putBack.empty()) {
        const int item = putBack.back();
        putBack.pop_back();
        return item;
    }
    while (!frames.empty()) {
        SVxXmlExpansionFrame& frame = frames.back();
        if (frame.position == frame.text.size()) {
            frames.pop_back();
            continue;
        }
        const int unit = frame.text.at(frame.position++).unicode();
        switch (frame.mode) {
        case EVxXmlExpansion::Content:
            return unit == '\n' || unit == '\r' ? unit | kXmlLetterItem : unit;
        case EVxXmlExpansion::Attribute:
            if (unit == '&' || unit == ';')
                return unit;
            return unit == '\n' || unit == '\r' ? ' ' : unit | kXmlLetterItem;
        case EVxXmlExpansion::Parameter:
            return unit;
        }
    }
    if (position == chunk.size() && !fillChunk(*this)) {
        inputEnded = true;
        return kXmlEndOfInput;
    }
    return chunk.at(position++).unicode();
}

int CVxXmlStreamReaderPrivate::getSlowly()
{
    const int item = getItem();
    if (item != '\r')
        return item;
    const int next = getItem();
    if (next == '\n')
        return '\n';
    // A carriage return at the end of what has arrived may yet be followed by a line feed.
    unget(next == kXmlEndOfInput ? '\r' : next);
    return next == kXmlEndOfInput ? kXmlEndOfInput : '\n';
}

int CVxXmlStreamReaderPrivate::peekSlowly()
{
    const int item = get();
    if (item != kXmlEndOfInput)
        unget(item);
    return item;
}

void CVxXmlStreamReaderPrivate::ungetText(int from)
{
    for (int i = textBuffer.size() - 1; i >= from; --i)
        unget(textBuffer.at(i).unicode());
    textBuffer.truncate(from);
}

SVxXmlInputMark CVxXmlStreamReaderPrivate::mark() const
{
    return SVxXmlInputMark { position, putBack, frames, expandedUnits, textBuffer.size() };
}

void CVxXmlStreamReaderPrivate::restore(const SVxXmlInputMark& mark)
{
    position = mark.position;
    putBack = mark.putBack;
    frames = mark.frames;
    expandedUnits = mark.expandedUnits;
    textBuffer.truncate(mark.textLength);
}

bool CVxXmlStreamReaderPrivate::isEntityInUse(const SVxXmlEntity* entity) const
{
    // A frame read to its end still counts until reading moves past it.
    return std::any_of(
        frames.begin(), frames.end(), [entity](const SVxXmlExpansionFrame& f) { return f.entity == entity; });
}

bool CVxXmlStreamReaderPrivate::pushExpansion(const CVxString& text, EVxXmlExpansion mode, const SVxXmlEntity* entity)
{
    expandedUnits += text.size();
    if (expandedUnits > kXmlMaxExpandedUnits || frames.size() >= kXmlMaxExpansionDepth) {
        raiseNotWellFormed("Entity expansion exceeds the limit.");
        return false;
    }
    frames.push_back(SVxXmlExpansionFrame { text, 0, mode, entity });
    return true;
}

void CVxXmlStreamReaderPrivate::pushLetters(const CVxString& units)
{
    for (int i = units.size() - 1; i >= 0; --i)
        unget(units.at(i).unicode() | kXmlLetterItem);
}

void CVxXmlStreamReaderPrivate::switchEncoding(int mib)
{
    decoder = std::make_unique<CVxTextDecoder>(mib);
    decoderMib = mib;
    // The byte-order mark was taken as such; the rest is decoded again in the named encoding.
    const int skip = bomSeen ? 3 : 0;
    const CVxString again = decoder->toUnicode(rawBeforeLock.constData() + skip, rawBeforeLock.size() - skip);
    chunk = again;
}

// One bit per unit of the 16 at `units`, set where the unit is `unit`.
static unsigned unitMask(const unsigned short* units, short unit)
{
    const __m128i wanted = _mm_set1_epi16(unit);
    const __m128i low = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units)), wanted);
    const __m128i high = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8)), wanted);
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}

// Line ends are few: clearing the lowest bit until none is left beats a general count.
static int bitCount(unsigned bits)
{
    int count = 0;
    for (; bits; bits &= bits - 1)
        ++count;
    return count;
}

// Each "\r\n", "\r" and "\n" ends one line. Every unit of the input passes here once, so whole
// blocks of 16 are counted at a time.
void CVxXmlStreamReaderPrivate::countLines() const
{
    const std::int64_t end = chunkOffset + position;
    std::int64_t i = std::max(countedTo, chunkOffset);
    const auto* units = reinterpret_cast<const unsigned short*>(chunk.constData());
    for (; end - i >= 16; i += 16) {
        const unsigned feeds = unitMask(units + (i - chunkOffset), '\n');
        const unsigned returns = unitMask(units + (i - chunkOffset), '\r');
        const unsigned afterReturn = (returns << 1) | unsigned(lastWasCarriageReturn);
        lines += bitCount(returns | (feeds & ~afterReturn));
        if (feeds | returns)
            lineStart = i + 32 - __builtin_clz(feeds | returns);
        lastWasCarriageReturn = returns >> 15;
    }
    for (; i < end; ++i) {
        const unsigned short unit = units[i - chunkOffset];
        if (unit == '\n' && lastWasCarriageReturn) {
            lineStart = i + 1;
        } else if (unit == '\n' || unit == '\r') {
            ++lines;
            lineStart = i + 1;
        }
        lastWasCarriageReturn = unit == '\r';
    }
    countedTo = std::max(countedTo, end);
}

void CVxXmlStreamReaderPrivate::dropConsumedInput()
{
    // Dropping only when most of the chunk is consumed keeps the copying linear.
    if (position < 65536 || position * 2 < chunk.size() || !encodingLocked)
        return;
    countLines();
    chunk.remove(0, position);
    chunkOffset += position;
    position = 0;
}
