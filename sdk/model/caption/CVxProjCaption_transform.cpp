// The caption transform: keyframed at the current keyframe time when it is set, static otherwise;
// anchor and translation cross the interface in canvas units.
#include "CVxProjCaption.h"

#include "VxKeyframedParams.h"

#include <algorithm>

namespace {

// True for the parameters that are lengths: these are stored divided by m_scaleFactor and
// multiplied by it on the way out. Other names, such as "Caption ScaleX" or "Caption RotZ", pass
// through unscaled.
bool isScaledCaptionParam(const CVxByteArray& name)
{
    return name == "Caption AnchorX" || name == "Caption AnchorY" || name == "Caption TransX"
        || name == "Caption TransY";
}

} // namespace

// Dereferences m_effect unchecked, so the callers here test it first.
float CVxProjCaption::transformValue(const char* name) const
{
    return VxGetKeyframedFloat(*m_effect, name, m_keyFrameTime);
}

void CVxProjCaption::setTransformValue(const char* name, float value)
{
    VxSetKeyframedFloat(*m_effect, name, value, m_keyFrameTime);
}

// Either pointer may be null to skip that axis. A stored 20 at a scale factor of 1.5 is returned
// as 30; without an effect, or on a panoramic caption, the result is 0.
void CVxProjCaption::getAnchorPoint(float* x, float* y) const
{
    const bool identity = !m_effect || m_isPanoramic;
    if (x)
        *x = identity ? 0.0f : transformValue("Caption AnchorX") * m_scaleFactor;
    if (y)
        *y = identity ? 0.0f : transformValue("Caption AnchorY") * m_scaleFactor;
}

void CVxProjCaption::setAnchorPoint(float x, float y)
{
    if (!m_effect || m_isPanoramic)
        return;
    // The inverse of the getter: 30 canvas units at a factor of 1.5 are stored as 20. The factor
    // must not be 0.
    setTransformValue("Caption AnchorX", x / m_scaleFactor);
    setTransformValue("Caption AnchorY", y / m_scaleFactor);
}

void CVxProjCaption::getCaptionTranslation(float* x, float* y) const
{
    const bool identity = !m_effect || m_isPanoramic;
    if (x)
        *x = identity ? 0.0f : transformValue("Caption TransX") * m_scaleFactor;
    if (y)
        *y = identity ? 0.0f : transformValue("Caption TransY") * m_scaleFactor;
}

void CVxProjCaption::setCaptionTranslation(float x, float y)
{
    if (!m_effect || m_isPanoramic)
        return;
    setTransformValue("Caption TransX", x / m_scaleFactor);
    setTransformValue("Caption TransY", y / m_scaleFactor);
    markChanged(0x400000);
}

void CVxProjCaption::translateCaption(float dx, float dy)
{
    if (!m_effect || m_isPanoramic)
        return;
    // Reads and writes at the same keyframe time, so the offset adds to the value in force there.
    // Only the offset is divided, because transformValue already returns stored units.
    setTransformValue("Caption TransX", transformValue("Caption TransX") + dx / m_scaleFactor);
    setTransformValue("Caption TransY", transformValue("Caption TransY") + dy / m_scaleFactor);
    markChanged(0x400000);
}

float CVxProjCaption::getRotationZ() const
{
    return !m_effect || m_isPanoramic ? 0.0f : transformValue("Caption RotZ");
}

void CVxProjCaption::setRotationZ(float degrees)
{
    if (m_effect && !m_isPanoramic)
        setTransformValue("Caption RotZ", degrees);
}

// The neutral scale is 1, unlike the 0 that the anchor, translation and rotation getters return.
float CVxProjCaption::getScaleX() const
{
    return !m_effect || m_isPanoramic ? 1.0f : transformValue("Caption ScaleX");
}

void CVxProjCaption::setScaleX(float scale)
{
    if (!m_effect || m_isPanoramic)
        return;
    setTransformValue("Caption ScaleX", scale);
    markChanged(0x200000);
}

float CVxProjCaption::getScaleY() const
{
    return !m_effect || m_isPanoramic ? 1.0f : transformValue("Caption ScaleY");
}

void CVxProjCaption::setScaleY(float scale)
{
    if (!m_effect || m_isPanoramic)
        return;
    setTransformValue("Caption ScaleY", scale);
    markChanged(0x200000);
    // Must follow the write above, because the factor is worked out from the "Caption ScaleY"
    // keyframes as they now stand.
    updateCaptionScaleFactor();
}

bool CVxProjCaption::isRefImageCenter() const
{
    return m_effect && !m_isPanoramic && m_effect->getBoolParam("Caption Ref Image Center");
}

void CVxProjCaption::setRefImageCenter(bool refImageCenter)
{
    if (m_effect && !m_isPanoramic)
        m_effect->setBoolParam("Caption Ref Image Center", refImageCenter);
}

// Anchor and translation control points are converted with m_scaleFactor, the rest with 1.0. The
// setter below picks its factor the same way, so points read here can be written back unchanged.
bool CVxProjCaption::getTransformKeyFrameControlPoint(
    const CVxByteArray& name, double backward[2], double forward[2]) const
{
    return m_effect
        && VxGetKeyframeControlPoint(*m_effect, name, m_keyFrameTime, isScaledCaptionParam(name) ? m_scaleFactor : 1.0,
            backward, forward);
}

bool CVxProjCaption::setTransformKeyFrameControlPoint(
    const CVxByteArray& name, const double backward[2], const double forward[2])
{
    return m_effect
        && VxSetKeyframeControlPoint(*m_effect, name, m_keyFrameTime, isScaledCaptionParam(name) ? m_scaleFactor : 1.0,
            backward, forward);
}

// The guard is the reverse of the transform methods': these values exist for panoramic captions
// and read as 0 elsewhere. They are read and written without a keyframe time.
float CVxProjCaption::panoramicValue(const char* name) const
{
    return m_effect && m_isPanoramic ? float(m_effect->getFloatParam(name)) : 0.0f;
}

void CVxProjCaption::setPanoramicValue(const char* name, float value)
{
    if (m_effect && m_isPanoramic)
        m_effect->setFloatParam(name, value);
}

// Gives the effect one factor for the whole animation, taken from the largest "Caption ScaleY"
// keyframe at or after time 0. Keyframes of 1 and 3 have a peak of 3, which becomes 3 * 2 / 3 = 2;
// a peak of exactly 2 stays 2. Each value is capped at 16, so 20 ends up as about 10.67.
void CVxProjCaption::updateCaptionScaleFactor()
{
    if (!m_effect)
        return;
    VxFxKeyframeMap keyframes;
    m_effect->getParamKeyframes(CVxByteArray("Caption ScaleY"), &keyframes);
    // A static scale has no keyframes and turns the factor off; its last value stays stored but
    // disabled.
    if (keyframes.empty()) {
        m_effect->setBoolParam("Enable Caption Scale Factor", false);
        return;
    }
    // From the keyframe at 0, or else the first one after it.
    auto first = keyframes.lower_bound(0);
    // When all keyframes lie before 0, both parameters stay as they were.
    if (first == keyframes.end())
        return;
    double largest = -1000;
    for (auto it = first; it != keyframes.end(); ++it)
        largest = std::max(largest, std::min(it->second.value.floatValue, 16.0));
    if (largest > 2)
        largest = largest * 2 / 3;
    // A peak of 0 or below also leaves both parameters untouched.
    if (largest > 0) {
        m_effect->setBoolParam("Enable Caption Scale Factor", true);
        m_effect->setFloatParam("Caption Scale Factor", largest);
    }
}
