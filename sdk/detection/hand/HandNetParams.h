#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An anchor's size in network-input pixels.
struct SVxcHandAnchor {
    std::int32_t width;
    std::int32_t height;
};

// How a hand network's outputs are decoded.
struct HandNetParams {
    std::int32_t classCount = 0;
    std::int32_t keypointCount = 0;
    std::int32_t outputCount = 0;
    std::int32_t anchorsPerOutput = 0;
    float objectThreshold = 0.7f;
    float overlapThreshold = 0.35f;
    float classThreshold = 0.7f;
    // One list an output, anchorsPerOutput anchors each.
    std::vector<std::vector<SVxcHandAnchor>> anchors;
    bool multiLabel = true;
};

// A hand network's description in a model file: its params and what travels beside them.
struct SVxcHandNetDescription {
    std::vector<float> mean;
    std::vector<float> scale;
    std::string inputName;
    std::vector<std::string> outputNames;
    HandNetParams params;
};
