#include "VxFaceGeometry.h"

#include <cmath>
#include <algorithm>

namespace {

constexpr float kFaceGeometryPi = 3.1415927f;

float faceGeometryDegrees(float radians)
{
    return radians * 180.0f / kFaceGeometryPi;
}

// Cholesky solve of the symmetric positive definite 5 x 5 system; false when it is not.
bool faceGeometrySolve5(float m[5][5], const float r[5], float x[5])
{
    float l[5][5] = {};
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j <= i; ++j) {
            float sum = m[i][j];
            for (int k = 0; k < j; ++k)
                sum -= l[i][k] * l[j][k];
            if (i == j) {
                if (!(sum > 0))
                    return false;
                l[i][i] = std::sqrt(sum);
            } else {
                l[i][j] = sum / l[j][j];
            }
        }
    }
    float y[5];
    for (int i = 0; i < 5; ++i) {
        float sum = r[i];
        for (int k = 0; k < i; ++k)
            sum -= l[i][k] * y[k];
        y[i] = sum / l[i][i];
    }
    for (int i = 4; i >= 0; --i) {
        float sum = y[i];
        for (int k = i + 1; k < 5; ++k)
            sum -= l[k][i] * x[k];
        x[i] = sum / l[i][i];
    }
    return true;
}

} // namespace

bool VxFitEllipse(SVxEllipse2D* out, const std::vector<CVxPointF>& points)
{
    float m[5][5] = {};
    float r[5] = {};
    for (const CVxPointF& point : points) {
        const float x = point.x;
        const float y = point.y;
        const float phi[5] = { x * y, y * y, x, y, 1 };
        for (int i = 0; i < 5; ++i) {
            for (int j = 0; j < 5; ++j)
                m[i][j] += phi[i] * phi[j];
            r[i] -= phi[i] * x * x;
        }
    }
    float theta[5];
    if (!faceGeometrySolve5(m, r, theta))
        return false;
    const float A = theta[0];
    const float B = theta[1];
    const float C = theta[2];
    const float D = theta[3];
    const float E = theta[4];
    const float det = (-2.0f) * (-2.0f * B) - A * A;
    if (det == 0)
        return false;
    const float x0 = (C * (-2.0f * B) - (-A) * D) / det;
    const float y0 = ((-2.0f) * D - (-A) * C) / det;
    const float k = 1.0f / (x0 * x0 + A * x0 * y0 + B * y0 * y0 - E);
    const float aPrime = k;
    const float cPrime = k * B;
    const float bPrime = k * A;
    const float angle = 0.5f * std::atan(bPrime / (aPrime - cPrime));
    const float cs = std::cos(angle);
    const float sn = std::sin(angle);
    const float det2 = cs * cs * cs * cs - sn * sn * sn * sn;
    if (det2 == 0)
        return false;
    const float p = (aPrime * cs * cs - sn * sn * cPrime) / det2;
    const float q = (cs * cs * cPrime - sn * sn * aPrime) / det2;
    out->a = std::sqrt(1.0f / p);
    out->b = std::sqrt(1.0f / q);
    out->angle = angle;
    out->centreX = x0;
    out->centreY = y0;
    return std::isfinite(out->a) && std::isfinite(out->b);
}

