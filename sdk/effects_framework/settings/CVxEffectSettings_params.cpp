// Declared parameters: every value is stored in the type of its definition, converted on the way in
// and out by the tables of the typed setters and getters.
#include "CVxEffectSettings.h"

#include "CVxMessageLogger.h"
#include "IVxEffectDescriptor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// floor(x + 0.5), saturated to int32 so that no value converts out of range; NaN gives 0.
std::int32_t roundToInt(double x)
{
    const double rounded = std::floor(x + 0.5);
    if (!(rounded == rounded))
        return 0;
    if (rounded <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (rounded >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(rounded);
}

std::uint32_t nonNegative(std::int32_t value)
{
    return value < 0 ? 0u : std::uint32_t(value);
}

SVxParamValue defaultValue(const SVxParamDef& def)
{
    SVxParamValue value;
    value.type = def.type;
    switch (def.type) {
    case VxParamTypeObject:
        value.objectValue = def.defaultObject;
        break;
    case VxParamTypeInt:
        value.value.intValue = def.intDefault;
        break;
    case VxParamTypeFloat:
        value.value.floatValue = def.floatDefault;
        break;
    case VxParamTypeBoolean:
        value.value.booleanValue = std::uint8_t(def.booleanDefault);
        break;
    case VxParamTypeMenu:
        value.value.menuValue = def.menuDefault;
        break;
    case VxParamTypeString:
        value.stringValue = def.defaultString;
        break;
    default:
        std::copy(def.vectorDefault, def.vectorDefault + 4, value.value.vector);
        break;
    }
    return value;
}

bool isColor(const SVxParamDef& def)
{
    return def.type == VxParamTypeColor;
}

bool isPosition(const SVxParamDef& def)
{
    return def.type == VxParamTypePosition2D || def.type == VxParamTypePosition3D;
}

} // namespace

SVxParamValue& CVxEffectSettings::storedValue(const SVxParamDef& def)
{
    SVxParamValue& value = m_values[def.id];
    value.type = def.type;
    return value;
}

SVxParamValue CVxEffectSettings::readValue(const SVxParamDef& def) const
{
    const auto found = m_values.find(def.id);
    return found == m_values.end() ? defaultValue(def) : found->second;
}

// Values above the maximum are stored as the maximum; values below the minimum are kept as given.
void CVxEffectSettings::storeInt(const SVxParamDef& def, std::int32_t value)
{
    storedValue(def).value.intValue = std::min(value, def.intMaximum);
}

void CVxEffectSettings::storeFloat(const SVxParamDef& def, double value)
{
    storedValue(def).value.floatValue = value > def.floatMaximum ? def.floatMaximum : value;
}

void CVxEffectSettings::storeBoolean(const SVxParamDef& def, bool value)
{
    storedValue(def).value.booleanValue = value ? 1 : 0;
}

void CVxEffectSettings::storeMenu(const SVxParamDef& def, std::uint32_t value)
{
    storedValue(def).value.menuValue = std::min(value, def.menuItemCount - 1);
}

// A 2D position stores x and y; a 3D one gets z = 0 when only two values come.
void CVxEffectSettings::storeVector(const SVxParamDef& def, const float* values, int count)
{
    float* stored = storedValue(def).value.vector;
    std::fill(stored, stored + 4, 0.0f);
    const int kept = def.type == VxParamTypePosition2D ? std::min(count, 2) : count;
    std::copy(values, values + kept, stored);
}

void CVxEffectSettings::storeForms(std::int32_t id, const SStoredForms& forms)
{
    const SVxParamDef* def = m_descriptor->GetParamDef(id);
    if (!def)
        return;
    if (def->type == VxParamTypeInt && forms.asInt)
        storeInt(*def, *forms.asInt);
    else if (def->type == VxParamTypeFloat && forms.asFloat)
        storeFloat(*def, *forms.asFloat);
    else if (def->type == VxParamTypeBoolean && forms.asBoolean)
        storeBoolean(*def, *forms.asBoolean);
    else if (def->type == VxParamTypeMenu && forms.asMenu)
        storeMenu(*def, *forms.asMenu);
}

void CVxEffectSettings::SetParamValue(std::int32_t id, const SVxParamValue& value)
{
    const SVxParamDef* def = m_descriptor->GetParamDef(id);
    if (!def) {
        SVxEffectInfo info;
        m_descriptor->GetEffectInfo(&info);
        CVxMessageLogger().error("Invalid parameter id(%d) for '%s", id, info.name.constData());
        return;
    }
    switch (def->type) {
    case VxParamTypeObject:
        SetObjectParam(id, value.objectValue.get());
        break;
    case VxParamTypeInt:
        SetIntParam(id, value.value.intValue);
        break;
    case VxParamTypeFloat:
        SetFloatParam(id, value.value.floatValue);
        break;
    case VxParamTypeBoolean:
        SetBooleanParam(id, value.value.booleanValue != 0);
        break;
    case VxParamTypeMenu:
        SetMenuParam(id, value.value.menuValue);
        break;
    case VxParamTypeString:
        SetStringParam(id, value.stringValue);
        break;
    case VxParamTypeColor:
        SetColorParam(id, value.value.vector);
        break;
    case VxParamTypePosition2D:
        SetPosition2DParam(id, value.value.vector);
        break;
    default:
        SetPosition3DParam(id, value.value.vector);
        break;
    }
}

void CVxEffectSettings::GetParamValue(std::int32_t id, SVxParamValue* value)
{
    if (!value)
        return;
    const SVxParamDef* def = m_descriptor->GetParamDef(id);
    if (!def) {
        value->type = VxParamTypeNone;
        return;
    }
    *value = readValue(*def);
}

void CVxEffectSettings::SetObjectParam(std::int32_t id, CVxRefCountedObjBase* object)
{
    const SVxParamDef* def = m_descriptor->GetParamDef(id);
    if (!def || def->type != VxParamTypeObject)
        return;
    if (object)
        object->addRef();
    storedValue(*def).objectValue.reset(object);
}

void CVxEffectSettings::GetObjectParam(std::int32_t id, CVxRefCountedObjBase** out)
{
    if (!out)
        return;
    *out = nullptr;
    const SVxParamDef* def = m_descriptor->GetParamDef(id);
    if (!def || def->type != VxParamTypeObject)
        return;
    *out = readValue(*def).objectValue.get();
    if (*out)
        (*out)->addRef();
}

void CVxEffectSettings::SetIntParam(std::int32_t id, std::int32_t value)
{
    storeForms(id, { value, double(value), value != 0, nonNegative(value) });
}

std::int32_t CVxEffectSettings::GetIntParam(std::int32_t id)
{
    const SVxParamDef* def = m_descriptor->GetParamDef(id);
    if (!def)
        return 0;
    const SVxParamValue value = readValue(*def);
    switch (def->type) {
    case VxParamTypeInt:
        return value.value.intValue;
    case VxParamTypeFloat:
        return roundToInt(value.value.floatValue);
    case VxParamTypeBoolean:
        return value.value.booleanValue ? 1 : 0;
    case VxParamTypeMenu:
        return std::int32_t(value.value.menuValue);
    default:
        return 0;
    }
}

void CVxEffectSettings::SetFloatParam(std::int32_t id, double value)
{
    // NaN counts as true.
    storeForms(id, { roundToInt(value), value, value != 0.0, nonNegative(roundToInt(value)) });
}

double CVxEffectSettings::GetFloatParam(std::int32_t id)
{
    const SVxParamDef* def = m_descriptor->GetParamDef(id);
    if (!def)
        return 0.0;
    const SVxParamValue value = readValue(*def);
    switch (def->type) {
    case VxParamTypeInt:
        return double(value.value.intValue);
    case VxParamTypeFloat:
        return value.value.floatValue;
    case VxParamTypeBoolean:
        return value.value.booleanValue ? 1.0 : 0.0;
    case VxParamTypeMenu:
        return double(value.value.menuValue);
    default:
        return 0.0;
    }
}

void CVxEffectSettings::SetBooleanParam(std::int32_t id, bool value)
{
    storeForms(id, { value ? 1 : 0, value ? 1.0 : 0.0, value, std::nullopt });
}

bool CVxEffectSettings::GetBooleanParam(std::int32_t id)
{
    const SVxParamDef* def = m_descriptor->GetParamDef(id);
    if (!def)
        return false;
    const SVxParamValue value = readValue(*def);
    switch (def->type) {
    case VxParamTypeInt:
        return value.value.intValue != 0;
    case VxParamTypeFloat:
        return value.value.floatValue != 0.0;
    case VxParamTypeBoolean:
        return value.value.booleanValue != 0;
    default:
        return false;
    }
}

void CVxEffectSettings::SetMenuParam(std::int32_t id, std::uint32_t value)
{
    storeForms(id, { std::int32_t(value), double(value), std::nullopt, value });
}

std::uint32_t CVxEffectSettings::GetMenuParam(std::int32_t id)
{
    const SVxParamDef* def = m_descriptor->GetParamDef(id);
    if (!def)
        return 0;
    const SVxParamValue value = readValue(*def);
    switch (def->type) {
    case VxParamTypeInt:
        return nonNegative(value.value.intValue);
    case VxParamTypeFloat:
        return nonNegative(roundToInt(value.value.floatValue));
    case VxParamTypeMenu:
        return value.value.menuValue;
    default:
        return 0;
    }
}

void CVxEffectSettings::SetStringParam(std::int32_t id, const CVxString& value)
{
    const SVxParamDef* def = m_descriptor->GetParamDef(id);
    if (!def || def->type != VxParamTypeString)
        return;
    storedValue(*def).stringValue = value;
}

CVxString CVxEffectSettings::GetStringParam(std::int32_t id)
{
    const SVxParamDef* def = m_descriptor->GetParamDef(id);
    if (!def || def->type != VxParamTypeString)
        return CVxString();
    return readValue(*def).stringValue;
}

void CVxEffectSettings::setVector(std::int32_t id, bool (*accepts)(const SVxParamDef&), const float* values, int count)
{
    const SVxParamDef* def = m_descriptor->GetParamDef(id);
    if (!def || !accepts(*def) || !values)
        return;
    storeVector(*def, values, count);
}

// A 2D position read as 3D gives z = 0, which is what its third member always holds.
void CVxEffectSettings::getVector(std::int32_t id, bool (*accepts)(const SVxParamDef&), float* out, int count)
{
    if (!out)
        return;
    std::fill(out, out + count, 0.0f);
    const SVxParamDef* def = m_descriptor->GetParamDef(id);
    if (!def || !accepts(*def))
        return;
    const SVxParamValue value = readValue(*def);
    std::copy(value.value.vector, value.value.vector + count, out);
}

void CVxEffectSettings::SetColorParam(std::int32_t id, const float rgba[4])
{
    setVector(id, isColor, rgba, 4);
}

void CVxEffectSettings::GetColorParam(std::int32_t id, float rgba[4])
{
    getVector(id, isColor, rgba, 4);
}

void CVxEffectSettings::SetPosition2DParam(std::int32_t id, const float xy[2])
{
    setVector(id, isPosition, xy, 2);
}

void CVxEffectSettings::GetPosition2DParam(std::int32_t id, float xy[2])
{
    getVector(id, isPosition, xy, 2);
}

void CVxEffectSettings::SetPosition3DParam(std::int32_t id, const float xyz[3])
{
    setVector(id, isPosition, xyz, 3);
}

void CVxEffectSettings::GetPosition3DParam(std::int32_t id, float xyz[3])
{
    getVector(id, isPosition, xyz, 3);
}
