#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "audio_copier".
class CVxAudioCopierDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxAudioCopierDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
