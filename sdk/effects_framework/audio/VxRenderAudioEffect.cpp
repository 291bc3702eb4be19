/*
 * Brings the inputs into a form the effect accepts and then renders it. A pass-through ends the
 * work early with another reference to an input. Otherwise one target format and channel count is
 * chosen for all inputs, those that differ are replaced by converted buffers, and the effect
 * renders the resulting list.
 */
#include "VxRenderAudioEffect.h"
#include "VxContainsValue_p.h"

#include "CVxLightUnknown.h"
#include "IVxAudioEffect.h"
#include "IVxAudioEffectResourceManager.h"
#include "IVxAudioSamples.h"
#include "IVxEffectSettings.h"
#include "VxConvertAudioSamples.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::uint32_t kMaxInputs = 512;

} // namespace

VxResult RenderAudioEffect(IVxAudioEffect* effect, IVxAudioEffectResourceManager* resourceManager,
    IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings, IVxEffectContext* context,
    std::int32_t value, IVxAudioSamples** out)
{
    if (!effect || !resourceManager || !out)
        return VxResultNullPointer;
    *out = nullptr;
    if (count > kMaxInputs)
        return VxResultInvalidArgument;
    std::uint32_t passIndex = 0;
    // An index beyond the inputs is not taken at its word.
    if (effect->IsPassThrough(inputs, count, settings, value, &passIndex) && passIndex < count) {
        *out = inputs[passIndex];
        (*out)->AddRef();
        // The added reference belongs to the caller, who releases *out in the same way after a
        // pass-through as after a render.
        return VxResultSuccess;
    }
    // Without inputs there is no first buffer to take a target from, so the effect itself decides
    // what an empty list means.
    if (count == 0)
        return effect->Render(inputs, count, settings, context, value, out);

    std::vector<std::int32_t> formats;
    std::vector<std::int32_t> channelCounts;
    effect->GetSupportedSampleFormats(&formats);
    effect->GetSupportedChannelCounts(&channelCounts);
    if (formats.empty() || channelCounts.empty())
        return VxResultFailure;
    if (!inputs || std::find(inputs, inputs + count, nullptr) != inputs + count)
        return VxResultInvalidArgument;
    const std::int32_t firstFormat = inputs[0]->GetSampleFormat();
    const std::int32_t firstChannels = inputs[0]->GetChannelCount();
    const std::int32_t targetFormat = VxContainsValue(formats, firstFormat) ? firstFormat : formats.front();
    // With supported counts {1, 2}, a first input of 6 channels gives 2 and one of 1 channel stays
    // at 1.
    const std::int32_t targetChannels
        = VxContainsValue(channelCounts, firstChannels) ? firstChannels : channelCounts.back();

    // Owns the converted buffers until Render returns; `ready` holds plain pointers, to these or
    // to the caller's inputs.
    std::vector<CVxComPtr<IVxAudioSamples>> converted(count);
    std::vector<IVxAudioSamples*> ready(inputs, inputs + count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (ready[i]->GetSampleFormat() == targetFormat && ready[i]->GetChannelCount() == targetChannels)
            continue;
        IVxAudioSamples* made = nullptr;
        const VxResult result = VxConvertAudioSamples(resourceManager, ready[i], targetFormat, targetChannels, &made);
        // Stored before the result is checked, so that whatever was handed out is released on
        // failure too.
        converted[i].reset(made);
        if (result < 0)
            return result;
        ready[i] = converted[i].get();
    }
    return effect->Render(ready.data(), count, settings, context, value, out);
}
