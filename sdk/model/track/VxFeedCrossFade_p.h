#pragma once

#include "CVxAudioTransitionCallbackForVideoTrack.h"

#include <cstdint>
#include <memory>
#include <vector>

class CVxEngineTimelineBuilder;
class CVxProjClip;
class CVxProjObject;

// Crossfades the sound of two touching clips on an audio track of the builder through a new
// instance of the default audio transition that owner makes, up to half each side of the cut and
// never before *lastEnd, which then moves to the window's end. The instance's callback goes to
// fades, which the engine reads while it runs. Nothing when the instance cannot be made.
void VxFeedCrossFade(CVxEngineTimelineBuilder* builder, std::uint32_t audioTrack, const CVxProjObject& owner,
    const CVxProjClip& source, const CVxProjClip& target, std::int64_t half, std::int64_t* lastEnd,
    std::vector<std::unique_ptr<CVxAudioTransitionCallbackForVideoTrack>>* fades);
