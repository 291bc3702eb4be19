#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "audio_equalizer".
class CVxAudioEqDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxAudioEqDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
