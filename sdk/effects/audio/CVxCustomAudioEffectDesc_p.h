#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "custom_audio_effect".
class CVxCustomAudioEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxCustomAudioEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
};
