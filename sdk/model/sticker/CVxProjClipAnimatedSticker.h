#pragma once

#include "CVxProjAnimatedSticker.h"
#include "CVxProjClipFilter.h"

// An animated sticker on a clip over a range from the clip's start (out point -1: to the clip's
// end). Its animations follow the clip's changes; its scale on the canvas is that of the clip's
// timeline when it is made. GUI thread.
class CVxProjClipAnimatedSticker : public CVxProjClipFilter, public CVxProjAnimatedSticker {
public:
    CVxProjClipAnimatedSticker(CVxProjClip* clip, CVxAppFxInstance* instance, const SVxAnimatedStickerInfo& info,
        bool isPanoramic, IVxProjContextResources* resources);

    void onClipChanged() override;

protected:
    ~CVxProjClipAnimatedSticker() override = default;

    std::int32_t getDurationMs() const override;
    CVxString getAssetPackageRootPath() const override;
    bool resolveAnimationPackage(const CVxString& id, int assetType, SVxStickerAnimationPackage& out) override;

private:
    // The timeline of the clip's track; null outside one.
    CVxProjTimeline* timeline() const;
    // Microseconds; may be 0 or less.
    std::int64_t rangeLength() const;
};
