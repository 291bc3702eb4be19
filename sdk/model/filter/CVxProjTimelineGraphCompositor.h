#pragma once

#include "CVxProjTimelineFilter.h"

// A graph compositor over a span of the timeline. The engine reads its lane without the filter
// mutex, so every change stops the engine first.
class CVxProjTimelineGraphCompositor : public CVxProjTimelineFilter {
public:
    CVxProjTimelineGraphCompositor(CVxProjTimeline* timeline, CVxAppFxInstance* instance,
        IVxProjContextResources* resources, std::int32_t parameter)
        : CVxProjTimelineFilter(timeline, instance, resources, VxProjTimelineGraphCompositorType)
        , m_parameter(parameter)
    {
    }

    // Handed to the engine with the compositor.
    std::int32_t parameter() const { return m_parameter; }

    void onBeforeRangeChange() override { notifyTimelineChanged(ownerTimeline()); }

protected:
    ~CVxProjTimelineGraphCompositor() override = default;

private:
    const std::int32_t m_parameter;
};
