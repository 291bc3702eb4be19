#pragma once

#include "SVxRational.h"

extern "C" {
#include <libavutil/rational.h>
}

// Stream times are microseconds: their time base as FFmpeg takes it and as the SDK's own rescaling
// takes it.
constexpr AVRational kVxAVMicroseconds { 1, 1000000 };
constexpr SVxRational kVxMicroseconds { 1, 1000000 };
