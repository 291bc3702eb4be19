#pragma once

#include "CVxProjTimelineFilter.h"
#include "TVxFilterAnimatedSticker.h"

// An animated sticker on the timeline over [in, out). Its animations follow its range and the
// timeline's video size; a sticker with sound has the engine rebuild its audio before it moves.
// GUI thread.
class CVxProjTimelineAnimatedSticker : public TVxFilterAnimatedSticker<CVxProjTimelineFilter> {
public:
    CVxProjTimelineAnimatedSticker(CVxProjTimeline* timeline, CVxAppFxInstance* instance,
        const SVxAnimatedStickerInfo& info, bool isPanoramic, IVxProjContextResources* resources);

    // The timeline's video size changed: the sticker's scale on it, then its animations.
    void onVideoResolutionChanged(const SVxProjVideoSettings& video);

    void onBeforeRangeChange() override;
    void onInPointChanged(std::int64_t) override { rebuildAnimationStoryboard(); }
    void onOutPointChanged(std::int64_t) override { rebuildAnimationStoryboard(); }

protected:
    ~CVxProjTimelineAnimatedSticker() override = default;

    std::int32_t getDurationMs() const override;
    CVxString getAssetPackageRootPath() const override;
    bool resolveAnimationPackage(const CVxString& id, int assetType, SVxStickerAnimationPackage& out) override;
};
