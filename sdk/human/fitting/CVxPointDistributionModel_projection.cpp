#include "CVxPointDistributionModel.h"

#include "VxPdmRotation.h"

#include <xmmintrin.h>

namespace {

// Four points' values in one vector, with the scalar operators, so that one formula serves four
// points at a time and the last few one by one, to the same bits.
struct SPdmLanes {
    __m128 v;
    SPdmLanes(float value)
        : v(_mm_set1_ps(value))
    {
    }
    explicit SPdmLanes(__m128 value)
        : v(value)
    {
    }
};
inline SPdmLanes operator+(SPdmLanes a, SPdmLanes b)
{
    return SPdmLanes(_mm_add_ps(a.v, b.v));
}
inline SPdmLanes operator-(SPdmLanes a, SPdmLanes b)
{
    return SPdmLanes(_mm_sub_ps(a.v, b.v));
}
inline SPdmLanes operator*(SPdmLanes a, SPdmLanes b)
{
    return SPdmLanes(_mm_mul_ps(a.v, b.v));
}
inline SPdmLanes operator/(SPdmLanes a, SPdmLanes b)
{
    return SPdmLanes(_mm_div_ps(a.v, b.v));
}
inline SPdmLanes operator-(SPdmLanes a)
{
    return SPdmLanes(_mm_xor_ps(a.v, _mm_set1_ps(-0.0f)));
}

// How many points a value of T holds.
template <typename T> constexpr int kPdmLanes = int(sizeof(T) / sizeof(float));

inline float pdmLoad(const float* values, float)
{
    return *values;
}
inline SPdmLanes pdmLoad(const float* values, SPdmLanes)
{
    return SPdmLanes(_mm_loadu_ps(values));
}
inline void pdmStore(float* out, float value)
{
    *out = value;
}
inline void pdmStore(float* out, SPdmLanes value)
{
    _mm_storeu_ps(out, value.v);
}

// Model points i (one, or four from i on) posed in the camera frame.
template <typename T> struct SPdmPosedPoints {
    T x, y, z; // model coordinates
    T xc, yc, zc; // camera coordinates
};

template <typename T>
inline SPdmPosedPoints<T> pdmPosePoints(
    const float* shape, int n, int i, const SVxRotationRows& r, const SVxPdmFaceState& pose)
{
    SPdmPosedPoints<T> p { pdmLoad(shape + i, T(0.0f)), pdmLoad(shape + n + i, T(0.0f)),
        pdmLoad(shape + 2 * n + i, T(0.0f)), T(0.0f), T(0.0f), T(0.0f) };
    p.xc = T(r[0][0]) * p.x + T(r[0][1]) * p.y + T(r[0][2]) * p.z + T(pose.translation[0]);
    p.yc = T(r[1][0]) * p.x + T(r[1][1]) * p.y + T(r[1][2]) * p.z + T(pose.translation[1]);
    p.zc = T(r[2][0]) * p.x + T(r[2][1]) * p.y + T(r[2][2]) * p.z + T(pose.translation[2]);
    return p;
}

template <typename T>
inline void pdmProjectPoints(const float* shape, int n, int i, const SVxRotationRows& r, const SVxPdmFaceState& pose,
    const SVxPinholeCamera& camera, float* pixels)
{
    const SPdmPosedPoints<T> p = pdmPosePoints<T>(shape, n, i, r, pose);
    pdmStore(pixels + i, p.xc / p.zc * T(camera.fx) + T(camera.cx));
    pdmStore(pixels + n + i, p.yc / p.zc * T(camera.fy) + T(camera.cy));
}

// The Jacobian's columns at points i: store (column, u rows, v rows) for each.
template <typename T, typename Store>
inline void pdmJacobianPoints(const SPdmPosedPoints<T>& p, const SVxRotationRows& r, const SVxPinholeCamera& camera,
    const CVxFloatMatrix& basis, int n, int i, int modes, Store store)
{
    const T inverseZ = T(1.0f) / p.zc;
    const T uScale = T(camera.fx) * inverseZ * inverseZ;
    const T vScale = T(camera.fy) * inverseZ * inverseZ;
    const auto setColumn = [&](int column, T dx, T dy, T dz) {
        store(column, (dx * p.zc - p.xc * dz) * uScale, (dy * p.zc - p.yc * dz) * vScale);
    };
    const auto R = [&](int row, int col) { return T(r[std::size_t(row)][std::size_t(col)]); };
    setColumn(0, p.y * R(0, 2) - p.z * R(0, 1), p.y * R(1, 2) - p.z * R(1, 1), p.y * R(2, 2) - p.z * R(2, 1));
    setColumn(1, p.z * R(0, 0) - p.x * R(0, 2), p.z * R(1, 0) - p.x * R(1, 2), p.z * R(2, 0) - p.x * R(2, 2));
    setColumn(2, p.x * R(0, 1) - p.y * R(0, 0), p.x * R(1, 1) - p.y * R(1, 0), p.x * R(2, 1) - p.y * R(2, 0));
    store(3, p.zc * uScale, T(0.0f));
    store(4, T(0.0f), p.zc * vScale);
    store(5, -p.xc * uScale, -p.yc * vScale);
    for (int mode = 0; mode < modes; ++mode) {
        // The basis is row-major, one row per coordinate: the points' values of a mode are a column.
        const auto column = [&](int row) {
            float values[4];
            for (int lane = 0; lane < kPdmLanes<T>; ++lane)
                values[lane] = *basis.at(row + lane, mode);
            return pdmLoad(values, T(0.0f));
        };
        const T bx = column(i), by = column(n + i), bz = column(2 * n + i);
        setColumn(6 + mode, R(0, 0) * bx + R(0, 1) * by + R(0, 2) * bz, R(1, 0) * bx + R(1, 1) * by + R(1, 2) * bz,
            R(2, 0) * bx + R(2, 1) * by + R(2, 2) * bz);
    }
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
    int i = 0;
    for (; i + 4 <= n; i += 4)
        pdmProjectPoints<SPdmLanes>(shape.ptr(), n, i, rot, pose, camera, pixels.ptr());
    for (; i < n; ++i)
        pdmProjectPoints<float>(shape.ptr(), n, i, rot, pose, camera, pixels.ptr());
}

void CVxPointDistributionModel::rigidJacobian(const CVxFloatMatrix& params, const SVxPdmFaceState& pose,
    const SVxPinholeCamera& camera, CVxFloatMatrix& j, CVxFloatMatrix& jt) const
{
    fillJacobian(shape3D(params), pose, camera, 0, &j, jt);
}

void CVxPointDistributionModel::fullJacobian(const CVxFloatMatrix& params, const SVxPdmFaceState& pose,
    const SVxPinholeCamera& camera, CVxFloatMatrix& j, CVxFloatMatrix& jt) const
{
    fillJacobian(shape3D(params), pose, camera, modeCount(), &j, jt);
}

// Rotation columns differentiate R * (X + w x X) by a small w applied on the right; the mode
// columns differentiate by the mode's displacement b. Jt is written beside J rather than transposed
// from it afterwards; both keep their storage from call to call when their sizes stay.
void CVxPointDistributionModel::fillJacobian(const CVxFloatMatrix& shape, const SVxPdmFaceState& pose,
    const SVxPinholeCamera& camera, int modes, CVxFloatMatrix* j, CVxFloatMatrix& jt) const
{
    const int n = pointCount();
    const int columns = 6 + modes;
    if (j)
        j->create(2 * n, columns, 1);
    jt.create(columns, 2 * n, 1);
    if ((j && j->isEmpty()) || jt.isEmpty() || shape.isEmpty()) {
        jt.release();
        return;
    }
    const SVxRotationRows r = rotationRowsFromEuler(pose.rotation);
    int i = 0;
    // Four points a time: Jt's rows take the vectors, J's rows the lanes.
    for (; i + 4 <= n; i += 4) {
        const SPdmPosedPoints<SPdmLanes> p = pdmPosePoints<SPdmLanes>(shape.ptr(), n, i, r, pose);
        pdmJacobianPoints(p, r, camera, m_basis, n, i, modes, [&](int column, SPdmLanes u, SPdmLanes v) {
            _mm_storeu_ps(jt.at(column, i), u.v);
            _mm_storeu_ps(jt.at(column, n + i), v.v);
            if (!j)
                return;
            float lanes[2][4];
            _mm_storeu_ps(lanes[0], u.v);
            _mm_storeu_ps(lanes[1], v.v);
            for (int lane = 0; lane < 4; ++lane) {
                *j->at(i + lane, column) = lanes[0][lane];
                *j->at(n + i + lane, column) = lanes[1][lane];
            }
        });
    }
    for (; i < n; ++i) {
        const SPdmPosedPoints<float> p = pdmPosePoints<float>(shape.ptr(), n, i, r, pose);
        pdmJacobianPoints(p, r, camera, m_basis, n, i, modes, [&](int column, float u, float v) {
            if (j) {
                *j->at(i, column) = u;
                *j->at(n + i, column) = v;
            }
            *jt.at(column, i) = u;
            *jt.at(column, n + i) = v;
        });
    }
}
