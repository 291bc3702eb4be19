#pragma once

#include "CVxProjTimelineFilter.h"

// A video effect over a span of the whole timeline: a built-in effect chosen by display name
// (kind 0) or a packaged one (kind 1, with its package id).
class CVxProjTimelineVideoFx : public CVxProjTimelineFilter {
public:
    CVxProjTimelineVideoFx(
        CVxProjTimeline* timeline, std::int32_t kind, CVxAppFxInstance* instance, IVxProjContextResources* resources)
        : CVxProjTimelineFilter(timeline, instance, resources, VxProjTimelineVideoFxType)
        , m_kind(kind)
    {
    }

    std::int32_t kind() const { return m_kind; }
    const CVxString& packageId() const { return m_packageId; }
    // For the packaged fx adder.
    void setPackageId(const CVxString& packageId) { m_packageId = packageId; }

protected:
    ~CVxProjTimelineVideoFx() override = default;

private:
    const std::int32_t m_kind;
    CVxString m_packageId;
};
