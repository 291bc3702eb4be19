#pragma once

#include "CVxProjTrackFilter.h"
#include "CVxString.h"

#include <map>

// A video effect over a span of a video track: a built-in effect chosen by display name (kind 0)
// or a packaged one (kind 1), which keeps its package's description file per aspect-ratio index so
// that the engine's settings can switch it to the shape they render.
class CVxProjTrackVideoFx : public CVxProjTrackFilter {
public:
    CVxProjTrackVideoFx(CVxProjVideoTrack* track, std::int32_t kind, CVxAppFxInstance* instance,
        IVxProjContextResources* resources)
        : CVxProjTrackFilter(track, instance, resources, VxProjTrackVideoFxType)
        , m_kind(kind)
    {
    }

    std::int32_t kind() const { return m_kind; }
    const CVxString& packageId() const { return m_packageId; }
    // For the adder: index i holds the file for aspect ratio code 2^i.
    void setPackage(const CVxString& packageId, std::map<std::int32_t, CVxString> descriptionFiles);

    // GUI thread: a packaged storyboard takes its package's file for the new shape.
    void onAspectRatioChanged(int aspectRatioCode) override;
    // Engine thread, under the track's filter mutex, before the settings are filled.
    void applyAspectRatioIndex(std::int32_t index);

protected:
    ~CVxProjTrackVideoFx() override = default;

private:
    // A packaged fx of one of the names with a description file set.
    bool usesPackagedDescription(bool alsoStoryboard3D) const;

    const std::int32_t m_kind;
    CVxString m_packageId;
    std::map<std::int32_t, CVxString> m_descriptionFiles;
    std::int32_t m_lastAspectRatioIndex = -1;
};
