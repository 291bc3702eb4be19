#pragma once

#include "CVxProjCompoundCaption.h"
#include "CVxProjTrackFilter.h"

// A compound caption on a video track over [in, out) of the timeline. Its items follow the
// timeline's shape (reloaded from the package's files for the new aspect ratio). Detached, it has
// no items. GUI thread.
class CVxProjTrackCompoundCaption : public CVxProjTrackFilter, public CVxProjCompoundCaption {
public:
    // The track must be in a timeline.
    CVxProjTrackCompoundCaption(CVxProjVideoTrack* track, CVxAppFxInstance* instance, const CVxString& packageId,
        const CVxString& packageFolder, const CVxString& frameBounding,
        const std::vector<SVxCompoundCaptionItemDesc>& items,
        const std::vector<SVxFrameBoundingAlternative>& frameBoundings, IVxProjContextResources* resources);

    void detach(IVxProjTimelineHost* context) override;
    void onAspectRatioChanged(int aspectRatioCode) override;

protected:
    ~CVxProjTrackCompoundCaption() override = default;

    CVxRefPtr<CVxAppFxInstance> createItemEffect() override;
    CVxProjTimeline* compoundTimeline() const override;
};
