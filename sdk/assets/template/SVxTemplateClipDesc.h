#pragma once

#include "CVxString.h"
#include "SVxTemplateCaptionDesc.h"
#include "SVxTemplateFxDesc.h"

#include <cstdint>
#include <vector>

// One audio effect of a clip, added by name when a timeline is built.
struct SVxTemplateAudioFxDesc {
    CVxString defType = CVxString("builtin");
    CVxString defName;
    CVxString replaceId;
    CVxString displayName;

    bool operator==(const SVxTemplateAudioFxDesc& other) const;
};

// One video clip of a template track. Times are microseconds: trims in file time, in and out
// points on the timeline.
struct SVxTemplateClipDesc {
    enum EThemeRole { ThemeRoleNone = 0, ThemeRoleTitle = 1, ThemeRoleTail = 2 };

    // A footage id, or for a timeline clip the folder of the nested template.
    CVxString source;
    bool isTimelineClip = false;
    // The nested template file's ratio flag; -1 reads the file without a suffix.
    int timelineClipAR = -1;
    int themeRole = ThemeRoleNone;
    std::int64_t trimIn = 0;
    // 0 stands for the end of the media.
    std::int64_t trimOut = 0;
    std::int64_t inPoint = 0;
    std::int64_t outPoint = 0;
    bool needReverse = false;
    bool canReplace = true;
    float volume = 1.0f;
    // 0 both channels, 1 left only, 2 right only.
    int volumeType = 0;
    float speed = 1.0f;
    CVxString curvesSpeedString;
    CVxString curveSpeedType;
    bool keepAudioPitch = true;
    std::int64_t audioFadeInDuration = 0;
    std::int64_t audioFadeOutDuration = 0;
    // Quarter turns.
    int extraRotation = 0;
    // -1: no freeze frame.
    std::int64_t freezeFrame = -1;
    bool reverse = false;
    std::vector<SVxTemplateAudioFxDesc> audioFxs;
    int rawImgWidth = -1;
    int rawImgHeight = -1;
    // Left, top, right, bottom.
    float startROI[4] = {};
    float endROI[4] = {};
    bool motionAnimationEnabled = true;
    // 0 zoom in, 1 zoom out, 2 region of interest.
    int motionMode = 2;
    int blendingMode = 0;
    bool rawVideoFx = false;
    int refImgWidth = 0;
    int refImgHeight = 0;
    int refImgFillMode = 0;
    float refImgBgBlurRadius = 64.0f;
    float refImgBgColor[4] = {};
    CVxString clipGroup;
    std::int64_t bestSeekTime = -1;
    // 0 last, 1 first, 2 repeat, 3 none.
    int wrapMode = 0;
    CVxString displayName;
    std::vector<SVxTemplateCaptionDesc> captions;
    std::vector<SVxTemplateCompoundCaptionDesc> compoundCaptions;
    std::vector<SVxTemplateStickerDesc> stickers;
    // Its effects and raw effects in document order, told apart by isRaw.
    std::vector<SVxTemplateFxDesc> videoFxs;
    SVxTemplatePositionerDesc positioner;
    VxTemplateFxParams volumeFxParams;

    bool operator==(const SVxTemplateClipDesc& other) const;
};

// One audio clip of a template track, bound to a footage like a video clip.
struct SVxTemplateAudioClipDesc {
    CVxString source;
    std::int64_t trimIn = 0;
    std::int64_t trimOut = 0;
    std::int64_t inPoint = 0;
    std::int64_t outPoint = 0;
    bool canReplace = true;
    float volume = 1.0f;
    int volumeType = 0;
    float speed = 1.0f;
    CVxString curvesSpeedString;
    bool keepAudioPitch = true;
    std::int64_t fadeInDuration = 0;
    std::int64_t fadeOutDuration = 0;
    std::vector<SVxTemplateAudioFxDesc> audioFxs;
    CVxString clipGroup;
    CVxString displayName;
    VxTemplateFxParams volumeFxParams;

    bool operator==(const SVxTemplateAudioClipDesc& other) const;
};
