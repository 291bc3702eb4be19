#pragma once

#include "CVxBaseClipCallback.h"
#include "CVxString.h"

class CVxProjTimeline;
class IVxProjContextResources;

// One file of a theme's music as the engine plays it: the file's facts through the context
// resources, at full gain under the timeline's fades.
class CVxThemeMusicClipCallback : public CVxBaseClipCallback {
public:
    CVxThemeMusicClipCallback(CVxProjTimeline* timeline, IVxProjContextResources* resources, const CVxString& path)
        : m_timeline(timeline)
        , m_resources(resources)
        , m_path(path)
    {
    }

    const CVxString& path() const { return m_path; }

    bool getAVFileInfo(SVxAVFileInfo* out) override;
    void getVolumeAtTime(float* left, float* right, std::int64_t time) override;

private:
    CVxProjTimeline* const m_timeline;
    IVxProjContextResources* const m_resources;
    const CVxString m_path;
};
