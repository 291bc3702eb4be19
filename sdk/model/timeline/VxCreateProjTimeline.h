#pragma once

#include "CVxProjTimeline.h"

// The timeline that the streaming context's createTimeline makes: the settings are checked in
// order (video size against the context's limits, frame rate, audio), each refusal logged; then the
// timeline is made for the context. The context keeps its own record of the new timeline.
CVxRefPtr<CVxProjTimeline> VxCreateProjTimeline(IVxProjTimelineHost* context, const SVxProjVideoSettings& video,
    const SVxRational& frameRate, const SVxProjAudioSettings& audio, std::int32_t flags);
