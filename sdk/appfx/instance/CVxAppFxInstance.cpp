/*
 * Reads and writes the parameter values of one effect instance by name. The typed getters and
 * setters only pack or unpack a value; they go through getParamValue and setParamValue, so the
 * locking, the check of the name and the clamp each stay in one place. A read falls back from the
 * stored value to a preset and then to the default, while a write is stored only once its name and
 * type agree with the descriptor.
 */
#include "CVxAppFxInstance.h"

#include "CVxAppFxDesc.h"
#include "CVxFxArbitraryData.h"
#include "CVxMessageLogger.h"
#include "IVxEffectContext.h"
#include "VxClampParamValue_p.h"
#include "VxTypedParamValue_p.h"

#include <cstring>
#include <mutex>

namespace {

SVxFxParamVal defaultOf(const SVxEffectParamDef& def)
{
    SVxFxParamVal value;
    value.type = def.type;
    switch (def.type) {
    case VxParamTypeInt:
        value.value.intValue = def.intDefault;
        break;
    case VxParamTypeMenu:
        value.value.menuValue = def.menuDefault;
        break;
    case VxParamTypeFloat:
        value.value.floatValue = def.floatDefault;
        break;
    case VxParamTypeBoolean:
        value.value.booleanValue = static_cast<std::uint8_t>(def.booleanDefault);
        break;
    case VxParamTypeColor:
    case VxParamTypePosition2D:
    case VxParamTypePosition3D:
        // Colours and positions share the vector payload, so the whole array is copied however
        // many components the type uses.
        std::memcpy(value.value.vector, def.vectorDefault, sizeof(value.value.vector));
        break;
    case VxParamTypeString:
        value.stringValue = def.defaultString;
        break;
    case VxParamTypeObject:
        value.objectValue = def.defaultObject;
        break;
    default:
        break;
    }
    return value;
}

} // namespace

CVxAppFxInstance::CVxAppFxInstance(const CVxAppFxDesc* descriptor)
    : m_descriptor(descriptor)
{
    CVxComPtr<IVxEffectDescriptor> builtin;
    IVxEffectDescriptor* raw = nullptr;
    descriptor->getBuiltinDescriptor(&raw);
    builtin.reset(raw);
    SVxEffectInfo info;
    // The bit tested depends on the kind of effect: flags of 0x2 set m_needsEffectContext for an
    // effect that is not a video effect, but not for a video effect. Without a built-in descriptor
    // or its info the member stays false.
    if (builtin && builtin->GetEffectInfo(&info) == VxResultSuccess)
        m_needsEffectContext = (info.flags & (descriptor->isVideoFx() ? 0x4u : 0x2u)) != 0;
}

CVxAppFxInstance::~CVxAppFxInstance()
{
    // The descriptor is read even here, so it has to outlive the instance's destructor too.
    if (!m_detached && m_descriptor->isVideoFx())
        CVxMessageLogger().warning("A CVxAppFxInstance object was not destroyed before destruction!");
}

const SVxAppFxParamDef* CVxAppFxInstance::declared(const CVxByteArray& name) const
{
    const SVxAppFxParamDef* def = m_descriptor->findParamDef(name);
    if (!def)
        CVxMessageLogger().error(
            "Invalid parameter id %s for %s", name.constData(), m_descriptor->getName().constData());
    return def;
}

bool CVxAppFxInstance::getParamValue(const CVxByteArray& name, SVxFxParamVal* out) const
{
    if (!out)
        return false;
    // Taken here because plainValue expects its caller to hold the lock; a std::shared_mutex must
    // not be locked again by a thread that already holds it.
    std::shared_lock<std::shared_mutex> lock(m_lock);
    return plainValue(name, out);
}

bool CVxAppFxInstance::plainValue(const CVxByteArray& name, SVxFxParamVal* out) const
{
    // Only declared names are stored, so a stored one needs no look-up in the descriptor.
    const auto it = m_values.find(name);
    if (it != m_values.end()) {
        *out = it->second.value;
        return true;
    }
    const SVxAppFxParamDef* def = declared(name);
    if (!def)
        return false;
    *out = unsetValue(*def);
    return true;
}

SVxFxParamVal CVxAppFxInstance::unsetValue(const SVxAppFxParamDef& def) const
{
    // Presets are matched by built-in id, not by name, and are returned as they stand, without the
    // clamp that stored values go through.
    for (const SVxAppFxPresetValue& preset : m_descriptor->presets())
        if (preset.paramId == def.definition.id)
            return preset.value;
    return defaultOf(def.definition);
}

void CVxAppFxInstance::setParamValue(const CVxByteArray& name, const SVxFxParamVal& value, bool)
{
    // No descriptor derives further values from a changed one, so propagation has nothing to add.
    exchangeParamValue(name, value, nullptr);
}

bool CVxAppFxInstance::exchangeParamValue(const CVxByteArray& name, const SVxFxParamVal& value, SVxFxParamVal* previous)
{
    // The descriptor needs no lock, so the look-up and the checks run before the exclusive hold,
    // which then covers only the map.
    const SVxAppFxParamDef* def = declared(name);
    if (!def)
        return false;
    // Types must be equal and nothing is converted: an int value for a float parameter is refused,
    // since the clamp would read the wrong payload member.
    if (value.type != def->definition.type) {
        CVxMessageLogger().error("Parameter type mismatch for %s", m_descriptor->getName().constData());
        return false;
    }
    // Out-of-range input is adjusted, not refused: with a range of 0 to 100, 150 is stored as 100
    // and read back as 100.
    SStoredValue stored { def->definition.id, VxClampParamValue(value, def->definition) };
    std::unique_lock<std::shared_mutex> lock(m_lock);
    // One look-up both finds and inserts. A new entry is blank until the assignment below, which
    // no reader can see because the lock is exclusive.
    const auto [it, added] = m_values.try_emplace(name);
    // Moving the old value out is fine only because the entry is overwritten right after. On a
    // first write there is no old value, so previous gets the preset or default that a read would
    // have given.
    if (previous)
        *previous = added ? unsetValue(*def) : std::move(it->second.value);
    it->second = std::move(stored);
    return true;
}

