#include "VxPoseMatrix.h"

#include <cmath>

namespace {

constexpr float kPoseMinimumDegrees = 0.01f;

void rotateByPose(CVxMatrix4x4& m, const std::array<float, 6>& pose)
{
    const CVxVector3D axes[3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    for (int i = 0; i < 3; ++i) {
        const float degrees = pose[std::size_t(3 + i)] * float(180.0 / M_PI);
        if (std::fabs(degrees) >= kPoseMinimumDegrees)
            m.rotate(degrees, axes[i]);
    }
}

} // namespace

CVxMatrix4x4 VxPoseMatrix(const std::array<float, 6>& pose)
{
    CVxMatrix4x4 m;
    m.translate(pose[0], pose[1], pose[2]);
    rotateByPose(m, pose);
    return m;
}

CVxMatrix4x4 VxPoseRotationMatrix(const std::array<float, 6>& pose)
{
    CVxMatrix4x4 m;
    rotateByPose(m, pose);
    return m;
}
