#pragma once

#include "CVxString.h"
#include "SVxTemplateClipDesc.h"

#include <cstdint>
#include <vector>

// A transition after the clip srcIndex of its track, joining it to the next clip.
struct SVxTemplateTransitionDesc {
    int srcIndex = 0;
    // "builtin" names a built-in transition, "package" an installed one by its id.
    CVxString defType = CVxString("builtin");
    CVxString defName;
    std::int64_t duration = 1000000;
    int matchMode = 0;
    CVxString replaceId;
    CVxString displayName;

    bool operator==(const SVxTemplateTransitionDesc& other) const;
};

struct SVxTemplateTrackDesc {
    float volume = 1.0f;
    std::vector<SVxTemplateClipDesc> clips;
    std::vector<SVxTemplateTransitionDesc> transitions;
    std::vector<SVxTemplateCaptionDesc> captions;
    std::vector<SVxTemplateCompoundCaptionDesc> compoundCaptions;
    std::vector<SVxTemplateStickerDesc> stickers;
    std::vector<SVxTemplateFxDesc> trackVideoFxs;

    bool operator==(const SVxTemplateTrackDesc& other) const;
};

struct SVxTemplateAudioTrackDesc {
    float volume = 1.0f;
    std::vector<SVxTemplateAudioClipDesc> clips;
    std::vector<SVxTemplateTransitionDesc> transitions;

    bool operator==(const SVxTemplateAudioTrackDesc& other) const;
};
