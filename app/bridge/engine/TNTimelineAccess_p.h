#pragma once

#include "CVxRefCountedObjBase.h"
#include "SVxProjTimelineSettings.h"
#include "SVxRational.h"

class CTNTimeline;
class CVxProjTimeline;

// The timeline's SDK timeline with a count of the caller's own; null for a null timeline, one
// without an SDK timeline, or while no timeline wrappers are installed.
CVxRefPtr<CVxProjTimeline> vxsTimelineOf(const CTNTimeline* timeline);

// The settings of the bridge's own timelines: 1280 x 720 at a pixel aspect of 1:1, 48000 Hz stereo.
SVxProjVideoSettings standardVideoSettings(int mediaType);
SVxProjAudioSettings standardAudioSettings();
// Their creation flags.
constexpr std::int32_t kStandardTimelineFlags = 4;
// The rate of a draft's timeline, made new, rebuilt for another ratio or opened again: the
// editor's own grid of thirtieths, which its needle, steps and ruler keep to.
constexpr SVxRational kDraftFrameRate { 30, 1 };
