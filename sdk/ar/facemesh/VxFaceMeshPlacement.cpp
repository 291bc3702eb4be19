/*
 * Works out the grid density and the control point positions for a render, both in terms of the
 * output frame's size.
 */
#include "VxFaceMeshPlacement_p.h"

#include "CVxFaceMeshModel.h"

#include <algorithm>
#include <cmath>

int VxFaceMeshGridCells(float eyeDistance, std::uint32_t width, std::uint32_t height)
{
    // Written as a negation so that NaN is refused too.
    if (!(eyeDistance > 0) || !std::isfinite(eyeDistance))
        return 0;
    const double cell = double(eyeDistance) * 0.1;
    // Clamped before the integer conversion: a tiny eye distance makes the quotient huge.
    const double across = std::min(std::max(double(height), double(width)) / cell, 1e6);
    // Rounds down to a multiple of 20: eye distance 100 on 1920 by 1080 gives 192 cells, hence
    // 180.
    const int steps = 20 * int(std::floor(std::floor(across) / 20));
    return std::clamp(steps, 40, 200);
}

bool VxPlaceFaceMeshPoints(CVxFaceMeshModel* model, const std::vector<float>& pairs, float detectWidth,
    float detectHeight, std::uint32_t width, std::uint32_t height)
{
    if (!(detectWidth > 0) || !(detectHeight > 0))
        return false;
    const float w = float(width);
    const float h = float(height);
    const float scale = std::min(h / detectHeight, w / detectWidth);
    const int given = std::min(int(pairs.size() / 2), model->pointCount());
    for (int j = 0; j < given; ++j) {
        const float x = pairs[std::size_t(2 * j)];
        const float y = pairs[std::size_t(2 * j + 1)];
        // Scaling is about the centres and y is flipped: from 640 by 480 to 1280 by 960, landmark
        // (320, 0) lands at (640, 960).
        model->setPointPosition(
            j, CVxVector3D { (x - detectWidth / 2) * scale + w / 2, (detectHeight / 2 - y) * scale + h / 2, 0.0f });
    }
    // Runs after the landmarks are stored, since the derived points are computed from them.
    for (int j = given; j < model->pointCount(); ++j)
        model->setPointPosition(j, model->derivedPointPosition(j));
    return true;
}
