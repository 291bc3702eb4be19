#pragma once

#include <cstdint>

// How an animation's time runs past its last key ("wrapMode"): on (none), round again from the
// first key, back and forth, or the same two over an interval at the end of the keys.
enum EVxStoryboardWrapMode : std::int32_t {
    VxStoryboardWrapNone = 0,
    VxStoryboardWrapRepeat = 1,
    VxStoryboardWrapMirroredRepeat = 2,
    VxStoryboardWrapIntervalRepeat = 3,
    VxStoryboardWrapIntervalMirroredRepeat = 4,
};
