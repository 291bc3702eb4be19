#include "VxCreateThemeFxInstance.h"

#include "CVxAppFxDesc.h"
#include "CVxLatin1String.h"
#include "CVxStringList.h"
#include "CVxStringRef.h"
#include "IVxProjContextResources.h"
#include "SVxThemeFxDescription.h"
#include "VxPackagePaths.h"
#include "VxResolveCaptionStyle.h"

namespace {

// Up to count comma-separated floats; missing ones stay 0.
void readFloats(const CVxString& text, float* values, int count)
{
    const CVxStringList parts = text.split(CVxChar(','));
    for (int i = 0; i < count && i < int(parts.size()); ++i)
        values[i] = parts[std::size_t(i)].trimmed().toFloat();
}

void setTyped(CVxAppFxInstance& instance, const CVxByteArray& name, const CVxString& text)
{
    const SVxAppFxParamDef* def = instance.descriptor()->findParamDef(name);
    if (!def)
        return;
    SVxFxParamVal value;
    value.type = def->definition.type;
    switch (value.type) {
    case VxParamTypeInt:
        value.value.intValue = text.toInt();
        break;
    case VxParamTypeFloat:
        value.value.floatValue = text.toDouble();
        break;
    case VxParamTypeBoolean:
        value.value.booleanValue = VxReadThemeBoolean(text) ? 1 : 0;
        break;
    case VxParamTypeString:
        value.stringValue = text;
        break;
    case VxParamTypeColor:
        readFloats(text, value.value.vector, 4);
        break;
    case VxParamTypePosition2D:
        readFloats(text, value.value.vector, 2);
        break;
    case VxParamTypePosition3D:
        readFloats(text, value.value.vector, 3);
        break;
    default:
        // Structured data and menus have no text form here.
        return;
    }
    instance.setParamValue(name, value);
}

} // namespace

CVxRefPtr<CVxAppFxInstance> VxCreateThemeFxInstance(
    IVxProjContextResources* resources, const CVxString& themeFolder, const SVxThemeFxDescription& fx)
{
    if (!resources || CVxString::fromLatin1(fx.name).compare(CVxLatin1String("none"), Vx::IgnoreCase) == 0)
        return nullptr;
    CVxRefPtr<CVxAppFxInstance> instance = resources->createVideoAppFx(fx.name);
    if (!instance)
        return nullptr;
    const SVxPackagePaths paths { themeFolder, themeFolder, VxAssetPackageRootPath(resources) };
    for (const auto& param : fx.params) {
        if (!fx.pathParams.count(param.first)) {
            setTyped(*instance, param.first, param.second);
            continue;
        }
        const CVxString path = VxPrefixPackagePath(param.second.midRef(0), paths);
        if (!path.isNull())
            setTyped(*instance, param.first, path);
    }
    for (const auto& menu : fx.menus)
        instance->setMenuParam(menu.first.constData(), menu.second);
    return instance;
}

std::vector<CVxRefPtr<CVxAppFxInstance>> VxCreateThemeFxInstances(IVxProjContextResources* resources,
    const CVxString& themeFolder, const std::vector<const SVxThemeFxDescription*>& effects)
{
    std::vector<CVxRefPtr<CVxAppFxInstance>> instances;
    for (const SVxThemeFxDescription* fx : effects) {
        if (CVxRefPtr<CVxAppFxInstance> instance = VxCreateThemeFxInstance(resources, themeFolder, *fx))
            instances.push_back(instance);
    }
    return instances;
}

std::vector<CVxRefPtr<CVxAppFxInstance>> VxCreateThemeFxInstances(
    IVxProjContextResources* resources, const CVxString& themeFolder, const std::vector<SVxThemeFxDescription>& effects)
{
    std::vector<const SVxThemeFxDescription*> all;
    for (const SVxThemeFxDescription& fx : effects)
        all.push_back(&fx);
    return VxCreateThemeFxInstances(resources, themeFolder, all);
}
