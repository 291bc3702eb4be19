#pragma once

#include "CVxProjClipFilter.h"
#include "CVxProjCompoundCaption.h"

// A compound caption on a clip over a range from the clip's start (out point -1: to the clip's
// end). Its items follow the clip's changes and its timeline's shape. GUI thread.
class CVxProjClipCompoundCaption : public CVxProjClipFilter, public CVxProjCompoundCaption {
public:
    CVxProjClipCompoundCaption(CVxProjClip* clip, CVxAppFxInstance* instance, const CVxString& packageId,
        const CVxString& packageFolder, const CVxString& frameBounding,
        const std::vector<SVxCompoundCaptionItemDesc>& items,
        const std::vector<SVxFrameBoundingAlternative>& frameBoundings, IVxProjContextResources* resources);

    void detach(IVxProjTimelineHost* context) override;
    void onAspectRatioChanged(int aspectRatioCode) override;
    void onClipChanged() override;

protected:
    ~CVxProjClipCompoundCaption() override = default;

    CVxRefPtr<CVxAppFxInstance> createItemEffect() override;
    CVxProjTimeline* compoundTimeline() const override;
};
