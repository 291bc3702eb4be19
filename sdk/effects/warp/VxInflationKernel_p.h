#pragma once

#include <vector>

// The taps of one inflation pass: a line of `taps` samples `spacing` pixels apart, centred on the
// pixel, with unnormalised Gaussian weights whose peak 1 sits on the middle tap. Plain value.
struct SVxInflationKernel {
    int taps = 0;
    float spacing = 0;
    std::vector<float> weights;
};

// The bundle's tap programs: 3, 7, 11, 15, 19 and 23 taps.
constexpr int kVxInflationMaxTaps = 23;

// The kernel that spreads coverage `radius` pixels of the frame, its size taken from the radius at
// the frame's proxy factor. Sizes between two programs run the larger one with zero weights on its
// outermost taps; sizes beyond the largest run it with a wider spacing, so that the reach is kept.
SVxInflationKernel VxInflationKernel(float radius, float proxyFactor);
// Whether every tap falls on a whole pixel, so that nearest sampling reads what linear would.
bool VxInflationTapsOnWholePixels(const SVxInflationKernel& kernel);
