#pragma once

#include "CVxRefCountedObjBase.h"
#include "SVxProjTimelineSettings.h"
#include "SVxRational.h"

#include <QSharedPointer>
#include <QString>

#include <cstdint>

class CTNClip;
class CTNTimeline;
class CTNTrack;
class CVxProjTimeline;

// What the bridge asks of the application's timeline wrappers, which live in the model above it:
// wrap an SDK timeline, give back a wrapper's SDK timeline, add a track and a clip, and read and
// change the size the wrapper keeps. The model implements it and installs it before main.
class ITNTimelineWrappers {
public:
    virtual ~ITNTimelineWrappers() = default;

    // A new wrapper made with the settings the SDK timeline was created with, holding one count of it.
    virtual QSharedPointer<CTNTimeline> wrapTimeline(const SVxProjVideoSettings& video, const SVxRational& frameRate,
        const SVxProjAudioSettings& audio, std::int32_t flags, const CVxRefPtr<CVxProjTimeline>& timeline) const = 0;
    // The wrapper's SDK timeline with a count of its own; null when it holds none.
    virtual CVxRefPtr<CVxProjTimeline> vxsTimeline(const CTNTimeline& timeline) const = 0;
    // The wrapper lets its SDK timeline go.
    virtual void releaseVxsTimeline(CTNTimeline& timeline) const = 0;
    // The video settings the wrapper keeps.
    virtual SVxProjVideoSettings videoResolution(const CTNTimeline& timeline) const = 0;
    // Rounds the size up to a multiple of 4 by 2 and resizes the SDK timeline.
    virtual bool changeVideoSize(
        CTNTimeline& timeline, std::uint32_t width, std::uint32_t height, std::int32_t mode) const = 0;
    // The end of the content, the background track (video track 0) left out.
    virtual std::int64_t maxOutPointExceptBackgroundTrack(const CTNTimeline& timeline) const = 0;
    // Null when the SDK refuses.
    virtual CTNTrack* appendVideoTrack(CTNTimeline& timeline) const = 0;
    virtual CTNClip* appendClip(
        CTNTrack& track, const QString& path, std::int64_t trimIn, std::int64_t trimOut) const = 0;
};

// Installed once, before main, by the model; null until then.
void installTimelineWrappers(const ITNTimelineWrappers* wrappers);
const ITNTimelineWrappers* timelineWrappers();
