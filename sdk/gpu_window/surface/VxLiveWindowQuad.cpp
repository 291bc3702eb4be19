/*
 * Turns a frame's shape and the view's size into a quad for the drawer. The texture coordinates
 * carry the rotation and the row order, while the positions carry only size and placement, from an
 * aspect that already counts the quarter turns. View and frame sides must be non-zero, since the
 * aspects divide by them.
 */
#include "VxLiveWindowQuad.h"

#include "CVxLiveWindowGeometry.h"

namespace {

float displayedAspect(const SVxLiveWindowFrameShape& frame)
{
    // The pixel aspect widens the stored width before any turn: 720x576 at 16:15 is 768 wide, so
    // the aspect is 1.333 upright and 0.75 turned.
    const float pixelAspect = float(frame.pixelAspectRatio.num) / float(frame.pixelAspectRatio.den);
    const float wide = pixelAspect * frame.width;
    const bool turned = frame.displayRotation == 1 || frame.displayRotation == 3;
    return turned ? frame.height / wide : wide / frame.height;
}

void setCorners(SVxLiveWindowQuad& quad, float width, float height)
{
    quad.positions[0] = { -width / 2, height / 2 };
    quad.positions[1] = { -width / 2, -height / 2 };
    quad.positions[2] = { width / 2, height / 2 };
    quad.positions[3] = { width / 2, -height / 2 };
}

void setTexCoords(SVxLiveWindowQuad& quad, int rotation, bool upsideDown)
{
    // d is the v coordinate of the picture's bottom edge and u that of its top, so the cases below
    // need not care about the row order.
    const float d = upsideDown ? 1.0f : 0.0f;
    const float u = 1 - d;
    switch (rotation) {
    // The picture's bottom-left goes to the view's top-left and its top-left to the top-right: a
    // quarter turn clockwise. Case 3 turns the other way.
    case 1:
        quad.texCoords[0] = { 0, d };
        quad.texCoords[1] = { 1, d };
        quad.texCoords[2] = { 0, u };
        quad.texCoords[3] = { 1, u };
        return;
    case 2:
        quad.texCoords[0] = { 1, d };
        quad.texCoords[1] = { 1, u };
        quad.texCoords[2] = { 0, d };
        quad.texCoords[3] = { 0, u };
        return;
    case 3:
        quad.texCoords[0] = { 1, u };
        quad.texCoords[1] = { 0, u };
        quad.texCoords[2] = { 1, d };
        quad.texCoords[3] = { 0, d };
        return;
    default:
        quad.texCoords[0] = { 0, u };
        quad.texCoords[1] = { 0, d };
        quad.texCoords[2] = { 1, u };
        quad.texCoords[3] = { 1, d };
        return;
    }
}

} // namespace

SVxLiveWindowQuad VxLiveWindowFrameQuad(const SVxLiveWindowFrameShape& frame, float viewWidth, float viewHeight,
    int fillMode, float imageScale, const CVxPointF& imageTranslation)
{
    SVxLiveWindowQuad quad;
    setTexCoords(quad, frame.displayRotation, frame.upsideDown);
    const float aspect = displayedAspect(frame);
    const float viewAspect = viewWidth / viewHeight;
    switch (fillMode) {
    case CVxLiveWindowGeometry::FillModeStretch:
        setCorners(quad, viewWidth, viewHeight);
        return quad;
    case CVxLiveWindowGeometry::FillModePreserveAspectCrop:
        // Covers the view: a 16:9 frame in 480x480 becomes 853.3x480, and the sides run over the
        // edges.
        if (aspect >= viewAspect)
            setCorners(quad, aspect * viewHeight, viewHeight);
        else
            setCorners(quad, viewWidth, viewWidth / aspect);
        return quad;
    case CVxLiveWindowGeometry::FillModeFreestyle:
        // Fits the width whatever the height, then scales about the centre. The translation's y is
        // subtracted because it points down while the corners' y points up.
        setCorners(quad, viewWidth, viewWidth / aspect);
        for (CVxPointF& corner : quad.positions)
            corner = { corner.x * imageScale + imageTranslation.x, corner.y * imageScale - imageTranslation.y };
        return quad;
    default:
        // The reverse choice of crop, so the whole frame stays visible: 16:9 in 480x480 becomes
        // 480x270.
        if (aspect < viewAspect)
            setCorners(quad, aspect * viewHeight, viewHeight);
        else
            setCorners(quad, viewWidth, viewWidth / aspect);
        return quad;
    }
}
