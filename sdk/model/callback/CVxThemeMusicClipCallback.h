#pragma once

#include "CVxBaseClipCallback.h"

class CVxProjTimeline;

// One file of a theme's music as the engine plays it: at full gain under the timeline's fades.
class CVxThemeMusicClipCallback : public CVxBaseClipCallback {
public:
    CVxThemeMusicClipCallback(CVxProjTimeline* timeline, IVxProjContextResources* resources, const CVxString& path)
        : CVxBaseClipCallback(resources, path)
        , m_timeline(timeline)
    {
    }

    void getVolumeAtTime(float* left, float* right, std::int64_t time) override;

private:
    CVxProjTimeline* const m_timeline;
};
