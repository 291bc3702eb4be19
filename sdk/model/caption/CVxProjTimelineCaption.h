#pragma once

#include "CVxProjCaption.h"
#include "CVxProjTimelineFilter.h"

// A caption on the timeline over [in, out). It follows its owner's video size (re-applying its
// style) and its range (the description's duration). GUI thread.
class CVxProjTimelineCaption : public CVxProjTimelineFilter, public CVxProjCaption {
public:
    CVxProjTimelineCaption(CVxProjTimeline* timeline, CVxAppFxInstance* instance, const CVxString& text,
        bool isModular, bool isPanoramic, IVxProjContextResources* resources);

    void onAspectRatioChanged(int aspectRatioCode) override;
    void onInPointChanged(std::int64_t) override { onDurationChanged(); }
    void onOutPointChanged(std::int64_t) override { onDurationChanged(); }

protected:
    ~CVxProjTimelineCaption() override = default;

    void notifyChanged() override;
    CVxString getFontFamilyOfFile(const CVxString& path) override;
    std::int32_t getDurationMs() const override;
    bool resolveCaptionStyle(const CVxString& packageId, CVxString* description, CVxString* resourceFolder,
        std::int32_t* styleKind) override;
    CVxString getAssetPackageRootPath() const override;
    CVxString getDefaultDescription() override;
    bool resolveCaptionPackage(const CVxString& packageId, int assetType, SVxCaptionPackage& out) override;
};
