#pragma once

#include "CVxBaseAudioEffect.h"

// The per-channel effects, which keep state for at most two channels: they take mono and stereo
// sound (VxCheckMonoOrStereo turns anything else away when they render).
class CVxMonoOrStereoAudioEffect : public CVxBaseAudioEffect {
protected:
    void GetSupportedChannelCounts(std::vector<std::int32_t>* out) override;
};
