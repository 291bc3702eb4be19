#pragma once

// Block helpers shared by the CVxString*.cpp files. Internal: nothing here is exported.

#include "CVxString.h"

#include <cstdint>

namespace VxStringBlock {

using Data = CVxString::Data;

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
// A new block of `size` units, left unset, with the terminator written after them.
Data* allocateSized(int size);
// Drops one holder and frees the block with its last one.
void release(Data* block);

} // namespace VxStringBlock
