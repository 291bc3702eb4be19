#pragma once

#include "SCpuImage.h"

// The matte's bilateral grid on the CPU, step by step as the compute shaders take it, in single
// precision (the file is built without contraction).
struct SMatteGridSetup {
    int rows = 8;
    int columns = 8;
    int bins = 4;
    float spatialSigma = 0.1f;
    float rangeSigma = 0.5f;
    // Whether the shrunk cells and the output are 8-bit frames.
    bool eightBit = true;
};

// The value filtered under the guide (red channels), at the value's size; rows from the top.
SCpuImage MatteGridReference(const SCpuImage& value, const SCpuImage& guide, const SMatteGridSetup& setup);

// Deriche's recursive Gaussian of one line with sigma in cells, as each grid line is filtered.
std::vector<float> MatteRecursiveGaussian(const std::vector<float>& line, float sigma);
