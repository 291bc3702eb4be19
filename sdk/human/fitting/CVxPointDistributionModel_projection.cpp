#include "CVxPointDistributionModel.h"

#include "VxPdmRotation.h"

namespace {

// A model point posed in the camera frame, with the rotation it was posed by.
struct SPdmPosedPoint {
    float x, y, z; // model coordinates
    float xc, yc, zc; // camera coordinates
};

inline SPdmPosedPoint pdmPosePoint(
    const float* shape, int n, int i, const SVxRotationRows& r, const SVxPdmFaceState& pose)
{
    SPdmPosedPoint p;
    p.x = shape[i];
    p.y = shape[n + i];
    p.z = shape[2 * n + i];
    p.xc = r[0][0] * p.x + r[0][1] * p.y + r[0][2] * p.z + pose.translation[0];
    p.yc = r[1][0] * p.x + r[1][1] * p.y + r[1][2] * p.z + pose.translation[1];
    p.zc = r[2][0] * p.x + r[2][1] * p.y + r[2][2] * p.z + pose.translation[2];
    return p;
}

} // namespace

// The sum over the modes is that of VxMatMultiply's single column, in double precision, added to the
// mean in single precision, without the product's intermediate matrix.
CVxFloatMatrix CVxPointDistributionModel::shape3D(const CVxFloatMatrix& params) const
{
    CVxFloatMatrix shape = m_mean.clone();
    const int modes = modeCount();
    if (modes == 0 || params.isEmpty() || params.rows() != modes || shape.isEmpty())
        return shape;
    const float* weights = params.ptr();
    for (int row = 0; row < shape.rows(); ++row) {
        const float* basisRow = m_basis.at(row, 0);
        double sum = 0;
        for (int mode = 0; mode < modes; ++mode)
            sum += double(basisRow[mode] * weights[mode]);
        shape.ptr()[row] += float(sum);
    }
    return shape;
}

CVxFloatMatrix CVxPointDistributionModel::project(
    const CVxFloatMatrix& params, const SVxPdmFaceState& pose, const SVxPinholeCamera& camera) const
{
    CVxFloatMatrix pixels;
    projectShape(shape3D(params), pose, camera, pixels);
    return pixels;
}

void CVxPointDistributionModel::projectShape(const CVxFloatMatrix& shape, const SVxPdmFaceState& pose,
    const SVxPinholeCamera& camera, CVxFloatMatrix& pixels) const
{
    const int n = pointCount();
    pixels.create(2 * n, 1, 1);
    if (pixels.isEmpty() || shape.isEmpty())
        return;
    const SVxRotationRows rot = rotationRowsFromEuler(pose.rotation);
    for (int i = 0; i < n; ++i) {
        const SPdmPosedPoint p = pdmPosePoint(shape.ptr(), n, i, rot, pose);
        pixels.ptr()[i] = p.xc / p.zc * camera.fx + camera.cx;
        pixels.ptr()[n + i] = p.yc / p.zc * camera.fy + camera.cy;
    }
}

void CVxPointDistributionModel::rigidJacobian(const CVxFloatMatrix& params, const SVxPdmFaceState& pose,
    const SVxPinholeCamera& camera, CVxFloatMatrix& j, CVxFloatMatrix& jt) const
{
    fillJacobian(shape3D(params), pose, camera, 0, j, jt);
}

void CVxPointDistributionModel::fullJacobian(const CVxFloatMatrix& params, const SVxPdmFaceState& pose,
    const SVxPinholeCamera& camera, CVxFloatMatrix& j, CVxFloatMatrix& jt) const
{
    fillJacobian(shape3D(params), pose, camera, modeCount(), j, jt);
}

// Rotation columns differentiate R * (X + w x X) by a small w applied on the right; the mode
// columns differentiate by the mode's displacement b. Jt is written beside J rather than transposed
// from it afterwards; both keep their storage from call to call when their sizes stay.
void CVxPointDistributionModel::fillJacobian(const CVxFloatMatrix& shape, const SVxPdmFaceState& pose,
    const SVxPinholeCamera& camera, int modes, CVxFloatMatrix& j, CVxFloatMatrix& jt) const
{
    const int n = pointCount();
    const int columns = 6 + modes;
    j.create(2 * n, columns, 1);
    jt.create(columns, 2 * n, 1);
    if (j.isEmpty() || jt.isEmpty() || shape.isEmpty()) {
        jt.release();
        return;
    }
    const SVxRotationRows r = rotationRowsFromEuler(pose.rotation);
    for (int i = 0; i < n; ++i) {
        const SPdmPosedPoint p = pdmPosePoint(shape.ptr(), n, i, r, pose);
        const float inverseZ = 1.0f / p.zc;
        const float uScale = camera.fx * inverseZ * inverseZ;
        const float vScale = camera.fy * inverseZ * inverseZ;
        float* rowU = j.at(i, 0);
        float* rowV = j.at(n + i, 0);
        const auto setPlain = [&](int column, float u, float v) {
            rowU[column] = u;
            rowV[column] = v;
            *jt.at(column, i) = u;
            *jt.at(column, n + i) = v;
        };
        const auto setColumn = [&](int column, float dx, float dy, float dz) {
            setPlain(column, (dx * p.zc - p.xc * dz) * uScale, (dy * p.zc - p.yc * dz) * vScale);
        };
        setColumn(0, p.y * r[0][2] - p.z * r[0][1], p.y * r[1][2] - p.z * r[1][1], p.y * r[2][2] - p.z * r[2][1]);
        setColumn(1, p.z * r[0][0] - p.x * r[0][2], p.z * r[1][0] - p.x * r[1][2], p.z * r[2][0] - p.x * r[2][2]);
        setColumn(2, p.x * r[0][1] - p.y * r[0][0], p.x * r[1][1] - p.y * r[1][0], p.x * r[2][1] - p.y * r[2][0]);
        setPlain(3, p.zc * uScale, 0);
        setPlain(4, 0, p.zc * vScale);
        setPlain(5, -p.xc * uScale, -p.yc * vScale);
        for (int mode = 0; mode < modes; ++mode) {
            const float bx = *m_basis.at(i, mode);
            const float by = *m_basis.at(n + i, mode);
            const float bz = *m_basis.at(2 * n + i, mode);
            setColumn(6 + mode, r[0][0] * bx + r[0][1] * by + r[0][2] * bz, r[1][0] * bx + r[1][1] * by + r[1][2] * bz,
                r[2][0] * bx + r[2][1] * by + r[2][2] * bz);
        }
    }
}
