/*
 * Builds the forward transform once in the constructor and keeps only its inverse, which mapPoint
 * then applies to each output point to find its source point. Both work in coordinates centred on
 * the frame, with x multiplied by the aspect.
 */
#include "SVxAnchoredTransform.h"

#include <cmath>

namespace {

float usableAspect(float aspect)
{
    // NaN fails the first test and infinity the second; mapPoint later divides by the result.
    return aspect > 0 && std::isfinite(aspect) ? aspect : 1.0f;
}

} // namespace

SVxAnchoredTransform::SVxAnchoredTransform(float aspect, float anchorX, float anchorY, float scaleX, float scaleY,
    float rotationZ, float transX, float transY, int yUp)
    : aspect(usableAspect(aspect))
    , yUp(yUp)
    , neutral(scaleX == 1 && scaleY == 1 && rotationZ == 0 && transX == 0 && transY == 0)
{
    // inverse stays as default-constructed here; mapPoint tests neutral before it would use it.
    if (neutral)
        return;
    // The anchor as an offset from the centre: anchorX 0.75 at aspect 2 gives 0.5.
    const float ax = (anchorX - 0.5f) * this->aspect;
    const float ay = anchorY - 0.5f;
    CVxTransform forward;
    // On a point the calls act from last to first: the anchor moves to the origin, then come scale
    // and turn, then the way back together with the translation.
    forward.translate(this->aspect * transX + ax, ay + transY);
    if (std::fabs(rotationZ) > 0.001f)
        forward.rotate(rotationZ);
    forward.scale(scaleX, scaleY);
    forward.translate(-ax, -ay);
    inverse = forward.inverted();
}

CVxPointF SVxAnchoredTransform::mapPoint(const CVxPointF& point) const
{
    if (neutral)
        return { point.x, yUp ? point.y : 1 - point.y };
    // At scale 2 about the centre, x 0 becomes 0.25: the output's left edge shows the source a
    // quarter of the way in.
    const CVxPointF mapped = inverse.map({ (point.x - 0.5f) * aspect, point.y - 0.5f });
    const float y = mapped.y + 0.5f;
    return { mapped.x / aspect + 0.5f, yUp ? y : 1 - y };
}

void SVxAnchoredTransform::mapQuad(CVxPointF (&corners)[4]) const
{
    for (CVxPointF& corner : corners)
        corner = mapPoint(corner);
}
