#pragma once

#include "CVxProjTrack.h"

// A track of video clips (files with a picture, still images, child timelines) and video
// transitions.
class CVxProjVideoTrack : public CVxProjTrack {
public:
    CVxProjVideoTrack(CVxProjTimeline* timeline, IVxProjContextResources* resources);

protected:
    ~CVxProjVideoTrack() override = default;

    CVxRefPtr<CVxProjClip> makeClip(const SVxProjMediaInfo& media) override;
    CVxRefPtr<CVxProjClip> makeSecondHalf(const CVxProjClip& first) override;
    CVxRefPtr<CVxProjClip> makeTimelineClip() override;
    CVxRefPtr<CVxProjTransition> makeDefaultTransition(std::uint32_t sourceClipIndex) override;
    bool admitsMedia(const CVxString& path, const SVxProjMediaInfo& media) const override;
    std::int32_t themeRoleOf(const CVxProjClip& clip) const override;
};
