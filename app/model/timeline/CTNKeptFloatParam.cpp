#include "CTNKeptFloatParam.h"

CTNKeptFloatParam::CTNKeptFloatParam(CVxAppFxInstance* instance, const char* param)
    : m_effect(VxShareRef(instance))
    , m_name(param)
    , m_value(instance->getFloatParam(param))
{
    instance->getKeyframeEntries(CVxByteArray(param), &m_keyframes);
}

void CTNKeptFloatParam::writeMapped(double scale, double offset) const
{
    const auto mapped = [&](double v) { return scale * v + offset; };
    m_effect->setFloatParam(m_name, mapped(m_value));
    for (const SVxKeyframeEntry& keyframe : m_keyframes) {
        m_effect->setFloatParamAtTime(m_name, mapped(keyframe.value.value.floatValue), keyframe.time);
        if (!keyframe.hasControlPoints)
            continue;
        // Control points hold values, not offsets: they take the same map.
        const double backward[2] = { keyframe.backward[0], mapped(keyframe.backward[1]) };
        const double forward[2] = { keyframe.forward[0], mapped(keyframe.forward[1]) };
        m_effect->setKeyFrameControlPoint(CVxByteArray(m_name), keyframe.time, backward, forward);
    }
}
