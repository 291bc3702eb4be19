#pragma once

#include "CVxByteArray.h"

#include <cstdint>

// What a web reply holds of the slice its request asked for.
enum class EVxWebReplySlice { Held, EmptyBody, BadContentRange, Short };

// Takes the slice [sliceStart, sliceStart + sliceLength) of a resource of resourceSize bytes out
// of a reply's body, placed by the reply's "Content-Range" value when it has one (else the body
// starts the resource). A claim can neither place bytes elsewhere nor reach past the body: the
// slice is Held only when the body holds all of it, and *slice is then set.
EVxWebReplySlice VxSliceOfWebReply(const CVxByteArray& body, const CVxByteArray* contentRange,
    std::int64_t resourceSize, std::int64_t sliceStart, std::int64_t sliceLength, CVxByteArray* slice);
