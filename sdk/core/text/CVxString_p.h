#pragma once

// Block helpers shared by the CVxString*.cpp files. Internal: nothing here is exported.

#include "CVxByteArray.h"
#include "CVxString.h"

#include <climits>
#include <cstddef>
#include <cstdint>

namespace VxStringBlock {

using Data = CVxString::Data;

// The bytes of one UTF-16 unit.
constexpr std::size_t kUnitSize = sizeof(unsigned short);

inline Data* staticNull()
{
    return static_cast<Data*>(SVxArrayData::staticNull());
}
inline Data* staticEmpty()
{
    return static_cast<Data*>(SVxArrayData::staticEmpty());
}

// A heap block with room for `capacity` units, the terminator included (or a bare header with
// AllocHeaderOnly). No caller has a way to report a failure, so one is fatal.
Data* allocate(std::uint64_t capacity, unsigned options);
// The same, but null when the block cannot be had, for the operations that answer that with null.
Data* tryAllocate(std::uint64_t capacity, unsigned options);
// A new block of `size` units, left unset, with the terminator written after them.
Data* allocateSized(int size);
// Drops one holder and frees the block with its last one.
void release(Data* block);

// True when `p` lies in the room of a block that holds its own units: those move or vanish when the
// block is replaced. The units of a raw block belong to the caller and stay where they are.
inline bool holdsUnit(const Data* block, const void* p)
{
    if (block->isRaw())
        return false;
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    const auto first = reinterpret_cast<std::uintptr_t>(block->data());
    return address >= first && address < first + std::uintptr_t(block->capacity) * sizeof(unsigned short);
}

// A size computed in 64 bits, capped at INT_MAX: a string of that size has no block, so a sum too
// large for any string reaches the (fatal) allocation failure instead of wrapping round.
inline int cappedSize(std::int64_t size)
{
    return size > INT_MAX ? INT_MAX : int(size);
}

// Units above 0xFF become '?', the rest their low byte; `out` may be the block of the units.
void narrowToLatin1(char* out, const unsigned short* units, int size);

// A byte array as text ends at its first zero byte, or at its size.
inline int textSizeOf(const CVxByteArray& bytes)
{
    const int zero = bytes.indexOf('\0');
    return zero < 0 ? bytes.size() : zero;
}

} // namespace VxStringBlock
