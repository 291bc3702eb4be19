#pragma once

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace benchmark {
class State;
}

// The libswscale side of a conversion benchmark: a frame of the first pair of formats (ours and
// FFmpeg's name for it) converted to the second at the same size with point sampling, sws's
// fastest filter, counting pixels. Skips the benchmark when sws refuses the pair.
void VxBenchSwsConvert(
    benchmark::State& state, int fromVx, AVPixelFormat fromAv, int toVx, AVPixelFormat toAv, int width, int height);
