/*
 * Computes the transform that places a picture in the view and maps points through it in both
 * directions. The setters store an input and mark the cached transforms stale; the next mapping
 * rebuilds them in ensureTransforms. Normalised points first go through the reference rectangle,
 * which is the frame's if usable and otherwise the canvas, and then take the canvas mapping. The
 * mapping methods can therefore change the cache and are not const.
 */
#include "CVxLiveWindowGeometry.h"

#include "CVxMessageLogger.h"
#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"

#include <QtGlobal>

#include <algorithm>

namespace {

// In canvas units y points up, so a usable rectangle has its top above its bottom in value; a zero
// width or height counts as empty.
bool isEmpty(const SVxRectF& rect)
{
    return rect.left >= rect.right || rect.bottom >= rect.top;
}

bool sameRect(const SVxRectF& a, const SVxRectF& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The rectangle turned by quarter turns about its centre: codes 1 and 3 exchange its sides.
SVxRectF turnedRect(const SVxRectF& rect, int rotation)
{
    // Code 0 and codes outside 1 to 3 leave the rectangle as it is.
    if (rotation < 1 || rotation > 3)
        return rect;
    const float cx = (rect.left + rect.right) / 2;
    const float cy = (rect.top + rect.bottom) / 2;
    CVxTransform turn;
    turn.translate(cx, cy).rotate(-90.0f * float(rotation)).translate(-cx, -cy);
    // Two opposite corners are enough after a quarter turn, and min and max put the sides back in
    // order. A 1280 by 720 rectangle centred on the origin, with code 1, becomes left -360, top
    // 640, right 360, bottom -640.
    const CVxPointF a = turn.map({ rect.left, rect.top });
    const CVxPointF b = turn.map({ rect.right, rect.bottom });
    return { std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y) };
}

void logEmptyView()
{
    CVxMessageLogger().error("Live window size is empty!");
}

} // namespace

void CVxLiveWindowGeometry::setFillMode(int mode)
{
    if (mode == m_fillMode)
        return;
    m_fillMode = mode;
    m_valid = false;
}

void CVxLiveWindowGeometry::setImageScale(float scale)
{
    if (qFuzzyCompare(scale, m_imageScale))
        return;
    m_imageScale = scale;
    m_valid = false;
}

void CVxLiveWindowGeometry::setImageTranslation(const CVxPointF& translation)
{
    // qFuzzyCompare is relative, so zero matches only zero: a very small first move away from 0
    // still counts as a change.
    if (qFuzzyCompare(translation.x, m_imageTranslation.x) && qFuzzyCompare(translation.y, m_imageTranslation.y))
        return;
    m_imageTranslation = translation;
    m_valid = false;
}

void CVxLiveWindowGeometry::setViewSize(float width, float height)
{
    if (qFuzzyCompare(width, m_viewWidth) && qFuzzyCompare(height, m_viewHeight))
        return;
    m_viewWidth = width;
    m_viewHeight = height;
    m_valid = false;
}

void CVxLiveWindowGeometry::setImageRectFromFrame(IVxVideoFrame* frame)
{
    // Clearing the rectangle makes referenceRect fall back to the canvas.
    if (!frame) {
        m_imageRect = {};
        m_valid = false;
        return;
    }
    SVxImagePosition position {};
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    frame->GetImagePosition(&position);
    frame->GetPixelAspectRatio(&pixelAspectRatio);
    frame->GetProxyScale(&proxyScale);
    const SVxRectF rect
        = turnedRect(VxImageRectWithAspect(position, pixelAspectRatio, proxyScale), frame->GetDisplayRotation());
    // Successive frames usually share one placement, and this comparison lets them keep the cached
    // transforms.
    if (sameRect(rect, m_imageRect))
        return;
    m_imageRect = rect;
    m_valid = false;
}

void CVxLiveWindowGeometry::setCanvasRect(const SVxRectF& rect)
{
    m_canvasRect = rect;
    m_valid = false;
}

bool CVxLiveWindowGeometry::referenceRect(SVxRectF* out) const
{
    if (!isEmpty(m_imageRect)) {
        *out = m_imageRect;
        return true;
    }
    if (!isEmpty(m_canvasRect)) {
        *out = m_canvasRect;
        return true;
    }
    return false;
}

