#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "audio_fading".
class CVxAudioFadingDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxAudioFadingDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMinInputCount() override;
    std::int32_t GetMaxInputCount() override;
    std::int32_t GetProgressParamId() override;
    void DeclareParams() override;
};
