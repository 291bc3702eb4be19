#pragma once

#include "VxNamespace.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// Header of every heap block behind the implicitly shared value types (CVxString, CVxByteArray).
// Its layout is part of the exported string ABI: offsets, widths and the value 24 of `offset` never
// change. Handles in several threads may share one block; only `ref` changes concurrently, always
// atomically, and a block is written only by a holder that sees `ref` 0 or 1.
struct SVxArrayData {
    enum AllocationOption : unsigned {
        AllocKeepCapacity = 1,
        AllocUnshared = 2,
        AllocHeaderOnly = 4,
        AllocGrow = 8,
    };

    static constexpr std::int64_t kHeaderSize = 24;

    std::atomic<int> ref;  // -1 static, 0 unsharable, n >= 1 holders
    int size;              // elements in use, terminator not counted
    unsigned capacity : 31;
    unsigned keepCapacity : 1;
    std::int64_t offset;   // bytes from the header to element 0

    // Reference protocol, used inline by every value type.
    bool isStatic() const { return ref.load(std::memory_order_relaxed) == -1; }
    bool isShared() const
    {
        const int r = ref.load(std::memory_order_relaxed);
        return r != 0 && r != 1;
    }
    bool isDetached() const { return !isShared(); }
    bool isRaw() const { return offset != kHeaderSize; }
    // Adds a holder; static and unsharable blocks are not counted.
    void acquire()
    {
        const int r = ref.load(std::memory_order_relaxed);
        if (r != -1 && r != 0)
            ref.fetch_add(1, std::memory_order_relaxed);
    }
    // Drops a holder; true when the caller must deallocate the block.
    bool release()
    {
        const int r = ref.load(std::memory_order_relaxed);
        if (r == 0)
            return true;
        if (r == -1)
            return false;
        return ref.fetch_sub(1, std::memory_order_acq_rel) == 1;
    }

    // Through an integer: the elements lie past the 24 bytes of the header object, and the
    // compiler must not take them for part of it.
    void* elements() { return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(this) + offset); }
    const void* elements() const
    {
        return reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(this) + offset);
    }

    static SVxArrayData* allocate(std::size_t objectSize, std::size_t alignment, std::uint64_t capacity,
                                  unsigned options);
    static SVxArrayData* reallocateUnaligned(SVxArrayData* header, std::size_t objectSize,
                                             std::uint64_t capacity, unsigned options);
    static void deallocate(SVxArrayData* header, std::size_t objectSize, std::size_t alignment);
    // Byte size of a block for `capacity` elements, or all ones when out of range. With AllocGrow
    // the block is rounded up and `capacity` reports the room it gives.
    static std::uint32_t calculateBlockSize(std::uint64_t& capacity, std::size_t objectSize,
                                            std::size_t headerSize, unsigned options);
    // Clamps (position, length) against `total` elements.
    static Vx::MidResult mid(int total, int* position, int* length);

    static SVxArrayData* staticNull();
    static SVxArrayData* staticEmpty();
    static SVxArrayData* staticUnsharedEmpty();
};

static_assert(sizeof(std::atomic<int>) == 4 && std::atomic<int>::is_always_lock_free);
static_assert(sizeof(SVxArrayData) == 24, "the array header is part of the exported ABI");
static_assert(offsetof(SVxArrayData, ref) == 0);
static_assert(offsetof(SVxArrayData, size) == 4);
static_assert(offsetof(SVxArrayData, offset) == 16);
static_assert(alignof(SVxArrayData) == 8);

// The same header seen with its element type.
template <typename T>
struct SVxTypedArrayData : SVxArrayData {
    T* data() { return static_cast<T*>(elements()); }
    const T* data() const { return static_cast<const T*>(elements()); }
};
