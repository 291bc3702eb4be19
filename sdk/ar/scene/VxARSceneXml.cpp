#include "VxARSceneXml_p.h"

#include "VxDescriptionValues.h"

#include <cmath>

bool CARSceneAttributes::boolean(const char* name) const
{
    return ParseBooleanString(text(name));
}

std::int32_t CARSceneAttributes::integer(const char* name) const
{
    return ARSceneInteger(text(name));
}

std::int32_t CARSceneAttributes::count(const char* name) const
{
    const std::int32_t value = integer(name);
    return value < 0 ? 0 : value;
}

float CARSceneAttributes::number(const char* name) const
{
    return ARSceneFloat(text(name));
}

CVxVector3D CARSceneAttributes::vector(const char* name) const
{
    return ParseFloat3String(text(name));
}

std::int32_t ARSceneInteger(const CVxStringRef& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

float ARSceneFloat(const CVxStringRef& text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok && std::isfinite(value) ? value : 0.0f;
}

std::vector<CVxStringRef> ARSceneList(const CVxStringRef& text, char separator)
{
    return text.split(CVxChar(separator), CVxString::DropEmpty);
}
