#include "VxMapPointForPlacementChange.h"

#include "CVxTransform.h"

namespace {

struct SPlacement {
    float anchorX;
    float anchorY;
    float centerX;
    float centerY;

    CVxTransform transform(float scaleX, float scaleY, float angle) const
    {
        CVxTransform placed = CVxTransform::fromTranslate(centerX, centerY);
        placed.rotate(angle);
        placed.scale(scaleX, scaleY);
        placed.translate(-anchorX, -anchorY);
        return placed;
    }
};

} // namespace

CVxPointF VxMapPointForPlacementChange(float anchorX, float anchorY, float scaleX, float scaleY, float translateX,
    float translateY, float angle, const CVxPointF& point, float scaleFactorX, float scaleFactorY, float angleDelta,
    bool translationIsAbsolute)
{
    const SPlacement placement { anchorX, anchorY, translationIsAbsolute ? translateX : anchorX + translateX,
        translationIsAbsolute ? translateY : anchorY + translateY };
    const CVxPointF itemPoint = placement.transform(scaleX, scaleY, angle).inverted().map(point);
    return placement.transform(scaleX * scaleFactorX, scaleY * scaleFactorY, angle + angleDelta).map(itemPoint);
}
