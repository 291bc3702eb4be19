/*
 * Borrows the manager's shared copier effect to convert one buffer. The copier gets fresh settings
 * holding the target format, the channel count and any channel map, then renders the single input
 * without a context. A failure to get the copier or its settings is returned as it came, with *out
 * already null.
 */
#include "VxConvertAudioSamples.h"

#include "CVxLightUnknown.h"
#include "IVxAudioEffect.h"
#include "IVxAudioEffectResourceManager.h"
#include "IVxAudioSamples.h"
#include "IVxEffectSettings.h"

namespace {

// The copier's parameters.
constexpr std::int32_t kCopierSampleFormat = 100;
constexpr std::int32_t kCopierChannelCount = 200;
constexpr std::int32_t kCopierChannelMap = -100;

} // namespace

VxResult VxConvertAudioSamples(IVxAudioEffectResourceManager* resourceManager, IVxAudioSamples* input,
    std::int32_t sampleFormat, std::int32_t channelCount, IVxAudioSamples** out,
    const std::vector<std::uint32_t>& channelMap)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (!resourceManager || !input)
        return VxResultNullPointer;
    IVxAudioEffect* copierPointer = nullptr;
    VxResult result = resourceManager->GetAudioCopier(&copierPointer);
    if (result < 0)
        return result;
    // Takes over the reference the getter gave, so that the later returns release it.
    const CVxComPtr<IVxAudioEffect> copier(copierPointer);
    IVxEffectSettings* settingsPointer = nullptr;
    result = copier->CreateEffectSettings(&settingsPointer);
    if (result < 0)
        return result;
    const CVxComPtr<IVxEffectSettings> settings(settingsPointer);
    settings->SetMenuParam(kCopierSampleFormat, std::uint32_t(sampleFormat));
    settings->SetIntParam(kCopierChannelCount, channelCount);
    // Without a map the parameter stays as CreateEffectSettings left it.
    if (!channelMap.empty())
        settings->SetIntArrayParam(kCopierChannelMap, channelMap.data(), std::uint32_t(channelMap.size()));
    return copier->Render(&input, 1, settings.get(), nullptr, 0, out);
}
