/*
 * Turns a projection of the built-in face template into a detection result whose points and box
 * agree, for use where a core's output is needed. Pixel positions follow the 1280 x 720 view that
 * projectedLandmarks uses.
 */
#pragma once

#include "CVxPointDistributionModel.h"
#include "SVxDetectionCore.h"
#include "VxFitTesting.h"

#include <algorithm>
#include <cstdint>

// A core record of the built-in template posed frontally at (tx, ty, 900), every landmark visible,
// boxed by its landmarks.
inline SVxcFaceResult coreFace(std::uint64_t id, float tx, float ty = 0)
{
    CVxPointDistributionModel model;
    model.loadModel(1);
    const std::vector<float> points = projectedLandmarks(model, posedState({ 0, 0, 0 }, { tx, ty, 900 }));
    SVxcFaceResult face {};
    face.trackId = id;
    face.score = 0.9f;
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    // The model must project to at least 106 points: point 2 reads values 4 and 5.
    for (int i = 0; i < 106; ++i) {
        face.points[i] = { points[std::size_t(2 * i)], points[std::size_t(2 * i + 1)] };
        face.visibility[i] = 1.0f;
        left = std::min(left, face.points[i].x);
        right = std::max(right, face.points[i].x);
        top = std::min(top, face.points[i].y);
        bottom = std::max(bottom, face.points[i].y);
    }
    // The casts cut towards zero, so a right edge of 700.7 becomes 700, just inside the outermost
    // landmark.
    face.box[0] = std::int32_t(left);
    face.box[1] = std::int32_t(top);
    face.box[2] = std::int32_t(right);
    face.box[3] = std::int32_t(bottom);
    return face;
}
