#include "CVxProjTimeline.h"

#include "CVxAnimatedStickerAssetPackage.h"
#include "CVxCompoundCaptionAssetPackage.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "VxCreateAnimatedSticker_p.h"
#include "VxCreateCompoundCaption_p.h"
#include "VxResolveCaptionStyle.h"

bool CVxProjTimeline::addAnimatedSticker(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
    bool isPanoramic, bool isCustom, const CVxString& customImagePath, CVxRefPtr<CVxProjTimelineAnimatedSticker>* out)
{
    if (out)
        out->reset();
    if (!admitsFilterRange(inPoint, duration, "Animated sticker go beyond timeline duration!") || packageId.isEmpty())
        return false;
    CVxAnimatedStickerAssetPackage* package = VxFindAnimatedStickerPackage(contextResources(), packageId);
    if (!package)
        return false;
    CVxRefPtr<CVxProjTimelineAnimatedSticker> sticker;
    if (!createAnimatedSticker(inPoint, duration, packageId, package->stickerDescription(m_aspectRatioCode),
            package->folder(), isPanoramic, isCustom, customImagePath, &sticker))
        return false;
    VxSetPackageExpressionVariables(*package, *sticker->effectInstance());
    if (out)
        *out = sticker;
    return true;
}

bool CVxProjTimeline::createAnimatedSticker(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
    const CVxString& description, const CVxString& resourceFolder, bool isPanoramic, bool isCustom,
    const CVxString& customImagePath, CVxRefPtr<CVxProjTimelineAnimatedSticker>* out)
{
    if (out)
        out->reset();
    CVxRefPtr<CVxProjTimelineAnimatedSticker> sticker = VxCreateAnimatedSticker<CVxProjTimelineAnimatedSticker>(this,
        this, inPoint, inPoint + duration, packageId, description, resourceFolder, isPanoramic, isCustom,
        customImagePath);
    if (!sticker)
        return false;
    std::lock_guard<std::mutex> hold(m_filterMutex);
    if (!m_stickerLane.insert(sticker.get())) {
        sticker->detach(streamingContext());
        return false;
    }
    if (out)
        *out = sticker;
    return true;
}

bool CVxProjTimeline::addCompoundCaption(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
    CVxRefPtr<CVxProjTimelineCompoundCaption>* out)
{
    if (out)
        out->reset();
    if (packageId.isEmpty()
        || !admitsFilterRange(inPoint, duration, "Timeline compound caption go beyond timeline duration!"))
        return false;
    CVxCompoundCaptionAssetPackage* package = VxFindCompoundCaptionPackage(contextResources(), packageId);
    CVxRefPtr<CVxProjTimelineCompoundCaption> caption = package
        ? VxCreateCompoundCaption<CVxProjTimelineCompoundCaption>(this, this, *package, inPoint, duration)
        : nullptr;
    if (!caption)
        return false;
    {
        std::lock_guard<std::mutex> hold(m_filterMutex);
        if (!m_compoundCaptionLane.insert(caption.get())) {
            caption->detach(streamingContext());
            return false;
        }
    }
    VxSetPackageExpressionVariables(*package, *caption->effectInstance());
    if (out)
        *out = caption;
    return true;
}
