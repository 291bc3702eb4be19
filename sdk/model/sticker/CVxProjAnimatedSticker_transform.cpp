// The sticker transform: plain stickers use the "Sticker ..." parameters, panoramic ones their
// panoramic set; keyframeable values follow the current keyframe time when it is set.
#include "CVxProjAnimatedSticker.h"

#include "CVxTransform.h"
#include "VxKeyframedParams.h"

namespace {

// Picks the names for which the two control point methods below hand over the fill scale factor;
// for other names, such as the rotation's, they pass 1.0.
bool isScaledStickerParam(const CVxByteArray& name)
{
    return name == "Sticker OffsetX" || name == "Sticker OffsetY" || name == "Sticker TransX"
        || name == "Sticker TransY";
}

} // namespace

// Dereferences the effect unchecked, so the getters here test m_effect before they call it.
float CVxProjAnimatedSticker::transformValue(const char* name) const
{
    return VxGetKeyframedFloat(*m_effect, name, m_keyFrameTime);
}

void CVxProjAnimatedSticker::setTransformValue(const char* name, float value)
{
    VxSetKeyframedFloat(*m_effect, name, value, m_keyFrameTime);
}

float CVxProjAnimatedSticker::getScale() const
{
    // Without an effect the scale is 1, the value that changes nothing. Getter and setter must
    // pick the same parameter for a panoramic sticker, or a set value would not be read back.
    if (!m_effect)
        return 1.0f;
    return transformValue(m_isPanoramic ? "Panoramic Sticker Scale" : "Sticker Scale");
}

void CVxProjAnimatedSticker::setScale(float scale)
{
    if (m_effect)
        setTransformValue(m_isPanoramic ? "Panoramic Sticker Scale" : "Sticker Scale", scale);
}

float CVxProjAnimatedSticker::getRotationZ() const
{
    if (!m_effect)
        return 0.0f;
    return transformValue(m_isPanoramic ? "Panoramic Sticker Rotation" : "Sticker RotZ");
}

void CVxProjAnimatedSticker::setRotationZ(float degrees)
{
    if (m_effect)
        setTransformValue(m_isPanoramic ? "Panoramic Sticker Rotation" : "Sticker RotZ", degrees);
}

float CVxProjAnimatedSticker::getSeparatedScaleX() const
{
    // A panoramic sticker has no scale per axis: it reads as 1 and the setter ignores it.
    return !m_effect || m_isPanoramic ? 1.0f : transformValue("Sticker Seperated ScaleX");
}

void CVxProjAnimatedSticker::setSeparatedScaleX(float scale)
{
    if (m_effect && !m_isPanoramic)
        setTransformValue("Sticker Seperated ScaleX", scale);
}

float CVxProjAnimatedSticker::getSeparatedScaleY() const
{
    return !m_effect || m_isPanoramic ? 1.0f : transformValue("Sticker Seperated ScaleY");
}

void CVxProjAnimatedSticker::setSeparatedScaleY(float scale)
{
    if (m_effect && !m_isPanoramic)
        setTransformValue("Sticker Seperated ScaleY", scale);
}

void CVxProjAnimatedSticker::getTranslation(float* x, float* y) const
{
    // A null x or y skips that axis. The stored value times the fill scale factor is the result: a
    // stored 100 at a factor of 1.5 reads as 150.
    const bool none = !m_effect || m_isPanoramic;
    if (x)
        *x = none ? 0.0f : transformValue("Sticker TransX") * m_fillScaleFactor;
    if (y)
        *y = none ? 0.0f : transformValue("Sticker TransY") * m_fillScaleFactor;
}

void CVxProjAnimatedSticker::setTranslation(float x, float y)
{
    if (!m_effect || m_isPanoramic)
        return;
    // The inverse of getTranslation: 150 at a factor of 1.5 is stored as 100. The factor must not
    // be 0, and a later change of it alters what is read back: the same 100 reads as 300 at a
    // factor of 3.
    setTransformValue("Sticker TransX", x / m_fillScaleFactor);
    setTransformValue("Sticker TransY", y / m_fillScaleFactor);
}

bool CVxProjAnimatedSticker::isHorizontalFlip() const
{
    return m_effect && m_effect->getBoolParam("Sticker Flip Hoz");
}

