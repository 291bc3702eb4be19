#pragma once

#include "CVxJsonParseError.h"

struct SVxJsonData;

namespace VxJson {

// Parses `size` bytes of UTF-8 JSON text straight into a packed block. Null on failure, with the
// cursor offset and the code in *error.
SVxJsonData* parse(const char* text, int size, CVxJsonParseError* error);

} // namespace VxJson
