#include "CVxAppFxDesc.h"

#include "CVxAppFxInstance.h"
#include "CVxMessageLogger.h"
#include "VxClampParamValue_p.h"

namespace {

SVxEffectParamDef commonFloatDef(std::int32_t id, double defaultValue, double minimum, double maximum)
{
    SVxEffectParamDef def;
    def.id = id;
    def.type = VxParamTypeFloat;
    def.floatDefault = defaultValue;
    def.floatMinimum = minimum;
    def.floatMaximum = maximum;
    return def;
}

SVxEffectParamDef commonDef(std::int32_t id, std::int32_t type)
{
    SVxEffectParamDef def;
    def.id = id;
    def.type = type;
    return def;
}

SVxEffectParamDef commonIntDef(std::int32_t id, std::int32_t minimum, std::int32_t maximum)
{
    SVxEffectParamDef def = commonDef(id, VxParamTypeInt);
    def.intMinimum = minimum;
    def.intMaximum = maximum;
    return def;
}

SVxEffectParamDef commonStringDef(std::int32_t id, std::int32_t kind)
{
    SVxEffectParamDef def = commonDef(id, VxParamTypeString);
    def.stringKind = kind;
    return def;
}

} // namespace

CVxRefPtr<CVxAppFxInstance> CVxAppFxDesc::createInstance() const
{
    return CVxRefPtr<CVxAppFxInstance>(new CVxAppFxInstance(this));
}

bool CVxAppFxDesc::initFromBuiltinDescriptor(IVxEffectDescriptor* descriptor)
{
    if (!descriptor)
        return false;
    descriptor->AddRef();
    m_builtin.reset(descriptor);
    declareParams();
    declareCommonParams();
    return true;
}

void CVxAppFxDesc::declareCommonParams()
{
    declareParamFromDef("Filter Intensity", commonFloatDef(VxAppFxFilterIntensityId, 1.0, 0.0, 1.0));
    declareParamFromDef("Region Data", commonDef(VxAppFxRegionDataId, VxParamTypeObject));
    declareParamFromDef("Enable Region", commonDef(VxAppFxEnableRegionId, VxParamTypeBoolean));
    declareParamFromDef("Reverse Region", commonDef(VxAppFxReverseRegionId, VxParamTypeBoolean));
    declareParamFromDef("Ignore Region Background", commonDef(VxAppFxIgnoreRegionBackgroundId, VxParamTypeBoolean));
    declareParamFromDef("Region Feather Width", commonFloatDef(VxAppFxRegionFeatherWidthId, 5.0, 0.0, 1000.0));
    declareParamFromDef("Region Coordinate System Type", commonIntDef(VxAppFxRegionCoordinateSystemTypeId, 0, 1));
    declareParamFromDef(
        "Region Storyboard Description String", commonStringDef(VxAppFxRegionStoryboardDescriptionId, 1));
    declareParamFromDef(
        "Region Storyboard Resource Dir Path", commonStringDef(VxAppFxRegionStoryboardResourceDirId, 3));
    declareParamFromDef("Force Identical Position", commonDef(VxAppFxForceIdenticalPositionId, VxParamTypeBoolean));
}

const SVxEffectParamDef* CVxAppFxDesc::builtinParamDef(std::int32_t id) const
{
    return m_builtin ? m_builtin->GetParamDef(id) : nullptr;
}

bool CVxAppFxDesc::declareParam(
    const CVxByteArray& name, const CVxString& text, std::int32_t id, const SVxFxParamVal* preset)
{
    if (name.isEmpty())
        return false;
    const SVxEffectParamDef* def = builtinParamDef(id);
    if (!def) {
        CVxMessageLogger().error("Invalid effect parameter id %d for %s", id, getName().constData());
        return false;
    }
    if (preset && !checkParamValue(id, *preset, false))
        return false;
    insertParamDef(name, text, *def);
    return true;
}

bool CVxAppFxDesc::declareParamFromDef(const CVxByteArray& name, const SVxEffectParamDef& definition)
{
    if (name.isEmpty())
        return false;
    insertParamDef(name, CVxString::fromLatin1(name), definition);
    return true;
}

void CVxAppFxDesc::insertParamDef(const CVxByteArray& name, const CVxString& text, const SVxEffectParamDef& definition)
{
    m_params.emplace(name, SVxAppFxParamDef { text, definition });
}

bool CVxAppFxDesc::checkParamValue(std::int32_t id, const SVxFxParamVal& value, bool aspectRatioPath)
{
    const SVxEffectParamDef* def = builtinParamDef(id);
    if (!def) {
        CVxMessageLogger().error("Invalid effect parameter id(%d) for %s", id, getName().constData());
        return false;
    }
    if (value.type != def->type) {
        CVxMessageLogger().error("Parameter type mismatch for %s", getName().constData());
        return false;
    }
    if (value.type == VxParamTypeObject)
        return false;
    m_presets.push_back(
        SVxAppFxPresetValue { id, VxClampParamValue(value, *def), aspectRatioPath && value.type == VxParamTypeString });
    return true;
}

const SVxAppFxParamDef* CVxAppFxDesc::findParamDef(const CVxByteArray& name) const
{
    const auto it = m_params.find(name);
    return it == m_params.end() ? nullptr : &it->second;
}

const SVxAppFxMenuDef* CVxAppFxDesc::findMenuDef(const CVxByteArray& name) const
{
    const auto it = m_menus.find(name);
    return it == m_menus.end() ? nullptr : &it->second;
}

bool CVxAppFxDesc::getParamDef(const CVxByteArray& name, SVxAppFxParamInfo* out) const
{
    if (name.isEmpty() || !out)
        return false;
    const auto it = m_params.find(name);
    if (it == m_params.end())
        return false;
    *out = SVxAppFxParamInfo { it->first.constData(), it->second.text, it->second.definition };
    return true;
}

bool CVxAppFxDesc::getMenuDef(const CVxByteArray& name, SVxAppFxMenuInfo* out) const
{
    if (name.isEmpty() || !out)
        return false;
    const auto it = m_menus.find(name);
    if (it == m_menus.end())
        return false;
    const SVxAppFxMenuDef& menu = it->second;
    *out = SVxAppFxMenuInfo { it->first.constData(), menu.text, menu.items, menu.defaultItemId };
    return true;
}

void CVxAppFxDesc::getAllParamsDef(std::vector<SVxAppFxParamInfo>* out) const
{
    out->reserve(out->size() + m_params.size());
    for (const auto& [name, param] : m_params)
        out->push_back(SVxAppFxParamInfo { name.constData(), param.text, param.definition });
}

CVxByteArray CVxAppFxDesc::getBuiltinEffectName() const
{
    SVxEffectInfo info;
    if (m_builtin)
        m_builtin->GetEffectInfo(&info);
    return info.name;
}

void CVxAppFxDesc::getBuiltinDescriptor(IVxEffectDescriptor** out) const
{
    if (!out)
        return;
    *out = m_builtin.get();
    if (*out)
        (*out)->AddRef();
}
