#pragma once

#include "CVxMonoOrStereoAudioEffect_p.h"

// "audio_reverb": the dry input plus a Freeverb-style reverb per channel (CVxAudioReverbUnit). The
// units are built from parameters 100 to 600 when the context is built for a rate and channel
// count, so later changes of those wait for a new context; "wet only" (700) is read at every render.
class CVxAudioReverb : public CVxMonoOrStereoAudioEffect {
protected:
    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override;
    VxResult RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t value, IVxAudioSamples** out) override;
};
