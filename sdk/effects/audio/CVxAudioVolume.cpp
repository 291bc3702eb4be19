#include "CVxAudioVolume_p.h"

// No formats and no channel counts: nothing is ever converted for an effect that never renders.
void CVxAudioVolume::GetSupportedSampleFormats(std::vector<std::int32_t>*) { }

void CVxAudioVolume::GetSupportedChannelCounts(std::vector<std::int32_t>*) { }

bool CVxAudioVolume::IsPassThrough(
    IVxAudioSamples* const*, std::uint32_t, IVxEffectSettings*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return true;
}

VxResult CVxAudioVolume::RenderEffect(
    IVxAudioSamples* const*, std::uint32_t, IVxEffectSettings*, IVxEffectContext*, std::int32_t, IVxAudioSamples**)
{
    return VxResultSuccess;
}
