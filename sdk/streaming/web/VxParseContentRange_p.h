#pragma once

#include "CVxByteArray.h"

#include <cstdint>

// The byte range that an HTTP "Content-Range" value claims.
struct SVxContentRange {
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t total = -1; // -1 when the value gives "*"
};

// Reads "bytes <first>-<last>/<total>" (total may be "*"), decimal digits only, blanks allowed
// around the whole value. False for anything else, a last before the first or not below the total
// included.
bool VxParseContentRange(const CVxByteArray& value, SVxContentRange* out);
