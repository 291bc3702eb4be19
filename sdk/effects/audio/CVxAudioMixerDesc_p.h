#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "audio_mixer".
class CVxAudioMixerDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxAudioMixerDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMaxInputCount() override;
    void DeclareParams() override;
};
