// The compound caption's one transform, kept alike on every item, and the corners of its items and
// of the whole group on the canvas.
#include "CVxProjCompoundCaption.h"

#include "VxKeyframedParams.h"
#include "VxMapRectF.h"

#include <algorithm>

namespace {

// Leaves exactly four corners at the origin, whatever the vector held before, so a query that
// finds nothing still yields four points.
void zeroVertices(std::vector<CVxPointF>& out)
{
    out.assign(4, CVxPointF { 0, 0 });
}

// The cast folds both range checks into one: -1 becomes 4294967295 and fails just as 4 does, so
// only 0 to 3 reach an item's bounds.
bool validKind(int kind)
{
    return unsigned(kind) <= 3;
}

} // namespace

// The first item speaks for the whole group when values are read. The result is null with no items
// or when the first has no effect, and the item keeps ownership.
CVxAppFxInstance* CVxProjCompoundCaption::firstEffect() const
{
    return m_items.empty() ? nullptr : m_items.front().effect.get();
}

// Dereferences the first effect unchecked, so a caller must have found firstEffect() non-null.
float CVxProjCompoundCaption::transformValue(const char* name) const
{
    return VxGetKeyframedFloat(*firstEffect(), name, m_keyFrameTime);
}

// Writes one absolute value to every item that has an effect; this is what lets the getters read
// the first item alone.
void CVxProjCompoundCaption::setTransformValue(const char* name, float value)
{
    for (SVxCompoundCaptionItem& item : m_items) {
        if (item.effect)
            VxSetKeyframedFloat(*item.effect, name, value, m_keyFrameTime);
    }
}

void CVxProjCompoundCaption::getAnchorPoint(float* x, float* y) const
{
    const CVxAppFxInstance* first = firstEffect();
    *x = first ? float(first->getFloatParam("Caption AnchorX")) * m_scaleFactor : 0.0f;
    *y = first ? float(first->getFloatParam("Caption AnchorY")) * m_scaleFactor : 0.0f;
}

// Canvas units are divided by m_scaleFactor here and multiplied back in getAnchorPoint: with a
// factor of 2, an x of 100 is stored as 50 and read as 100. The anchor is a plain parameter, so
// m_keyFrameTime plays no part.
void CVxProjCompoundCaption::setAnchorPoint(float x, float y)
{
    for (SVxCompoundCaptionItem& item : m_items) {
        if (!item.effect)
            continue;
        item.effect->setFloatParam("Caption AnchorX", x / m_scaleFactor);
        item.effect->setFloatParam("Caption AnchorY", y / m_scaleFactor);
    }
}

void CVxProjCompoundCaption::getCaptionTranslation(float* x, float* y) const
{
    const bool any = firstEffect() != nullptr;
    *x = any ? transformValue("Caption TransX") * m_scaleFactor : 0.0f;
    *y = any ? transformValue("Caption TransY") * m_scaleFactor : 0.0f;
}

void CVxProjCompoundCaption::setCaptionTranslation(float x, float y)
{
    setTransformValue("Caption TransX", x / m_scaleFactor);
    setTransformValue("Caption TransY", y / m_scaleFactor);
}

void CVxProjCompoundCaption::translateCaption(float dx, float dy)
{
    if (!firstEffect())
        return;
    const float x = transformValue("Caption TransX");
    const float y = transformValue("Caption TransY");
    // The new sum comes from the first item and goes to all of them, so they stay alike. With a
    // factor of 2, a stored 30 and a dx of 10 give 35.
    setTransformValue("Caption TransX", dx / m_scaleFactor + x);
    setTransformValue("Caption TransY", dy / m_scaleFactor + y);
}

float CVxProjCompoundCaption::getRotationZ() const
{
    return firstEffect() ? transformValue("Caption RotZ") : 0.0f;
}

void CVxProjCompoundCaption::setRotationZ(float degrees)
{
    setTransformValue("Caption RotZ", degrees);
}

float CVxProjCompoundCaption::getScaleX() const
{
    return firstEffect() ? transformValue("Caption ScaleX") : 1.0f;
}

void CVxProjCompoundCaption::setScaleX(float scale)
{
    setTransformValue("Caption ScaleX", scale);
}

float CVxProjCompoundCaption::getScaleY() const
{
    return firstEffect() ? transformValue("Caption ScaleY") : 1.0f;
}

void CVxProjCompoundCaption::setScaleY(float scale)
{
    setTransformValue("Caption ScaleY", scale);
}

// Takes anchor and translation from the first effect at m_keyFrameTime and swaps in the given
// rotation and scales, so a change can be tried before it is stored. Needs a non-null first effect
// and works in unscaled units.
CVxTransform CVxProjCompoundCaption::groupTransform(float rotation, float scaleX, float scaleY) const
{
    SVxCaptionTransform values = VxCaptionTransformAt(*firstEffect(), m_keyFrameTime);
    values.rotation = rotation;
    values.scaleX = scaleX;
    values.scaleY = scaleY;
    return VxCaptionTransformMatrix(values, false);
}

