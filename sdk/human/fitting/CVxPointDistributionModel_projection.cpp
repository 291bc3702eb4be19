#include "CVxPointDistributionModel.h"

#include "VxPdmRotation.h"

namespace {

// A model point posed in the camera frame, with the rotation it was posed by.
struct SPdmPosedPoint {
    float x, y, z; // model coordinates
    float xc, yc, zc; // camera coordinates
};

struct SPdmRotationRows {
    float r[3][3];
};

SPdmRotationRows pdmRotationRows(const SVxPdmFaceState& pose)
{
    const CVxFloatMatrix rotation = rotationFromEuler(pose.rotation);
    SPdmRotationRows rows;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            rows.r[i][j] = *rotation.at(i, j);
    }
    return rows;
}

SPdmPosedPoint pdmPosePoint(const float* shape, int n, int i, const SPdmRotationRows& rot, const SVxPdmFaceState& pose)
{
    SPdmPosedPoint p;
    p.x = shape[i];
    p.y = shape[n + i];
    p.z = shape[2 * n + i];
    p.xc = rot.r[0][0] * p.x + rot.r[0][1] * p.y + rot.r[0][2] * p.z + pose.translation[0];
    p.yc = rot.r[1][0] * p.x + rot.r[1][1] * p.y + rot.r[1][2] * p.z + pose.translation[1];
    p.zc = rot.r[2][0] * p.x + rot.r[2][1] * p.y + rot.r[2][2] * p.z + pose.translation[2];
    return p;
}

} // namespace

CVxFloatMatrix CVxPointDistributionModel::shape3D(const CVxFloatMatrix& params) const
{
    if (modeCount() == 0 || params.isEmpty() || params.rows() != modeCount())
        return m_mean.clone();
    return VxMatAdd(m_mean, VxMatMultiply(m_basis, params));
}

CVxFloatMatrix CVxPointDistributionModel::project(
    const CVxFloatMatrix& params, const SVxPdmFaceState& pose, const SVxPinholeCamera& camera) const
{
    const int n = pointCount();
    const CVxFloatMatrix shape = shape3D(params);
    CVxFloatMatrix pixels;
    pixels.create(2 * n, 1, 1);
    if (pixels.isEmpty() || shape.isEmpty())
        return pixels;
    const SPdmRotationRows rot = pdmRotationRows(pose);
    for (int i = 0; i < n; ++i) {
        const SPdmPosedPoint p = pdmPosePoint(shape.ptr(), n, i, rot, pose);
        pixels.ptr()[i] = p.xc / p.zc * camera.fx + camera.cx;
        pixels.ptr()[n + i] = p.yc / p.zc * camera.fy + camera.cy;
    }
    return pixels;
}

void CVxPointDistributionModel::rigidJacobian(const CVxFloatMatrix& params, const SVxPdmFaceState& pose,
    const SVxPinholeCamera& camera, CVxFloatMatrix& j, CVxFloatMatrix& jt) const
{
    fillJacobian(params, pose, camera, 0, j, jt);
}

void CVxPointDistributionModel::fullJacobian(const CVxFloatMatrix& params, const SVxPdmFaceState& pose,
    const SVxPinholeCamera& camera, CVxFloatMatrix& j, CVxFloatMatrix& jt) const
{
    fillJacobian(params, pose, camera, modeCount(), j, jt);
}

// Rotation columns differentiate R * (X + w x X) by a small w applied on the right; the mode
// columns differentiate by the mode's displacement b.
void CVxPointDistributionModel::fillJacobian(const CVxFloatMatrix& params, const SVxPdmFaceState& pose,
    const SVxPinholeCamera& camera, int modes, CVxFloatMatrix& j, CVxFloatMatrix& jt) const
{
    const int n = pointCount();
    const int columns = 6 + modes;
    const CVxFloatMatrix shape = shape3D(params);
    j.create(2 * n, columns, 1);
    if (j.isEmpty() || shape.isEmpty()) {
        jt.release();
        return;
    }
    const SPdmRotationRows rot = pdmRotationRows(pose);
    const auto& r = rot.r;
    for (int i = 0; i < n; ++i) {
        const SPdmPosedPoint p = pdmPosePoint(shape.ptr(), n, i, rot, pose);
        const float zz = p.zc * p.zc;
        float* rowU = j.at(i, 0);
        float* rowV = j.at(n + i, 0);
        const auto setColumn = [&](int column, float dx, float dy, float dz) {
            rowU[column] = camera.fx * (dx * p.zc - p.xc * dz) / zz;
            rowV[column] = camera.fy * (dy * p.zc - p.yc * dz) / zz;
        };
        setColumn(0, p.y * r[0][2] - p.z * r[0][1], p.y * r[1][2] - p.z * r[1][1], p.y * r[2][2] - p.z * r[2][1]);
        setColumn(1, p.z * r[0][0] - p.x * r[0][2], p.z * r[1][0] - p.x * r[1][2], p.z * r[2][0] - p.x * r[2][2]);
        setColumn(2, p.x * r[0][1] - p.y * r[0][0], p.x * r[1][1] - p.y * r[1][0], p.x * r[2][1] - p.y * r[2][0]);
        rowU[3] = camera.fx / p.zc;
        rowU[4] = 0;
        rowU[5] = -camera.fx * p.xc / zz;
        rowV[3] = 0;
        rowV[4] = camera.fy / p.zc;
        rowV[5] = -camera.fy * p.yc / zz;
        for (int mode = 0; mode < modes; ++mode) {
            const float bx = *m_basis.at(i, mode);
            const float by = *m_basis.at(n + i, mode);
            const float bz = *m_basis.at(2 * n + i, mode);
            setColumn(6 + mode, r[0][0] * bx + r[0][1] * by + r[0][2] * bz, r[1][0] * bx + r[1][1] * by + r[1][2] * bz,
                r[2][0] * bx + r[2][1] * by + r[2][2] * bz);
        }
    }
    jt = j.transposed();
}
