#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "audio_volume".
class CVxAudioVolumeDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxAudioVolumeDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