void VxProjectEllipse(SVxEllipse2D* out, const SVxEllipse3D& ellipse, const CVxMatrix4x4& projection)
{
    const CVxVector3D centre { ellipse.centre[0], ellipse.centre[1], ellipse.centre[2] };
    const CVxVector3D projectedCentre = projection.map(centre);
    CVxMatrix4x4 placement;
    placement.translate(centre);
    placement.rotate(faceGeometryDegrees(ellipse.rotation[0]), 1, 0, 0);
    placement.rotate(faceGeometryDegrees(ellipse.rotation[1]), 0, 1, 0);
    placement.rotate(faceGeometryDegrees(ellipse.rotation[2]), 0, 0, 1);
    const auto project = [&](float x, float y) { return projection.map(placement.map(CVxVector3D { x, y, 0 })); };

    std::vector<CVxPointF> rim;
    for (int k = 0; k < 6; ++k) {
        const float theta = float(k) * kFaceGeometryPi / 3.0f;
        const CVxVector3D sample = project(ellipse.radiusX * std::cos(theta), ellipse.radiusY * std::sin(theta));
        rim.push_back(CVxPointF { sample.x, sample.y });
    }
    if (VxFitEllipse(out, rim))
        return;

    const CVxVector3D alongX = project(ellipse.radiusX, 0) - projectedCentre;
    const CVxVector3D alongY = project(0, ellipse.radiusY) - projectedCentre;
    out->a = std::hypot(alongX.x, alongX.y);
    out->b = std::hypot(alongY.x, alongY.y);
    const float length = alongX.length();
    float angle = length > 0 ? std::acos(alongX.x / length) : 0;
    if (alongX.y < 0)
        angle = -angle;
    out->angle = angle;
    out->centreX = projectedCentre.x;
    out->centreY = projectedCentre.y;
}

namespace {

CVxVector3D faceGeometryCentroid(const SVxTriangle3D& triangle)
{
    return { (triangle.p0.x + triangle.p1.x + triangle.p2.x) / 3, (triangle.p0.y + triangle.p1.y + triangle.p2.y) / 3,
        (triangle.p0.z + triangle.p1.z + triangle.p2.z) / 3 };
}

} // namespace

void VxAlignTriangleTransform(const SVxTriangle3D& source, const SVxTriangle3D& target, CVxMatrix4x4* out)
{
    out->setToIdentity();
    CVxVector3D sourceNormal = CVxVector3D::crossProduct(source.p1 - source.p0, source.p2 - source.p0);
    CVxVector3D targetNormal = CVxVector3D::crossProduct(target.p1 - target.p0, target.p2 - target.p0);
    const float sourceArea = sourceNormal.length();
    const float targetArea = targetNormal.length();
    if (!(sourceArea > 0))
        return;
    sourceNormal.normalize();
    targetNormal.normalize();
    const CVxVector3D axis = CVxVector3D::crossProduct(sourceNormal, targetNormal);
    const float cosine = std::clamp(CVxVector3D::dotProduct(sourceNormal, targetNormal), -1.0f, 1.0f);
    const CVxVector3D targetCentre = faceGeometryCentroid(target);
    const CVxVector3D sourceCentre = faceGeometryCentroid(source);
    out->translate(targetCentre);
    // A zero axis (parallel or opposite normals) names no plane to turn in.
    if (axis.lengthSquared() > 0)
        out->rotate(faceGeometryDegrees(std::acos(cosine)), axis);
    out->scale(std::sqrt((targetArea / 2) / (sourceArea / 2)));
    out->translate(-sourceCentre);
}

void VxRotationMatrixToEulerDegrees(float out[3], const CVxMatrix4x4& rotation)
{
    const float sy = std::sqrt(rotation(0, 0) * rotation(0, 0) + rotation(1, 0) * rotation(1, 0));
    float x;
    float z;
    if (sy < 1e-6f) {
        x = std::atan2(-rotation(1, 2), rotation(1, 1));
        z = 0;
    } else {
        x = std::atan2(rotation(2, 1), rotation(2, 2));
        z = std::atan2(rotation(1, 0), rotation(0, 0));
    }
    const float y = std::atan2(-rotation(2, 0), sy);
    out[0] = faceGeometryDegrees(x);
    out[1] = faceGeometryDegrees(y);
    out[2] = faceGeometryDegrees(z);
}

bool SVxHysteresisSwitch::update(float value)
{
    if (value >= high)
        state = true;
    else if (value <= low)
        state = false;
    return invert ? !state : state;
}
