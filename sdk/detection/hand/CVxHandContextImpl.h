#pragma once

#include "SVxImagePlanes.h"
#include "SVxcDetectionConfigs.h"
#include "SVxcHandResult.h"

#include <vector>

// The object behind a hand handle. Driven by one thread at a time.
class CVxHandContextImpl {
public:
    // Reads the hand model file at modelPath (local 8-bit encoding). 12 when it cannot be read or is
    // not a hand container this build reads.
    int init(const char* modelPath, const SVxcHandConfig& config);
    // A frame's hands into results, emptied first. 5 for a pixel format hands are not detected in.
    int detect(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode,
        std::vector<SVxcHandResult>* results);
    // Stores value, or 1 when it is negative, and returns what it stored.
    int setParam(int value);

    int param() const { return m_param; }

private:
    SVxcHandConfig m_config;
    int m_param = 0;
};
