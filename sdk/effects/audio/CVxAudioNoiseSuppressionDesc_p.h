#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "audio_noise_suppression".
class CVxAudioNoiseSuppressionDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxAudioNoiseSuppressionDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
