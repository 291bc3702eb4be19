#pragma once

#include "SVxTrackCallback.h"

class CVxProjTrack;

// The engine's view of one track, owned by the track and living as long as it. Track filters are
// not part of the model yet, so a track hands the engine no render items; a video track reports
// its display attributes, read under its display lock.
class CVxProjTrackCallback : public SVxTrackCallback {
public:
    explicit CVxProjTrackCallback(CVxProjTrack* track)
        : m_track(track)
    {
    }

    void collectRenderItems(std::vector<std::int64_t>*) override { }
    bool getItemInfo(std::int64_t, SVxEffectQueryInfo*) override { return false; }
    bool applyItemSettings(std::int64_t, IVxEffectSettings*) override { return false; }
    CVxVariant getAttribute(const CVxString& key) override;

private:
    CVxProjTrack* const m_track;
};
