/*
 * Adds, walks and removes the animated stickers and compound captions of a timeline. An item is
 * built first and then, under m_filterMutex, put into its lane and entered by item id in the
 * matching id map. Removal takes it out of both under the same lock, so lane and map stay in step.
 * On a detached timeline the queries and removals return null or leave the output vector as it
 * was.
 */
#include "CVxProjTimeline.h"

#include "CVxCompoundCaptionAssetPackage.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCallback.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "VxAppendFiltersAt_p.h"
#include "VxCreateAnimatedSticker_p.h"
#include "VxCreateCompoundCaption_p.h"
#include "VxResolveCaptionStyle.h"

bool CVxProjTimeline::addAnimatedSticker(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
    bool isPanoramic, bool isCustom, const CVxString& customImagePath, CVxRefPtr<CVxProjTimelineAnimatedSticker>* out)
{
    // Cleared before the checks, so a refused call can't leave an earlier sticker in the caller's
    // reference.
    if (out)
        out->reset();
    if (!admitsFilterRange(inPoint, duration, "Animated sticker go beyond timeline duration!") || packageId.isEmpty())
        return false;
    return VxAddPackagedAnimatedSticker(
        this, *this, inPoint, duration, packageId, isPanoramic, isCustom, customImagePath, out);
}

// Takes a length but hands the maker an end point: inPoint 2000000 with duration 3000000 gives the
// range 2000000 to 5000000. The sticker is complete before the lock is taken, so the mutex covers
// just the lane and the map.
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
    // A sticker the lane refuses was already made for this timeline, so it is detached before the
    // local reference goes; it has not reached the id map yet.
    if (!m_stickerLane.insert(sticker.get())) {
        sticker->detach(streamingContext());
        return false;
    }
    // The map holds a plain pointer and doesn't keep the sticker alive, so whatever takes a
    // sticker out of the lane must erase its id too.
    m_stickerIds[sticker->effectInstance()->itemId()] = sticker.get();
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
    // An unknown package and a failed creation both end as a null caption and share one exit
    // below. Past that exit package is certain to be non-null, which the later dereference relies
    // on.
    CVxCompoundCaptionAssetPackage* package = VxFindCompoundCaptionPackage(contextResources(), packageId);
    CVxRefPtr<CVxProjTimelineCompoundCaption> caption = package
        ? VxCreateCompoundCaption<CVxProjTimelineCompoundCaption>(this, this, *package, inPoint, duration)
        : nullptr;
    if (!caption)
        return false;
    {
        // The inner block ends the lock before the package's expression variables are set, as that
        // step touches the caption's effect and neither the lane nor the map.
        std::lock_guard<std::mutex> hold(m_filterMutex);
        if (!m_compoundCaptionLane.insert(caption.get())) {
            caption->detach(streamingContext());
            return false;
        }
        // A compound caption consists of several items with effects of their own, so it is entered
        // through a helper and not under a single id as a sticker is.
        VxAddCompoundCaptionIds(m_compoundCaptionIds, caption.get());
    }
    VxSetPackageExpressionVariables(*package, *caption->effectInstance());
    if (out)
        *out = caption;
    return true;
}

CVxProjTimelineAnimatedSticker* CVxProjTimeline::getFirstAnimatedSticker() const
{
    // The downcast holds because this lane is filled with animated stickers alone; another filter
    // type in it would break the walk.
    return isDetached() ? nullptr : static_cast<CVxProjTimelineAnimatedSticker*>(m_stickerLane.first());
}

CVxProjTimelineAnimatedSticker* CVxProjTimeline::getNextAnimatedSticker(
    const CVxProjTimelineAnimatedSticker* sticker) const
{
    return isDetached() ? nullptr : static_cast<CVxProjTimelineAnimatedSticker*>(m_stickerLane.next(sticker));
}

void CVxProjTimeline::getAnimatedStickersByPosition(
    std::int64_t time, std::vector<CVxProjTimelineAnimatedSticker*>* out) const
{
    if (!isDetached())
        VxAppendFiltersAt(m_stickerLane, time, out);
}

CVxProjTimelineAnimatedSticker* CVxProjTimeline::removeAnimatedSticker(CVxProjTimelineAnimatedSticker* sticker)
{
    // The lane test refuses a sticker that belongs to another timeline or was already taken out,
    // before any id is forgotten.
    if (!sticker || isDetached() || !sticker->effectInstance() || sticker->lane() != &m_stickerLane)
        return nullptr;
    // Read first, because the id is needed for both the engine's cache and the map, and the
    // sticker leaves the lane at the end.
    const std::int64_t itemId = sticker->effectInstance()->itemId();
    m_callback->forgetCachedItem(itemId);
    // The engine's audio holds the sticker's sound.
    if (!sticker->stickerInfo().audioSourcePath.isEmpty())
        notifyTimelineChanged(this);
    // Taken after the callback and the change notice, so neither runs with the filter mutex held
    // by this method.
    std::lock_guard<std::mutex> hold(m_filterMutex);
    m_stickerIds.erase(itemId);
    return static_cast<CVxProjTimelineAnimatedSticker*>(m_stickerLane.remove(sticker));
}

CVxProjTimelineCompoundCaption* CVxProjTimeline::getFirstCompoundCaption() const
{
    return isDetached() ? nullptr : static_cast<CVxProjTimelineCompoundCaption*>(m_compoundCaptionLane.first());
}

CVxProjTimelineCompoundCaption* CVxProjTimeline::getNextCompoundCaption(
    const CVxProjTimelineCompoundCaption* caption) const
{
    return isDetached() ? nullptr
                        : static_cast<CVxProjTimelineCompoundCaption*>(m_compoundCaptionLane.next(caption));
}

void CVxProjTimeline::getCompoundCaptionsByPosition(
    std::int64_t time, std::vector<CVxProjTimelineCompoundCaption*>* out) const
{
    if (!isDetached())
        VxAppendFiltersAt(m_compoundCaptionLane, time, out);
}

CVxProjTimelineCompoundCaption* CVxProjTimeline::removeCompoundCaption(CVxProjTimelineCompoundCaption* caption)
{
    if (!caption || isDetached() || !caption->effectInstance() || caption->lane() != &m_compoundCaptionLane)
        return nullptr;
    // Held across both steps: forgetCompoundCaption edits the id map and the lane removal follows,
    // so no other holder of the mutex sees one without the other.
    std::lock_guard<std::mutex> hold(m_filterMutex);
    forgetCompoundCaption(*caption);
    return static_cast<CVxProjTimelineCompoundCaption*>(m_compoundCaptionLane.remove(caption));
}

// Expects m_filterMutex to be held by the caller, as removeCompoundCaption and the span edits do.
// It must not lock it itself, since a std::mutex can't be taken twice by one thread.
void CVxProjTimeline::forgetCompoundCaption(const CVxProjTimelineCompoundCaption& caption)
{
    for (const SVxCompoundCaptionItem& item : caption.items()) {
        // An item may have no effect, and then has no item id to forget.
        if (item.effect)
            m_callback->forgetCachedItem(item.effect->itemId());
    }
    VxEraseCompoundCaptionIds(m_compoundCaptionIds, caption);
}
