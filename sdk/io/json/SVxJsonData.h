#pragma once

#include <atomic>
#include <cstdint>

// The shared record behind every JSON handle: one packed block (VxJsonLayout_p.h) and its holder
// count. Handles on any thread may share a record and read it; `ref` changes atomically, and the
// block is written only by a handle that holds the record alone.
struct SVxJsonData {
    std::atomic<int> ref;
    int alloc;
    char* raw;
    // Edits since the last compaction that left dead bytes in the block.
    std::uint32_t compactionCount : 31;
    std::uint32_t ownsRaw : 1;

    SVxJsonData(char* block, int allocated);
    ~SVxJsonData();
    SVxJsonData(const SVxJsonData&) = delete;
    SVxJsonData& operator=(const SVxJsonData&) = delete;

    char* root() const { return raw + 8; }
    void countDeadBytes() { compactionCount = compactionCount + 1; }

    static void acquire(SVxJsonData* d)
    {
        if (d)
            d->ref.fetch_add(1, std::memory_order_relaxed);
    }
    static void release(SVxJsonData* d)
    {
        if (d && d->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete d;
    }

    // A block holding an empty array or object with room for `reserve` more bytes; null (logged)
    // when that would pass the size limit.
    static SVxJsonData* createEmpty(bool object, std::uint32_t reserve);
    // A new record whose block is a copy of `base` with room for `reserve` more bytes, grown by
    // doubling; null (logged) when it would pass the size limit.
    static SVxJsonData* clone(const char* base, std::uint32_t reserve);
    // A new record whose block holds `base` rebuilt without dead bytes.
    static SVxJsonData* compacted(const char* base);

    // Rebuilds the block from `base`, a base inside it, which becomes the new root.
    void compactFrom(const char* base);
};