// Turns a failed read into a default value, whose VxParamTypeNone the typed getters take as the
// sign of failure. The null test must come before strlen, which needs a real string.
SVxFxParamVal CVxAppFxInstance::valueOrInvalid(const char* name) const
{
    SVxFxParamVal value;
    // The name is only looked up: no copy of it.
    if (!name || !getParamValue(CVxByteArray::fromRawData(name, int(std::strlen(name))), &value))
        value = SVxFxParamVal();
    return value;
}

bool CVxAppFxInstance::getBoolParam(const char* name) const
{
    // Getter and setter send the name through the same correction, so both reach the same entry;
    // the float pair does likewise.
    const SVxFxParamVal value = valueOrInvalid(VxCorrectedBoolParamName(name));
    return value.type != VxParamTypeNone && value.value.booleanValue != 0;
}

void CVxAppFxInstance::setBoolParam(const char* name, bool value)
{
    setParamValue(VxCorrectedBoolParamName(name),
        VxTypedParamValue(VxParamTypeBoolean, [&](SVxFxParamVal& v) { v.value.booleanValue = value ? 1 : 0; }));
}

std::int32_t CVxAppFxInstance::getIntParam(const char* name) const
{
    const SVxFxParamVal value = valueOrInvalid(name);
    return value.type == VxParamTypeNone ? 0 : value.value.intValue;
}

void CVxAppFxInstance::setIntParam(const char* name, std::int32_t value)
{
    setParamValue(name, VxTypedParamValue(VxParamTypeInt, [&](SVxFxParamVal& v) { v.value.intValue = value; }));
}

void CVxAppFxInstance::setMenuParamIndex(const char* name, std::int32_t index)
{
    // Written through the signed member, which the clamp tests first: an index of -1 is stored as
    // 0.
    setParamValue(name, VxTypedParamValue(VxParamTypeMenu, [&](SVxFxParamVal& v) { v.value.intValue = index; }));
}

double CVxAppFxInstance::getFloatParam(const char* name) const
{
    const SVxFxParamVal value = valueOrInvalid(VxCorrectedFloatParamName(name));
    return value.type == VxParamTypeNone ? 0.0 : value.value.floatValue;
}

void CVxAppFxInstance::setFloatParam(const char* name, double value)
{
    setParamValue(VxCorrectedFloatParamName(name),
        VxTypedParamValue(VxParamTypeFloat, [&](SVxFxParamVal& v) { v.value.floatValue = value; }));
}

void CVxAppFxInstance::getColorParam(const char* name, float rgba[4]) const
{
    const SVxFxParamVal value = valueOrInvalid(name);
    // All four elements are written even when the read fails, so rgba needs room for four floats
    // and never keeps old contents.
    for (int i = 0; i < 4; ++i)
        rgba[i] = value.type == VxParamTypeNone ? 0.0f : value.value.vector[i];
}

void CVxAppFxInstance::setColorParam(const char* name, const float rgba[4])
{
    setParamValue(name, VxTypedParamValue(VxParamTypeColor, [&](SVxFxParamVal& v) {
        // Copies as many bytes as the payload vector holds, so rgba must supply that many.
        std::memcpy(v.value.vector, rgba, sizeof(v.value.vector));
    }));
}

CVxString CVxAppFxInstance::getStringParam(const char* name) const
{
    return valueOrInvalid(name).stringValue;
}

void CVxAppFxInstance::setStringParam(const char* name, const CVxString& text)
{
    setParamValue(name, VxTypedParamValue(VxParamTypeString, [&](SVxFxParamVal& v) { v.stringValue = text; }));
}

void CVxAppFxInstance::getArbDataParam(const char* name, CVxRefPtr<CVxFxArbitraryData>* out) const
{
    if (!out)
        return;
    // The local copy holds its own reference, so the object stays alive through the cast even if
    // another thread replaces the stored value meanwhile. An object of another class makes the
    // cast yield null.
    const SVxFxParamVal value = valueOrInvalid(name);
    if (value.type == VxParamTypeNone)
        return;
    *out = VxShareRef(dynamic_cast<CVxFxArbitraryData*>(value.objectValue.get()));
}

void CVxAppFxInstance::setArbDataParam(const char* name, CVxFxArbitraryData* object)
{
    setParamValue(name, VxTypedParamValue(VxParamTypeObject, [&](SVxFxParamVal& v) {
        // The stored value takes a reference of its own, so the caller keeps the one it has.
        v.objectValue = VxShareRef<CVxRefCountedObjBase>(object);
    }));
}

std::int32_t CVxAppFxInstance::hasFilePath() const
{
    return m_descriptor->hasFilePathParam();
}

CVxString CVxAppFxInstance::getFilePath(std::int32_t index) const
{
    // The descriptor gets the instance back to read the path from its values.
    // CVxSetAlphaAppFxDescBase does so through getStringParam, which takes the shared lock, so
    // m_lock must not be held when this is called.
    return m_descriptor->getFilePath(*this, index);
}
