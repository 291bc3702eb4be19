#pragma once

#include "CVxProjTrackFilter.h"
#include "TVxFilterAnimatedSticker.h"

// An animated sticker on a video track over [in, out) of the timeline. Its animations follow the
// timeline's video size; a sticker with sound has the engine rebuild its audio before it moves.
// GUI thread.
class CVxProjTrackAnimatedSticker : public TVxFilterAnimatedSticker<CVxProjTrackFilter> {
public:
    // The track must be in a timeline.
    CVxProjTrackAnimatedSticker(CVxProjVideoTrack* track, CVxAppFxInstance* instance,
        const SVxAnimatedStickerInfo& info, bool isPanoramic, IVxProjContextResources* resources);

    // The timeline's video size changed: the sticker's scale on it, then its animations.
    void onVideoResolutionChanged(const SVxProjVideoSettings& video);

    void onBeforeRangeChange() override;

protected:
    ~CVxProjTrackAnimatedSticker() override = default;

    std::int32_t getDurationMs() const override;
    CVxString getAssetPackageRootPath() const override;
    bool resolveAnimationPackage(const CVxString& id, int assetType, SVxStickerAnimationPackage& out) override;

private:
    // The timeline of the owner track; null outside one.
    CVxProjTimeline* timeline() const;
};
