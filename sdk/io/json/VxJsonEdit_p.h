#pragma once

// Edits of a base in place, shared by objects and arrays. A handle is the pair (d, base).

#include "SVxJsonData.h"

#include <cstdint>

class CVxJsonValue;

namespace VxJson {

// Copy on write: afterwards the handle holds its block alone, its base is the root when the
// block was copied, and `reserve` more bytes fit behind the base. False (logged) when the block
// would pass the size limit; the handle is then unchanged.
bool detach(SVxJsonData*& d, char*& base, bool object, std::uint32_t reserve);

// Places `dataSize` bytes of new data where the table starts and moves the table behind them,
// opening `items` slots at `position` (or reusing the slot there with `replace`). Returns the data
// offset, or 0 (logged) when the base would reach MaxSize.
std::uint32_t makeRoom(char* base, std::uint32_t position, std::uint32_t dataSize, std::uint32_t items, bool replace);

// Detaches the handle and rebuilds its block from its base without dead bytes.
void compact(SVxJsonData*& d, char*& base);

// Compacts once more than 32 edits that left dead bytes are pending and they number at
// least half the elements, which keeps repeated replacements of one member cheap.
void compactIfDue(SVxJsonData*& d, char*& base);

} // namespace VxJson
