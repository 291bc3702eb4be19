#pragma once

#include "CVxProjCaption.h"
#include "CVxProjTrackFilter.h"

// A caption on a video track over [in, out) of the timeline. It follows the video size of the
// track's timeline (re-applying its style). GUI thread.
class CVxProjTrackCaption : public CVxProjTrackFilter, public CVxProjCaption {
public:
    // The track must be in a timeline.
    CVxProjTrackCaption(CVxProjVideoTrack* track, CVxAppFxInstance* instance, const CVxString& text, bool isModular,
        bool isPanoramic, IVxProjContextResources* resources);

    void onAspectRatioChanged(int aspectRatioCode) override;

protected:
    ~CVxProjTrackCaption() override = default;

    void notifyChanged() override;
    CVxString getFontFamilyOfFile(const CVxString& path) override;
    std::int32_t getDurationMs() const override;
    bool resolveCaptionStyle(const CVxString& packageId, CVxString* description, CVxString* resourceFolder,
        std::int32_t* styleKind) override;
    CVxString getAssetPackageRootPath() const override;
    CVxString getDefaultDescription() override;
    bool resolveCaptionPackage(const CVxString& packageId, int assetType, SVxCaptionPackage& out) override;

private:
    // The timeline of the owner track; null outside one.
    CVxProjTimeline* timeline() const;
};
