#pragma once

#include "CVxAppFxInstance.h"
#include "SVxTrackCallback.h"

class CVxProjTrack;
class CVxProjVideoTrack;

// The engine's view of one track, owned by the track and living as long as it. Engine threads
// call it for every frame while the GUI thread may add, remove or move a video track's filters:
// the lanes, id maps, ranges and zValues are read under the track's filter mutex, and references
// are taken before it is let go. An audio track has no render items; a video track reports its
// display attributes, read under its display lock.
class CVxProjTrackCallback : public SVxTrackCallback {
public:
    explicit CVxProjTrackCallback(CVxProjTrack* track)
        : m_track(track)
    {
    }

    void collectRenderItems(std::vector<std::int64_t>* out) override;
    bool getItemInfo(std::int64_t itemId, SVxEffectQueryInfo* out) override;
    bool applyItemSettings(std::int64_t itemId, IVxEffectSettings* settings) override;
    CVxVariant getAttribute(const CVxString& key) override;

private:
    // Null for an audio track.
    CVxProjVideoTrack* videoTrack() const;

    CVxProjTrack* const m_track;
};
