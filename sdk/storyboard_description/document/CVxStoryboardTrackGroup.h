#pragma once

#include "CVxStoryboardTrack.h"
#include "SVxStoryboardTrackEntry.h"

#include <cstdint>
#include <memory>
#include <vector>

class CVxStoryboardGroupItem;

// One "trackGroup" element: its children and the effects that apply to them all. Built once by
// the document reader and only read afterwards; owned by its parent's entry list, and owning its
// children and effects.
class CVxStoryboardTrackGroup {
public:
    explicit CVxStoryboardTrackGroup(CVxStoryboardDescription* description);
    ~CVxStoryboardTrackGroup();
    CVxStoryboardTrackGroup(const CVxStoryboardTrackGroup&) = delete;
    CVxStoryboardTrackGroup& operator=(const CVxStoryboardTrackGroup&) = delete;

    // The item of the group at the effect time with the items of its entries (evaluation/).
    std::unique_ptr<CVxStoryboardGroupItem> Evaluate(
        double time, double stretchFactor, CVxExpressionVarCtx* vars, const SVxStoryboardCaptionTiming* timing);

    CVxStoryboardDescription* description;
    std::int32_t duration = 0; // the owner duration of the group's effects, milliseconds
    bool stretch = false;
    bool disableAntiAliasing = false;
    std::vector<SVxStoryboardTrackEntry> entries;
    std::unique_ptr<CVxStoryboardParamSet> alphaPattern;
    std::unique_ptr<CVxStoryboardParamSet> timeRemap;
    VxStoryboardEffectList transforms;
    VxStoryboardEffectList filters;
};