void CVxLiveWindowGeometry::ensureTransforms()
{
    if (m_valid)
        return;
    // Set before the checks below, so missing inputs are not looked at again on every mapping; the
    // setters that supply them clear the flag.
    m_valid = true;
    SVxRectF reference;
    if (!referenceRect(&reference) || !hasViewSize())
        return;
    const float width = reference.right - reference.left;
    const float height = reference.top - reference.bottom;
    const float centerX = (reference.left + reference.right) / 2;
    const float centerY = (reference.top + reference.bottom) / 2;
    const float fitX = m_viewWidth / width;
    const float fitY = m_viewHeight / height;
    // Crop is the starting choice and also serves unknown modes: the larger ratio covers the view.
    // For a 1280 by 720 picture in a 320 by 240 view the ratios are 0.25 and 0.333, so crop draws
    // about 427 by 240, while fit takes 0.25 and draws 320 by 180.
    float scaleX = std::max(fitX, fitY);
    float scaleY = scaleX;
    switch (m_fillMode) {
    case FillModePreserveAspectFit:
        scaleX = scaleY = std::min(fitX, fitY);
        break;
    case FillModeStretch:
        scaleX = fitX;
        scaleY = fitY;
        break;
    case FillModeFreestyle:
        // Freestyle starts from the width ratio alone: with 0.25 and an image scale of 2 the
        // picture is drawn at 0.5, whatever the view's height.
        scaleX = scaleY = fitX * m_imageScale;
        break;
    default:
        break;
    }
    CVxTransform transform;
    // The step added first acts last on a point, so the translation is in view pixels and is
    // neither scaled nor flipped.
    if (m_fillMode == FillModeFreestyle)
        transform.translate(m_imageTranslation.x, m_imageTranslation.y);
    // Read from the bottom up: the reference centre moves to the origin, is scaled, has y flipped,
    // and moves to the middle of the view. In the fit example above, canvas corner (640, 360)
    // becomes (160, 90), then (160, -90), then (320, 30).
    transform.translate(m_viewWidth / 2, m_viewHeight / 2)
        .scale(1, -1)
        .scale(scaleX, scaleY)
        .translate(-centerX, -centerY);
    m_viewTransform = transform;
    m_inverseTransform = transform.inverted();
}

CVxPointF CVxLiveWindowGeometry::mapCanvasToView(const CVxPointF& point)
{
    ensureTransforms();
    return m_viewTransform.map(point);
}

CVxPointF CVxLiveWindowGeometry::mapViewToCanvas(const CVxPointF& point)
{
    ensureTransforms();
    return m_inverseTransform.map(point);
}

CVxPointF CVxLiveWindowGeometry::mapNormalizedToView(const CVxPointF& point)
{
    SVxRectF reference;
    if (referenceRect(&reference)) {
        const float width = reference.right - reference.left;
        const float height = reference.top - reference.bottom;
        // Normalised (0, 0) is the centre of the reference rectangle and (1, 1) its top right
        // corner.
        return mapCanvasToView(
            { reference.left + (point.x + 1) / 2 * width, reference.bottom + (point.y + 1) / 2 * height });
    }
    if (!hasViewSize()) {
        logEmptyView();
        return point;
    }
    ensureTransforms();
    // With no reference rectangle the view itself is the range: in a 320 by 240 view (-1, 1)
    // becomes (0, 0) and (1, -1) becomes (320, 240) before the transform is applied.
    return m_viewTransform.map({ (point.x + 1) / 2 * m_viewWidth, (1 - (point.y + 1) / 2) * m_viewHeight });
}

CVxPointF CVxLiveWindowGeometry::mapViewToNormalized(const CVxPointF& point)
{
    const CVxPointF canvas = mapViewToCanvas(point);
    SVxRectF reference;
    if (referenceRect(&reference)) {
        const float width = reference.right - reference.left;
        const float height = reference.top - reference.bottom;
        return { (canvas.x - reference.left) / width * 2 - 1, (canvas.y - reference.bottom) / height * 2 - 1 };
    }
    if (!hasViewSize()) {
        logEmptyView();
        return point;
    }
    // The minus sign turns y up again: view point (0, 0) becomes (-1, 1).
    return { point.x / m_viewWidth * 2 - 1, -(point.y / m_viewHeight * 2 - 1) };
}
