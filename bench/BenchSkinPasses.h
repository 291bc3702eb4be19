#pragma once

#include "CBenchRawPasses.h"

#include <vector>

// The skin smoothers' passes in plain GL calls over a clip of the size, for the rows that set our
// effects beside them.

// "basic neat" at its defaults: seven taps across into a work frame, seven down mixed by the key,
// both steps width / 135 pixels.
std::vector<SRawPass> BenchRawBasicNeat(int width, int height);
// "neat" as "beauty" runs it on a frame of the size: the highpass of the radius in its wide mode
// (seventeen disc taps) over the clip and the vivid-light blend through the skin key; the
// softening of radius 0.375 moves no value and is not drawn.
std::vector<SRawPass> BenchRawNeat(int width, int height, float radius);
// "beauty" at its defaults: that neat with the radius of the frame's short side over 90, then the
// default-beauty table's lookup at full strength, the table the first of the passes' pictures.
std::vector<SRawPass> BenchRawBeauty(int width, int height);
// The pictures BenchRawBeauty reads: the default-beauty table's cube texture; empty when its file
// cannot be read.
std::vector<SBenchRgbaPicture> BenchRawBeautyTables();
