#pragma once

#include "CVxProjCaption.h"
#include "CVxProjClipFilter.h"

// A caption on a clip over a range from the clip's start (out point -1: to the clip's end). It
// follows the video size of the clip's timeline and the clip's changes. GUI thread.
class CVxProjClipCaption : public CVxProjClipFilter, public CVxProjCaption {
public:
    CVxProjClipCaption(CVxProjClip* clip, CVxAppFxInstance* instance, const CVxString& text, bool isModular,
        bool isPanoramic, IVxProjContextResources* resources);

    void onAspectRatioChanged(int aspectRatioCode) override;
    void onClipChanged() override;

protected:
    ~CVxProjClipCaption() override = default;

    void notifyChanged() override;
    CVxString getFontFamilyOfFile(const CVxString& path) override;
    std::int32_t getDurationMs() const override;
    bool resolveCaptionStyle(const CVxString& packageId, CVxString* description, CVxString* resourceFolder,
        std::int32_t* styleKind) override;
    CVxString getAssetPackageRootPath() const override;
    CVxString getDefaultDescription() override;
    bool resolveCaptionPackage(const CVxString& packageId, int assetType, SVxCaptionPackage& out) override;

private:
    // The timeline of the clip's track; null outside one.
    CVxProjTimeline* timeline() const;
    // Microseconds; may be 0 or less.
    std::int64_t rangeLength() const;
};
