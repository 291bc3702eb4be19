#pragma once

#include "SVxImagePlanes.h"
#include "SVxcDetectionConfigs.h"

#include <cstdint>
#include <vector>

// A grey picture of four bytes a pixel, for networks whose outputs do not depend on it.
struct SFaceNetPicture {
    SFaceNetPicture(int width, int height)
        : bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 90)
    {
        planes.data[0] = bytes.data();
        planes.lineSize[0] = width * 4;
    }
    std::vector<std::uint8_t> bytes;
    SVxImagePlanes planes;
};

inline SVxcFaceConfig faceNetConfig(int runMode)
{
    SVxcFaceConfig config;
    config.runMode = runMode;
    return config;
}
