#pragma once

#include "CVxProjTransition.h"

// An audio track's transition.
class CVxProjAudioTransition : public CVxProjTransition {
public:
    CVxProjAudioTransition(CVxProjTrack* track, std::int32_t sourceClipIndex, CVxAppFxInstance* instance,
        IVxProjContextResources* resources)
        : CVxProjTransition(track, sourceClipIndex, 1, instance, resources, VxProjAudioTransitionType)
    {
    }

protected:
    ~CVxProjAudioTransition() override = default;
};
