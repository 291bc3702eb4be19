/*
 * Adds, creates and removes a clip's animated stickers and compound captions, and feeds the
 * stickers' sounds to an engine timeline builder. An object created here is built first, then put
 * into its lane and recorded by id under the video mutex, so that lane and id map change together.
 * Removal takes the same mutex, drops the id and then the lane entry. Outputs are reset on entry,
 * so a failed call leaves no earlier object in them.
 */
#include "CVxProjVideoClip.h"

#include "CVxCompoundCaptionAssetPackage.h"
#include "CVxMessageLogger.h"
#include "CVxProjClipAnimatedSticker.h"
#include "CVxProjClipCompoundCaption.h"
#include "CVxProjTimeline.h"
#include "CVxStickerSoundCallback.h"
#include "VxFeedStickerSound.h"
#include "VxCreateAnimatedSticker_p.h"
#include "VxCreateCompoundCaption_p.h"
#include "VxResolveCaptionStyle.h"

#include <mutex>

bool CVxProjVideoClip::addAnimatedSticker(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
    bool isPanoramic, bool isCustom, const CVxString& customImagePath, CVxRefPtr<CVxProjClipAnimatedSticker>* out)
{
    if (out)
        out->reset();
    // A duration of -1 is the one value below 1 that passes: it stands for an open end. The
    // package id is required here, while createAnimatedSticker accepts an empty one.
    if (isDetached() || !getTimeline() || inPoint < 0 || (duration <= 0 && duration != -1) || packageId.isEmpty())
        return false;
    return VxAddPackagedAnimatedSticker(
        this, *getTimeline(), inPoint, duration, packageId, isPanoramic, isCustom, customImagePath, out);
}

bool CVxProjVideoClip::createAnimatedSticker(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
    const CVxString& description, const CVxString& resourceFolder, bool isPanoramic, bool isCustom,
    const CVxString& customImagePath, CVxRefPtr<CVxProjClipAnimatedSticker>* out)
{
    if (out)
        out->reset();
    if (isDetached() || !getTimeline() || inPoint < 0 || (duration <= 0 && duration != -1))
        return false;
    // An open end stays -1 rather than being added to the in point: in point 2000 with duration
    // 3000 gives out point 5000, with duration -1 it gives -1.
    CVxRefPtr<CVxProjClipAnimatedSticker> sticker = VxCreateAnimatedSticker<CVxProjClipAnimatedSticker>(this,
        getTimeline(), inPoint, duration == -1 ? -1 : inPoint + duration, packageId, description, resourceFolder,
        isPanoramic, isCustom, customImagePath);
    if (!sticker)
        return false;
    std::lock_guard<std::mutex> hold(videoMutex());
    if (!m_stickers.insert(sticker.get())) {
        // The lane refused the sticker, so it is detached again before the local reference goes.
        sticker->detach(getTimeline()->streamingContext());
        return false;
    }
    // Keyed by the effect instance's item id, the same key removeAnimatedSticker erases by.
    m_stickerIds[sticker->effectInstance()->itemId()] = sticker.get();
    if (out)
        *out = sticker;
    return true;
}

bool CVxProjVideoClip::addCompoundCaption(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
    CVxRefPtr<CVxProjClipCompoundCaption>* out)
{
    if (out)
        out->reset();
    CVxProjTimeline* timeline = getTimeline();
    if (isDetached() || !timeline || inPoint < 0 || duration <= 0 || packageId.isEmpty())
        return false;
    if (inPoint >= timeline->getDuration()) {
        CVxMessageLogger().error() << "Timeline compound caption go beyond timeline duration!";
        return false;
    }
    // An unknown package leaves the caption null, so a missing package and a failed creation share
    // the exit below.
    CVxCompoundCaptionAssetPackage* package = VxFindCompoundCaptionPackage(contextResources(), packageId);
    CVxRefPtr<CVxProjClipCompoundCaption> caption = package
        ? VxCreateCompoundCaption<CVxProjClipCompoundCaption>(this, timeline, *package, inPoint, duration)
        : nullptr;
    if (!caption)
        return false;
    {
        // The lock covers the lane and the ids only; the block ends before the expression
        // variables are set.
        std::lock_guard<std::mutex> hold(videoMutex());
        if (!m_compoundCaptions.insert(caption.get())) {
            caption->detach(timeline->streamingContext());
            return false;
        }
        VxAddCompoundCaptionIds(m_compoundCaptionIds, caption.get());
    }
    // The package cannot be null here, because a null one gave a null caption and returned above.
    VxSetPackageExpressionVariables(*package, *caption->effectInstance());
    if (out)
        *out = caption;
    return true;
}

CVxProjClipFilter* CVxProjVideoClip::removeAnimatedSticker(CVxProjClipAnimatedSticker* sticker)
{
    // The lane test turns away a sticker that belongs to another clip or was already removed.
    if (!sticker || isDetached() || !getTimeline() || !sticker->effectInstance() || sticker->lane() != &m_stickers)
        return nullptr;
    // The engine's audio holds the sticker's sound.
    if (!sticker->stickerInfo().audioSourcePath.isEmpty())
        notifyTimelineChanged(getTimeline());
    // Taken after the notification, which therefore runs without the video mutex.
    std::lock_guard<std::mutex> hold(videoMutex());
    // The id has to be read before the lane's remove, which detaches the sticker and may drop the
    // last reference to it.
    m_stickerIds.erase(sticker->effectInstance()->itemId());
    // Gives the sticker that followed the removed one, so a caller can go on walking the lane.
    return m_stickers.remove(sticker);
}

CVxProjClipFilter* CVxProjVideoClip::removeCompoundCaption(CVxProjClipCompoundCaption* caption)
{
    if (!caption || isDetached() || !getTimeline() || !caption->effectInstance()
        || caption->lane() != &m_compoundCaptions)
        return nullptr;
    std::lock_guard<std::mutex> hold(videoMutex());
    // Ids go first for the same reason as with stickers: the caption may not outlive its removal
    // from the lane.
    VxEraseCompoundCaptionIds(m_compoundCaptionIds, *caption);
    return m_compoundCaptions.remove(caption);
}

void CVxProjVideoClip::addStickerSounds(CVxEngineTimelineBuilder* builder)
{
    // The list is built anew on each run, so entries of stickers removed since the last run do not
    // stay in it.
    m_stickerSounds.clear();
    std::vector<std::uint32_t> tracks;
    const std::int64_t clipIn = getInPoint();
    for (CVxProjClipFilter* filter = m_stickers.getFirst(); filter; filter = filter->next()) {
        auto* sticker = static_cast<CVxProjClipAnimatedSticker*>(filter);
        if (!sticker->ownerClip())
            continue;
        // Sticker points count from the clip's start, so an open end becomes the clip's length. In
        // a clip from 1000 to 5000, a sticker from 500 to -1 gets end 4000 and sounds from 1500 to
        // 5000 on the timeline.
        const std::int64_t end = sticker->getOutPoint() == -1 ? getOutPoint() - clipIn : sticker->getOutPoint();
        VxFeedSoundOfSticker<CVxAudioClipCallbackForClipAnimatedSticker>(builder, contextResources(), &tracks, sticker,
            clipIn + sticker->getInPoint(), clipIn + end, &m_stickerSounds);
    }
}
