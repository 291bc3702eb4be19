#pragma once

#include "CVxPointF.h"
#include "CVxTransform.h"

// Maps points of a normalised frame (0..1 on both axes) through a scale, a rotation and a
// translation about an anchor, in a space stretched by the frame's aspect ratio so that rotations
// keep their angles on screen. Points of the output map back to the source: the storyboard asks
// where each output corner takes its pixels from. A plain value; the transform is fixed when it is
// made.
struct SVxAnchoredTransform {
    // rotationZ in degrees, turns below 0.001 degrees ignored; yUp 0 flips the y direction, any
    // other value keeps it. An aspect (width over height) that is not a positive number counts as
    // 1.
    SVxAnchoredTransform(float aspect, float anchorX, float anchorY, float scaleX, float scaleY, float rotationZ,
        float transX, float transY, int yUp);

    CVxPointF mapPoint(const CVxPointF& point) const;
    void mapQuad(CVxPointF (&corners)[4]) const;

    float aspect;
    int yUp;
    bool neutral; // scale 1, no turn, no translation: only the y direction may change
    CVxTransform inverse;
};
