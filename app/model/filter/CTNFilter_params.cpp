// Typed parameters by display name, straight from and to the instance.
#include "CTNFilter.h"

#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"

#include <algorithm>

bool CTNFilter::getBoolVal(const char* name) const
{
    return m_instance && m_instance->getBoolParam(name);
}

void CTNFilter::setBoolVal(const char* name, bool value)
{
    if (m_instance)
        m_instance->setBoolParam(name, value);
}

int CTNFilter::getIntVal(const char* name) const
{
    return m_instance ? m_instance->getIntParam(name) : 0;
}

void CTNFilter::setIntVal(const char* name, int value)
{
    if (m_instance)
        m_instance->setIntParam(name, value);
}

void CTNFilter::setMenuVal(const char* name, int index)
{
    if (m_instance)
        m_instance->setMenuParamIndex(name, index);
}

void CTNFilter::setMenuValByName(const char* name, const QString& itemName)
{
    if (m_instance)
        m_instance->setMenuParam(name, CVxString::fromQString(itemName));
}

double CTNFilter::getFloatVal(const char* name) const
{
    return m_instance ? m_instance->getFloatParam(name) : 0.0;
}

void CTNFilter::setFloatVal(const char* name, double value)
{
    if (m_instance)
        m_instance->setFloatParam(name, value);
}

bool CTNFilter::getBoolVal(const CVxByteArray& name) const
{
    SVxFxParamVal value;
    return m_instance && m_instance->getParamValue(name, &value) && value.type != VxParamTypeNone
        && value.value.booleanValue != 0;
}

double CTNFilter::getFloatVal(const CVxByteArray& name) const
{
    SVxFxParamVal value;
    if (!m_instance || !m_instance->getParamValue(name, &value) || value.type == VxParamTypeNone)
        return 0.0;
    return value.value.floatValue;
}

namespace {

SVxFxParamVal floatParamValue(double value)
{
    SVxFxParamVal typed;
    typed.type = VxParamTypeFloat;
    typed.value.floatValue = value;
    return typed;
}

} // namespace

void CTNFilter::setFloatVal(const CVxByteArray& name, double value)
{
    if (m_instance)
        m_instance->setParamValue(name, floatParamValue(value));
}

double CTNFilter::exchangeFloatVal(const CVxByteArray& name, double value)
{
    SVxFxParamVal previous;
    if (!m_instance || !m_instance->exchangeParamValue(name, floatParamValue(value), &previous)
        || previous.type == VxParamTypeNone)
        return 0.0;
    return previous.value.floatValue;
}

CTNFilter::Rgba CTNFilter::getColorVal(const char* name) const
{
    Rgba value { 0, 0, 0, 0 };
    if (m_instance)
        m_instance->getColorParam(name, value.data());
    return value;
}

void CTNFilter::setColorVal(const char* name, const Rgba& value)
{
    if (m_instance)
        m_instance->setColorParam(name, value.data());
}

QString CTNFilter::getStringVal(const char* name) const
{
    return m_instance ? m_instance->getStringParam(name).toQString() : QString();
}

void CTNFilter::setStringVal(const char* name, const QString& value)
{
    if (m_instance)
        m_instance->setStringParam(name, CVxString::fromQString(value));
}

void CTNFilter::setExprVar(const QString& name, const CVxVariant& value)
{
    if (m_instance)
        m_instance->setExprVar(CVxByteArray::fromQByteArray(name.toLatin1()), value);
}

bool CTNFilter::positionValue(const char* name, const std::array<float, 3>& value, SVxFxParamVal* out) const
{
    const SVxAppFxParamDef* def = m_instance ? m_instance->descriptor()->findParamDef(CVxByteArray(name)) : nullptr;
    const int type = def ? def->definition.type : VxParamTypeNone;
    if (type != VxParamTypePosition2D && type != VxParamTypePosition3D)
        return false;
    out->type = type;
    std::copy(value.begin(), value.end(), out->value.vector);
    return true;
}

void CTNFilter::setPositionVal(const char* name, const std::array<float, 3>& value)
{
    SVxFxParamVal position;
    if (positionValue(name, value, &position))
        m_instance->setParamValue(CVxByteArray(name), position);
}
