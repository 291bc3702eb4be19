#pragma once

#include "CVxUuid.h"

#include <cstddef>

// Hashes a UUID's 16 bytes, for the tables keyed by package.
struct SVxUuidHash {
    std::size_t operator()(const CVxUuid& uuid) const { return uuid.hash(0); }
};
