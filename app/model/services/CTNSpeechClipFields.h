#pragma once

#include "CTNVoiceParam.h"

// Speech recognition's way to a clip's fields, installed before main (startup/TNModelStartup.cpp).
class CTNSpeechClipFields : public ITNSpeechClipFields {
public:
    void fill(const CTNClip& clip, CTNVoiceParam& param) const override;
};
