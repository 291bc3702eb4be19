#pragma once

#include "CVxProjCompoundCaption.h"
#include "CVxProjTimelineFilter.h"

// A compound caption on the timeline over [in, out). Its items follow its range and the timeline's
// shape (reloaded from the package's files for the new aspect ratio). Detached, it has no items, so
// the mixin's getters give their neutral values and its setters change nothing. GUI thread.
class CVxProjTimelineCompoundCaption : public CVxProjTimelineFilter, public CVxProjCompoundCaption {
public:
    CVxProjTimelineCompoundCaption(CVxProjTimeline* timeline, CVxAppFxInstance* instance, const CVxString& packageId,
        const CVxString& packageFolder, const CVxString& frameBounding,
        const std::vector<SVxCompoundCaptionItemDesc>& items,
        const std::vector<SVxFrameBoundingAlternative>& frameBoundings, IVxProjContextResources* resources);

    void detach(IVxProjTimelineHost* context) override;
    void onAspectRatioChanged(int aspectRatioCode) override;
    void onInPointChanged(std::int64_t inPoint) override { setDuration(getOutPoint() - inPoint); }
    void onOutPointChanged(std::int64_t outPoint) override { setDuration(outPoint - getInPoint()); }

protected:
    ~CVxProjTimelineCompoundCaption() override = default;

    CVxRefPtr<CVxAppFxInstance> createItemEffect() override;
    CVxProjTimeline* compoundTimeline() const override { return ownerTimeline(); }
};
