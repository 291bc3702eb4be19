/*
 * Reads a caption's transform parameters from its effect, builds a matrix from such values and
 * maps a rectangle's corners through a matrix. The steps share no state, so a caller can put its
 * own values or matrix in between.
 */
#include "VxCaptionTransform.h"

#include "VxKeyframedParams.h"

SVxCaptionTransform VxCaptionTransformAt(const CVxAppFxInstance& effect, std::int64_t keyFrameTime)
{
    SVxCaptionTransform values;
    values.anchorX = VxGetKeyframedFloat(effect, "Caption AnchorX", keyFrameTime);
    values.anchorY = VxGetKeyframedFloat(effect, "Caption AnchorY", keyFrameTime);
    values.scaleX = VxGetKeyframedFloat(effect, "Caption ScaleX", keyFrameTime);
    values.scaleY = VxGetKeyframedFloat(effect, "Caption ScaleY", keyFrameTime);
    values.rotation = VxGetKeyframedFloat(effect, "Caption RotZ", keyFrameTime);
    values.translationX = VxGetKeyframedFloat(effect, "Caption TransX", keyFrameTime);
    values.translationY = VxGetKeyframedFloat(effect, "Caption TransY", keyFrameTime);
    return values;
}

CVxTransform VxCaptionTransformMatrix(const SVxCaptionTransform& values, bool refImageCenter)
{
    CVxTransform transform = refImageCenter
        ? CVxTransform::fromTranslate(values.translationX, values.translationY)
        : CVxTransform::fromTranslate(values.translationX + values.anchorX, values.translationY + values.anchorY);
    // Calls stand in reverse of the order a point meets them. With anchor (10, 0), scale 2, no
    // rotation and translation (5, 0), the point (12, 0) becomes (2, 0), then (4, 0), then (19,
    // 0), or (9, 0) with refImageCenter.
    transform.rotate(values.rotation);
    transform.scale(values.scaleX, values.scaleY);
    transform.translate(-values.anchorX, -values.anchorY);
    return transform;
}

void VxMapCaptionCorners(const SVxRectF& rect, const CVxTransform& mapping, float scale, std::vector<CVxPointF>& out)
{
    out.clear();
    for (const CVxPointF& corner : { CVxPointF { rect.left, rect.top }, CVxPointF { rect.left, rect.bottom },
             CVxPointF { rect.right, rect.bottom }, CVxPointF { rect.right, rect.top } }) {
        const CVxPointF mapped = mapping.map(corner);
        out.push_back(CVxPointF { mapped.x * scale, mapped.y * scale });
    }
}
