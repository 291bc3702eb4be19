#include "VxAppFxDeclarations.h"

#include "VxAppFxFamilyDeclarations_p.h"

#include <string>
#include <unordered_map>

namespace {

using DeclarationsByName = std::unordered_map<std::string, const SVxAppFxDeclarations*>;

DeclarationsByName buildIndex()
{
    DeclarationsByName index;
    for (const SVxAppFxFamily& family : { VxARSceneDeclarations(), VxStoryboardDeclarations(),
             VxPackagedStoryboardDeclarations(), VxPlacementDeclarations(), VxFaceDeclarations(), VxColorDeclarations(),
             VxBlurDeclarations(), VxKeyingDeclarations(), VxWarpDeclarations(), VxStylizeDeclarations(),
             VxTransitionDeclarations(), VxAudioDeclarations() }) {
        for (std::size_t i = 0; i < family.count; ++i)
            index.emplace(family.effects[i].displayName, &family.effects[i].declarations);
    }
    return index;
}

SVxFxParamVal presetValue(const SVxAppFxPresetDeclaration& preset)
{
    SVxFxParamVal value;
    value.type = preset.type;
    if (preset.type == VxParamTypeString)
        value.stringValue = CVxString::fromLatin1(preset.text);
    else if (preset.type == VxParamTypeBoolean)
        value.value.booleanValue = preset.number != 0.0;
    else if (preset.type == VxParamTypeMenu)
        value.value.menuValue = static_cast<std::uint32_t>(preset.number);
    else if (preset.type == VxParamTypeInt)
        value.value.intValue = static_cast<std::int32_t>(preset.number);
    else
        value.value.floatValue = preset.number;
    return value;
}

} // namespace

const SVxAppFxDeclarations& VxAppFxDeclarationsOf(const char* displayName)
{
    static const DeclarationsByName index = buildIndex();
    static const SVxAppFxDeclarations none;
    const auto found = index.find(displayName);
    return found == index.end() ? none : *found->second;
}

void VxApplyAppFxDeclarations(CVxAppFxDesc& desc, const SVxAppFxDeclarations& declarations)
{
    for (std::size_t i = 0; i < declarations.presetCount; ++i) {
        const SVxAppFxPresetDeclaration& preset = declarations.presets[i];
        desc.checkParamValue(preset.id, presetValue(preset), preset.aspectRatioPath);
    }
    for (std::size_t i = 0; i < declarations.paramCount; ++i) {
        const SVxAppFxParamDeclaration& param = declarations.params[i];
        if (param.menuItems)
            desc.declareMenuParam(CVxByteArray(param.name), CVxString(), param.id, param.menuItems, -1);
        else
            desc.declareParam(CVxByteArray(param.name), CVxString(), param.id);
    }
}
