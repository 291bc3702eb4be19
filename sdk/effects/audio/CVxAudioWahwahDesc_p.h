#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "audio_wahwah".
class CVxAudioWahwahDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxAudioWahwahDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