// Shifts the translation so that the point under the pivot stays put: the pivot is taken back to
// local space through the current transform, then forward through the new one, and the drift is
// subtracted. Doubling a plain scale about the origin moves x 100 to 200, so the translation
// changes by -100.
void CVxProjCompoundCaption::keepPivot(const CVxPointF& pivot, float rotation, float scaleX, float scaleY)
{
    const CVxPointF scene { pivot.x / m_scaleFactor, pivot.y / m_scaleFactor };
    const CVxTransform now = groupTransform(getRotationZ(), getScaleX(), getScaleY());
    const CVxPointF local = now.inverted().map(scene);
    const CVxPointF moved = groupTransform(rotation, scaleX, scaleY).map(local);
    const float tx = transformValue("Caption TransX") + scene.x - moved.x;
    const float ty = transformValue("Caption TransY") + scene.y - moved.y;
    setTransformValue("Caption TransX", tx);
    setTransformValue("Caption TransY", ty);
}

void CVxProjCompoundCaption::rotateCaption(float degrees, const CVxPointF& pivot)
{
    if (!firstEffect())
        return;
    const float rotation = getRotationZ() + degrees;
    // Must run before the new rotation is stored, because keepPivot reads the stored one as the
    // state to undo.
    keepPivot(pivot, rotation, getScaleX(), getScaleY());
    setRotationZ(rotation);
}

void CVxProjCompoundCaption::scaleCaption(float factor, const CVxPointF& pivot)
{
    if (!firstEffect())
        return;
    const float scaleX = getScaleX() * factor;
    const float scaleY = getScaleY() * factor;
    // Both new scales are worked out first and stored last, since keepPivot still needs the old
    // ones.
    keepPivot(pivot, getRotationZ(), scaleX, scaleY);
    setScaleX(scaleX);
    setScaleY(scaleY);
}

float CVxProjCompoundCaption::getOpacity() const
{
    const CVxAppFxInstance* first = firstEffect();
    return first ? float(first->getFloatParam("Track Opacity")) : 0.0f;
}

void CVxProjCompoundCaption::setOpacity(float opacity)
{
    for (SVxCompoundCaptionItem& item : m_items) {
        if (item.effect)
            item.effect->setFloatParam("Track Opacity", opacity);
    }
}

// True only when every item has an effect and each removal succeeds; the loop stops at the first
// that does not.
bool CVxProjCompoundCaption::removeParamKeyframeAtTime(const CVxByteArray& name, std::int64_t time)
{
    if (!firstEffect())
        return false;
    for (SVxCompoundCaptionItem& item : m_items) {
        if (!item.effect || !item.effect->removeParamKeyframeAtTime(name, time))
            return false;
    }
    return true;
}

SVxRectF CVxProjCompoundCaption::getCompoundBoundingRect(int kind) const
{
    // The frame can be given by four expressions over the text box. The inner call asks for the
    // text kind, so it does not enter this branch again.
    if (kind == VxCaptionBoundsFrame && !m_frameBounding.isEmpty() && m_frameExpressions.size() == 4) {
        const SVxRectF text = getCompoundBoundingRect(VxCaptionBoundsText);
        return SVxRectF { evaluateConstraint(m_frameExpressions[0].get(), text, text),
            evaluateConstraint(m_frameExpressions[3].get(), text, text),
            evaluateConstraint(m_frameExpressions[1].get(), text, text),
            evaluateConstraint(m_frameExpressions[2].get(), text, text) };
    }
    if (m_items.empty() || !validKind(kind))
        return SVxRectF { 0, 0, 0, 0 };
    SVxRectF group {};
    bool first = true;
    for (const SVxCompoundCaptionItem& item : m_items) {
        SVxRectF box;
        VxMapRectFCorners(item.bounds[kind], item.textTransform, box);
        // The first box seeds the union; starting from the zero rectangle would pull the origin
        // into every group.
        if (first) {
            group = box;
            first = false;
            continue;
        }
        group.left = std::min(group.left, box.left);
        group.right = std::max(group.right, box.right);
        group.bottom = std::min(group.bottom, box.bottom);
        group.top = std::max(group.top, box.top);
    }
    return group;
}

void CVxProjCompoundCaption::mapRectToVertices(const SVxRectF& rect, const CVxTransform& first,
    const SVxCaptionTransform* transform, std::vector<CVxPointF>& out) const
{
    // Without a first effect the corners are zero even if the caller supplied a transform.
    if (!firstEffect()) {
        zeroVertices(out);
        return;
    }
    const SVxCaptionTransform values = transform ? *transform : VxCaptionTransformAt(*firstEffect(), m_keyFrameTime);
    VxMapCaptionCorners(rect, first * VxCaptionTransformMatrix(values, false), m_scaleFactor, out);
}

void CVxProjCompoundCaption::getItemBoundingVertices(
    int index, int kind, const SVxCaptionTransform* transform, std::vector<CVxPointF>& out) const
{
    const SVxCompoundCaptionItem* found = item(index);
    if (!found || !validKind(kind)) {
        zeroVertices(out);
        return;
    }
    mapRectToVertices(found->bounds[kind], found->textTransform, transform, out);
}

void CVxProjCompoundCaption::getCompoundBoundingVertices(
    int kind, const SVxCaptionTransform* transform, std::vector<CVxPointF>& out) const
{
    // Checked here because the zero rectangle returned for a bad kind would otherwise be moved by
    // the caption's transform and not come out as zeros.
    if (!validKind(kind)) {
        zeroVertices(out);
        return;
    }
    // The item transforms are already in the group rectangle, hence the identity here.
    mapRectToVertices(getCompoundBoundingRect(kind), CVxTransform(), transform, out);
}
