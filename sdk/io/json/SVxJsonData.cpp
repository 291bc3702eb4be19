/*
 * Creates, copies and packs the memory blocks behind JSON handles. A block is a header followed by
 * the root base; a base has its own header, data and a table of slots. Packing first measures the
 * live data, then allocates exactly that much and copies in table order, so liveDataSize and
 * packBase must agree on every size. The public functions wrap a new block in a record with one
 * holder, except compactFrom, which replaces the block of an existing record.
 */
#include "SVxJsonData.h"

#include "CVxMessageLogger.h"
#include "VxJsonLayout_p.h"

#include <algorithm>
#include <cstdlib>

using namespace VxJson;

namespace {

// Edits have no error path for an exhausted heap; blocks stay below MaxSize, so this is fatal.
char* allocateBlock(std::uint32_t size)
{
    char* block = static_cast<char*>(std::malloc(size));
    if (!block) {
        CVxMessageLogger().error("CVxJson: Cannot allocate %u bytes", size);
        std::abort();
    }
    return block;
}

void logTooLarge()
{
    CVxMessageLogger().info("CVxJson: Document too large to store in data structure");
}

std::uint32_t withPayload(std::uint32_t word, std::uint32_t payload)
{
    // The low 5 bits carry type and flags, the upper 27 the payload: low bits 11 with payload 24
    // give 11 + 768 = 779.
    return (word & 31u) | payload << 5;
}

// The bytes that the live members or elements of `base` take once packed.
std::uint32_t liveDataSize(const char* base)
{
    const std::uint32_t count = baseCount(base);
    const bool object = baseIsObject(base);
    std::uint32_t total = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        // An array's slot is the value's word itself; an object's slot is the offset of an entry
        // that starts with that word.
        if (!object) {
            total += roundUp4(dataStorage(base, slot(base, i)));
            continue;
        }
        const char* entry = base + slot(base, i);
        total += entrySize(entry) + roundUp4(dataStorage(base, load32(entry)));
    }
    return total;
}

// Copies the data of `word` from `from` to `to` + `at` and returns the word pointing there.
std::uint32_t copyData(const char* from, std::uint32_t word, char* to, std::uint32_t at, std::uint32_t* used)
{
    const std::uint32_t size = dataStorage(from, word);
    *used = roundUp4(size);
    // Without data the payload is the value itself, not an offset, and must stay as it is.
    if (!size)
        return word;
    std::memcpy(to + at, from + wordPayload(word), size);
    return withPayload(word, at);
}

void packBase(const char* base, char* packed, std::uint32_t dataSize)
{
    const std::uint32_t count = baseCount(base);
    const bool object = baseIsObject(base);
    // The table goes behind the data. For the array [1, 2.5] the data takes 8 bytes at offset 12,
    // the table starts at 20 and the base is 28 bytes long; slot 0 keeps its inline word and slot
    // 1 points to 12.
    writeBase(packed, kBaseSize + dataSize + 4 * count, count, object, kBaseSize + dataSize);
    std::uint32_t at = kBaseSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t used = 0;
        if (!object) {
            setSlot(packed, i, copyData(base, slot(base, i), packed, at, &used));
            at += used;
            continue;
        }
        const char* entry = base + slot(base, i);
        const std::uint32_t size = entrySize(entry);
        std::memcpy(packed + at, entry, size);
        // The entry was copied with its old word, whose offset refers to the source base; this
        // overwrites it with the new position right behind the key.
        store32(packed + at, copyData(base, load32(entry), packed, at + size, &used));
        setSlot(packed, i, at);
        at += size + used;
    }
}

// A fresh block holding `base` without dead bytes; its size goes to *alloc.
char* packedBlock(const char* base, int* alloc)
{
    const std::uint32_t dataSize = liveDataSize(base);
    const std::uint32_t size = kHeaderSize + kBaseSize + dataSize + 4 * baseCount(base);
    char* raw = allocateBlock(size);
    writeHeader(raw);
    packBase(base, raw + kHeaderSize, dataSize);
    *alloc = int(size);
    return raw;
}

} // namespace

// Takes ownership of `block` and starts with one holder, the creator, who must not acquire it
// again for that first reference.
SVxJsonData::SVxJsonData(char* block, int allocated)
    : ref(1)
    , alloc(allocated)
    , raw(block)
    , compactionCount(0)
    , ownsRaw(1)
{
}

SVxJsonData::~SVxJsonData()
{
    if (ownsRaw)
        std::free(raw);
}

SVxJsonData* SVxJsonData::createEmpty(bool object, std::uint32_t reserve)
{
    if (reserve >= MaxSize) {
        logTooLarge();
        return nullptr;
    }
    const std::uint32_t size = kHeaderSize + kBaseSize + reserve;
    char* raw = allocateBlock(size);
    writeHeader(raw);
    // The base counts only its 12 header bytes; the reserve is free room behind it that `alloc`
    // covers.
    writeBase(raw + kHeaderSize, kBaseSize, 0, object, kBaseSize);
    return new SVxJsonData(raw, int(size));
}

// Copies just `base`, so a nested array or object becomes the root of the new block. Without a
// reserve the block fits exactly.
SVxJsonData* SVxJsonData::clone(const char* base, std::uint32_t reserve)
{
    const std::uint64_t needed = kHeaderSize + std::uint64_t(baseSize(base));
    std::uint64_t size = needed;
    if (reserve) {
        const std::uint64_t room = std::max<std::uint64_t>(reserve, 128);
        // Grows by at least 128 bytes and otherwise doubles, to make repeated inserts cheap. With
        // a reserve of 40, needed = 100 gives max(228, 200) = 228 and needed = 1000 gives
        // max(1128, 2000) = 2000. Doubling stops at MaxSize, so only a real lack of room is
        // refused.
        size = std::max(needed + room, std::min<std::uint64_t>(2 * needed, MaxSize));
        if (size > MaxSize) {
            logTooLarge();
            return nullptr;
        }
    }
    char* raw = allocateBlock(std::uint32_t(size));
    writeHeader(raw);
    std::memcpy(raw + kHeaderSize, base, baseSize(base));
    return new SVxJsonData(raw, int(size));
}

SVxJsonData* SVxJsonData::compacted(const char* base)
{
    int size = 0;
    char* raw = packedBlock(base, &size);
    return new SVxJsonData(raw, size);
}

void SVxJsonData::compactFrom(const char* base)
{
    int size = 0;
    // `base` may lie inside `raw`, so the packed copy has to be finished before the old block is
    // freed. Base pointers into the old block dangle afterwards and must be set anew.
    char* packed = packedBlock(base, &size);
    std::free(raw);
    raw = packed;
    alloc = size;
    compactionCount = 0;
}
