#pragma once

#include "CVxString.h"

#include <cstdint>
#include <vector>

// One clip that uses a footage. Track indexes count video and audio tracks apart, each from 0;
// clip indexes count within the track. Times are microseconds.
struct SVxTemplateClipInfo {
    int trackIndex = 0;
    int clipIndex = 0;
    std::int64_t inPoint = 0;
    std::int64_t outPoint = 0;
    std::int64_t trimIn = 0;
    std::int64_t trimOut = 0;
    bool needReverse = false;
    bool canReplace = false;

    bool operator==(const SVxTemplateClipInfo& other) const;
};

// The kinds of media a footage slot takes, as "type" names them.
enum EVxTemplateFootageType : int {
    VxTemplateFootageVideoImage = 0,
    VxTemplateFootageVideo = 1,
    VxTemplateFootageImage = 2,
    VxTemplateFootageAudio = 3,
    VxTemplateFootageFreezeFrame = 4,
};

// One media slot of a template, which the user may replace when canReplace holds.
struct SVxTemplateFootageDesc {
    CVxString id;
    bool canReplace = true;
    // As the file names it; getFootages completes it to a full path.
    CVxString path;
    int type = VxTemplateFootageVideoImage;
    CVxString name;
    CVxString realFileName;
    std::vector<CVxString> tags;
    std::vector<SVxTemplateClipInfo> clipUses;
    // The footages of a nested template, for the slot of a clip that is itself a template.
    std::vector<SVxTemplateFootageDesc> subFootages;

    bool operator==(const SVxTemplateFootageDesc& other) const;
};
