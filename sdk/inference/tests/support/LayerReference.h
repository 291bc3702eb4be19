#pragma once

#include "NetBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

// Double-precision NCHW loops that the operators are checked against, written from the layers'
// definitions and nothing of the engine's.

struct SPlaneShape {
    int batch = 1;
    int channels = 1;
    int height = 1;
    int width = 1;
    std::vector<int> dims() const { return { batch, channels, height, width }; }
    std::size_t count() const { return static_cast<std::size_t>(batch) * channels * height * width; }
};

// A convolution of `groups` groups (1, or the channel count for a depthwise one): weights
// [outputs][inputs / groups][kernelY][kernelX], then the bias and the activation the settings ask for.
std::vector<double> referenceConvolution(const std::vector<float>& input, const SPlaneShape& shape,
    const SConvolutionSettings& settings, const std::vector<float>& weight, const std::vector<float>& bias, int groups,
    SPlaneShape& outputShape);

// The same in integers, each output requantized: (sum + bias) * scale rounded half away from zero and
// clamped to [-127, 127], then max(0, x) when the settings ask for ReLU or ReLU6.
std::vector<std::int8_t> referenceQuantizedConvolution(const std::vector<std::int8_t>& input, const SPlaneShape& shape,
    const SConvolutionSettings& settings, const SQuantizedWeights& weights, int groups, SPlaneShape& outputShape);

// Maximum or average pooling; padded cells never count for a maximum, and an average divides by the
// cells inside the input, or (countPadded) by the window clipped to the padded plane.
std::vector<double> referencePool(const std::vector<float>& input, const SPlaneShape& shape,
    const SPoolSettings& settings, bool countPadded, SPlaneShape& outputShape);

// Interp's sampling of a 4-D NCHW plane set: resize type 1 nearest, 2 bilinear (align corners or
// half-pixel centres), 3 bicubic (a = -0.75, coordinate 0 for an output extent of 1).
struct SInterpSettings {
    std::string name;
    int type = 2;
    bool alignCorners = false;
    bool halfPixel = false;
    std::vector<int> in;
    std::vector<int> out;
};
std::vector<double> referenceInterp(const SInterpSettings& settings, const std::vector<double>& input);

// Greedy suppression by brute force: boxes [n][4] (corners in either order) by descending score,
// index order among equals, NaN scores left out; a box is kept unless a kept one overlaps it by an
// IoU above the threshold; boxes of no area never overlap.
std::vector<std::int32_t> referenceSuppression(
    const std::vector<double>& boxes, const std::vector<double>& scores, int maximum, double threshold);