void CVxProjAnimatedSticker::setHorizontalFlip(bool flip)
{
    if (m_effect)
        m_effect->setBoolParam("Sticker Flip Hoz", flip);
}

bool CVxProjAnimatedSticker::isVerticalFlip() const
{
    return m_effect && m_effect->getBoolParam("Sticker Flip Ver");
}

void CVxProjAnimatedSticker::setVerticalFlip(bool flip)
{
    if (m_effect)
        m_effect->setBoolParam("Sticker Flip Ver", flip);
}

float CVxProjAnimatedSticker::getOpacity() const
{
    // Opacity takes no keyframe time, unlike scale and rotation, and reads as 0 without an effect.
    return m_effect ? float(m_effect->getFloatParam("Track Opacity")) : 0.0f;
}

void CVxProjAnimatedSticker::setOpacity(float opacity)
{
    if (m_effect)
        m_effect->setFloatParam("Track Opacity", opacity);
}

float CVxProjAnimatedSticker::panoramicValue(const char* name) const
{
    return m_effect && m_isPanoramic ? float(m_effect->getFloatParam(name)) : 0.0f;
}

void CVxProjAnimatedSticker::setPanoramicValue(const char* name, float value)
{
    if (m_effect && m_isPanoramic)
        m_effect->setFloatParam(name, value);
}

SVxRectF CVxProjAnimatedSticker::getOriginalBoundingRect() const
{
    if (m_isPanoramic)
        return SVxRectF { 0, 0, 0, 0 };
    // The box is centred on the sticker centre plus the bounding offset. A 100 by 100 box centred
    // on 0 has left and bottom at -50; at a factor of 1.5 the result is left -75, top 75, right
    // 75, bottom -75.
    const float left = m_info.stickerBoundingCenterOffsetX + m_info.stickerCenterX - m_info.stickerWidth / 2;
    const float bottom = m_info.stickerBoundingCenterOffsetY + m_info.stickerCenterY - m_info.stickerHeight / 2;
    const float s = m_fillScaleFactor;
    return SVxRectF { left * s, (bottom + m_info.stickerHeight) * s, (left + m_info.stickerWidth) * s, bottom * s };
}

void CVxProjAnimatedSticker::getStickerBoundingVertices(std::vector<CVxPointF>& out) const
{
    // The getters called here are not virtual, so this class's own run even for a derived sticker
    // that hides them. A panoramic sticker still appends four points, mapped from a zero box
    // without translation.
    const SVxRectF box = getOriginalBoundingRect();
    float tx = 0;
    float ty = 0;
    getTranslation(&tx, &ty);
    const float scale = getScale();
    // A flip is a negative scale, so the corner listed as left and top lands on the mirrored side
    // while the order of appending stays the same.
    const float sx = (isHorizontalFlip() ? -scale : scale) * getSeparatedScaleX();
    const float sy = (isVerticalFlip() ? -scale : scale) * getSeparatedScaleY();
    // Rotation, unequal scales and translation do not commute, so the order of these three calls
    // is part of the result.
    CVxTransform transform = CVxTransform::fromTranslate(tx, ty);
    transform.rotate(getRotationZ());
    transform.scale(sx, sy);
    const CVxPointF corners[] = { { box.left, box.top }, { box.left, box.bottom }, { box.right, box.bottom },
        { box.right, box.top } };
    for (const CVxPointF& corner : corners)
        out.push_back(transform.map(corner));
}

bool CVxProjAnimatedSticker::getTransformKeyFrameControlPoint(
    const CVxByteArray& name, double backward[2], double forward[2]) const
{
    // Without an effect this is false and both arrays stay untouched.
    return m_effect
        && VxGetKeyframeControlPoint(*m_effect, name, m_keyFrameTime,
            isScaledStickerParam(name) ? m_fillScaleFactor : 1.0, backward, forward);
}

bool CVxProjAnimatedSticker::setTransformKeyFrameControlPoint(
    const CVxByteArray& name, const double backward[2], const double forward[2])
{
    return m_effect
        && VxSetKeyframeControlPoint(*m_effect, name, m_keyFrameTime,
            isScaledStickerParam(name) ? m_fillScaleFactor : 1.0, backward, forward);
}
