/*
 * Supplies a uniform picture, a configuration with a chosen run mode and a box comparison to tests
 * of the face networks.
 */
#pragma once

#include "SVxImagePlanes.h"
#include "SVxcDetectionConfigs.h"
#include "VxcFaceTrackerGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// A grey picture of four bytes a pixel, for networks whose outputs do not depend on it.
struct SFaceNetPicture {
    SFaceNetPicture(int width, int height)
        : bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 90)
    {
        // The plane points into bytes, so the picture must outlive every use of planes, and a
        // copy's planes would still point at the source's pixels.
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

inline void expectFaceBox(const SVxcFaceBox& actual, const SVxcFaceBox& expected)
{
    EXPECT_FLOAT_EQ(actual.left, expected.left);
    EXPECT_FLOAT_EQ(actual.top, expected.top);
    EXPECT_FLOAT_EQ(actual.right, expected.right);
    EXPECT_FLOAT_EQ(actual.bottom, expected.bottom);
}
