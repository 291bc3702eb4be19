#pragma once

#include <vector>

struct SVxHeadAngles {
    float yaw = 0; // degrees
    float pitch = 0;
    float roll = 0;
};

// Head angles from the 106 landmarks (212 values); all 0 for any other length.
SVxHeadAngles VxEstimateHeadAngles(const std::vector<float>& landmarks);
