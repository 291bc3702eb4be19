#pragma once

#include "CVxMatrix4x4.h"

#include <cstdint>
#include <vector>

// Geometry shared by the face effects: ellipses on a tracked face seen on the frame, a reference
// mesh triangle laid on the tracked one, a head pose as Euler angles, and a noisy value turned into
// a stable on/off decision. Angles are radians unless a name says degrees.

// An ellipse on the face: radii along its own x and y axes, rotated about x, then y, then z
// (model point q goes to centre + Rx Ry Rz q).
struct SVxEllipse3D {
    float radiusX = 0;
    float radiusY = 0;
    float rotation[3] = { 0, 0, 0 };
    float centre[3] = { 0, 0, 0 };
};

// An ellipse on the plane: semi-axis a lies along the angle (from the x axis towards y).
struct SVxEllipse2D {
    float a = 0;
    float b = 0;
    float angle = 0;
    float centreX = 0;
    float centreY = 0;
};

struct SVxTriangle3D {
    CVxVector3D p0;
    CVxVector3D p1;
    CVxVector3D p2;
};

// The ellipse as the matrix shows it: fitted through six projected points of its rim; when they fit
// no ellipse, the projected centre with the projected ends of the two radii as semi-axes.
void VxProjectEllipse(SVxEllipse2D* out, const SVxEllipse3D& ellipse, const CVxMatrix4x4& projection);
// The least-squares ellipse through the points; false when they define none with finite axes (out
// may then hold part of a result).
bool VxFitEllipse(SVxEllipse2D* out, const std::vector<CVxPointF>& points);
// The similarity that lays source on target: centroid on centroid, normal turned onto normal, scaled
// by the root of the area ratio. A source of no area gives the identity; parallel or opposite
// normals give no rotation.
void VxAlignTriangleTransform(const SVxTriangle3D& source, const SVxTriangle3D& target, CVxMatrix4x4* out);
// The angles of R = Rz(z) Ry(y) Rx(x), in degrees.
void VxRotationMatrixToEulerDegrees(float out[3], const CVxMatrix4x4& rotation);

// On at or above the high threshold, off at or below the low one, as before in between; starts
// off. Belongs to its owner, which updates it from one thread.
struct SVxHysteresisSwitch {
    SVxHysteresisSwitch(float lowThreshold, float highThreshold, std::int32_t invertResult)
        : low(lowThreshold)
        , high(highThreshold)
        , invert(invertResult)
    {
    }

    // The state after the value, negated when invert is set.
    bool update(float value);

    float low;
    float high;
    std::int32_t invert;
    bool state = false;
};
