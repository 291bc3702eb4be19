#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "audio_reverb".
class CVxAudioReverbDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxAudioReverbDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
