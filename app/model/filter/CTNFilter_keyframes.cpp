// Keyframes, their control points and structured values.
#include "CTNFilter.h"

#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "CVxFxArbitraryData.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxMessageLogger.h"

#include <algorithm>
#include <cstring>

bool CTNFilter::hasKeyframes(const char* name) const
{
    // Only looked up: no copy of the name.
    return m_instance && name && m_instance->hasKeyframes(CVxByteArray::fromRawData(name, int(std::strlen(name))));
}

double CTNFilter::getFloatValAtTime(const char* name, std::int64_t time) const
{
    return m_instance ? m_instance->getFloatParamAtTime(name, time) : 0.0;
}

double CTNFilter::getFloatValAtTime(const CVxByteArray& name, std::int64_t time) const
{
    SVxFxParamVal value;
    if (!m_instance || !m_instance->getParamValueAtTime(name, time, &value) || value.type == VxParamTypeNone)
        return 0.0;
    return value.value.floatValue;
}

void CTNFilter::setFloatValAtTime(const char* name, double value, std::int64_t time)
{
    if (m_instance)
        m_instance->setFloatParamAtTime(name, value, time);
}

void CTNFilter::setIntValAtTime(const char* name, int value, std::int64_t time)
{
    if (m_instance)
        m_instance->setIntParamAtTime(name, value, time);
}

void CTNFilter::setBoolValAtTime(const char* name, bool value, std::int64_t time)
{
    if (m_instance)
        m_instance->setBoolParamAtTime(name, value, time);
}

void CTNFilter::setStringValAtTime(const char* name, const QString& value, std::int64_t time)
{
    if (m_instance)
        m_instance->setStringParamAtTime(name, CVxString::fromQString(value), time);
}

void CTNFilter::getParamKeyframes(const char* name, VxFxKeyframeMap* out) const
{
    if (m_instance && out)
        m_instance->getParamKeyframes(CVxByteArray(name), out);
}

bool CTNFilter::removeAllKeyframes(const char* name)
{
    return !m_instance || m_instance->removeAllKeyframes(CVxByteArray(name));
}

bool CTNFilter::removeParamKeyframeAtTime(const char* name, std::int64_t time)
{
    if (!m_instance || m_instance->removeParamKeyframeAtTime(CVxByteArray(name), time))
        return true;
    CVxMessageLogger().error("CTNFilter::removeParamKeyframeAtTime failed!");
    return false;
}

bool CTNFilter::getKeyFrameControlPoint(const char* name, std::int64_t time, QPointF* first, QPointF* second) const
{
    double backward[2] = { 0, 0 };
    double forward[2] = { 0, 0 };
    if (!m_instance || !m_instance->getKeyFrameControlPoint(CVxByteArray(name), time, backward, forward))
        return false;
    if (first)
        *first = QPointF(backward[0], backward[1]);
    if (second)
        *second = QPointF(forward[0], forward[1]);
    return true;
}

bool CTNFilter::setKeyFrameControlPoint(
    const char* name, std::int64_t time, const QPointF& first, const QPointF& second)
{
    if (!m_instance)
        return false;
    const double backward[2] = { first.x(), first.y() };
    const double forward[2] = { second.x(), second.y() };
    if (m_instance->setKeyFrameControlPoint(CVxByteArray(name), time, backward, forward))
        return true;
    CVxMessageLogger().error("CTNFilter::setKeyFrameControlPoint failed!");
    return false;
}

void CTNFilter::getArbDataVal(const char* name, CVxRefPtr<CVxFxArbitraryData>* out) const
{
    if (m_instance && out)
        m_instance->getArbDataParam(name, out);
}

void CTNFilter::getArbDataValAtTime(const char* name, CVxRefPtr<CVxFxArbitraryData>* out, std::int64_t time) const
{
    if (m_instance && out)
        m_instance->getArbDataParamAtTime(name, out, time);
}

bool CTNFilter::isMaskLike() const
{
    const CVxByteArray displayName = m_instance->descriptor()->getName();
    return displayName == CVxByteArray("Shape Mask") || displayName == CVxByteArray("Mask Generator")
        || displayName == CVxByteArray("Positioner");
}

void CTNFilter::setArbDataVal(const char* name, CVxFxArbitraryData* value)
{
    if (!m_instance || !value || !isMaskLike())
        return;
    m_instance->setArbDataParam(name, value);
}

void CTNFilter::setArbDataValAtTime(const char* name, CVxFxArbitraryData* value, std::int64_t time)
{
    if (!m_instance || !value)
        return;
    if (!isMaskLike()) {
        // Another effect keeps structured keyframes only where its region has a value.
        CVxRefPtr<CVxMaskGeneratorRegionInfo> region;
        m_instance->getRegionDataAtTime(&region, time);
        if (!region)
            return;
    }
    m_instance->setArbDataParamAtTime(name, value, time);
}

void CTNFilter::setMenuValAtTime(const char* name, int index, std::int64_t time)
{
    if (!m_instance)
        return;
    SVxFxParamVal menu;
    menu.type = VxParamTypeMenu;
    menu.value.intValue = index;
    m_instance->setParamValueAtTime(CVxByteArray(name), time, menu);
}

void CTNFilter::setColorValAtTime(const char* name, const Rgba& value, std::int64_t time)
{
    if (!m_instance)
        return;
    SVxFxParamVal colour;
    colour.type = VxParamTypeColor;
    std::copy(value.begin(), value.end(), colour.value.vector);
    m_instance->setParamValueAtTime(CVxByteArray(name), time, colour);
}

void CTNFilter::setPositionValAtTime(const char* name, const std::array<float, 3>& value, std::int64_t time)
{
    SVxFxParamVal position;
    if (positionValue(name, value, &position))
        m_instance->setParamValueAtTime(CVxByteArray(name), time, position);
}

void CTNFilter::setRegionData(CVxMaskGeneratorRegionInfo* region)
{
    if (m_instance && region)
        m_instance->setRegionData(region);
}

void CTNFilter::setRegionDataAtTime(CVxMaskGeneratorRegionInfo* region, std::int64_t time)
{
    if (m_instance && region)
        m_instance->setRegionDataAtTime(region, time);
}
