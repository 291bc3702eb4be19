#pragma once

#include "CVxPointDistributionModel.h"

#include <cmath>
#include <vector>

inline constexpr std::array<unsigned, 2> kFitImageSize = { 1280, 720 };

inline SVxPdmFaceState posedState(const std::array<float, 3>& rotation, const std::array<float, 3>& translation)
{
    SVxPdmFaceState state;
    state.rotation = rotation;
    state.translation = translation;
    return state;
}

// The model (with params, or its mean) posed and projected as the camera of fov 45 on a 1280 x 720
// image sees it, as interleaved x, y pixels.
inline std::vector<float> projectedLandmarks(const CVxPointDistributionModel& model, const SVxPdmFaceState& pose,
    const CVxFloatMatrix& params = CVxFloatMatrix())
{
    const CVxFloatMatrix planar = model.project(params, pose, cameraFromFov(kFitImageSize, 45.0f));
    const int n = planar.rows() / 2;
    std::vector<float> points;
    for (int i = 0; i < n; ++i)
        points.insert(points.end(), { planar.ptr()[i], planar.ptr()[n + i] });
    return points;
}

// The root mean square distance between interleaved points.
inline double rmsDistance(const std::vector<float>& a, const std::vector<float>& b)
{
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    return std::sqrt(sum / double(a.size() / 2));
}
