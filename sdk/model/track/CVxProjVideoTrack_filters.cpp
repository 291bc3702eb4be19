/*
 * Places, finds and removes the effects, captions, compound captions and stickers laid over a
 * video track. Each family has a lane that keeps the filters and a map from item id to filter, and
 * m_filterMutex is held while the two change together. The public add calls empty the caller's out
 * pointer, check the request, have the filter built and then enter it in both; a filter that its
 * lane refuses is detached again. Aspect ratio changes are passed down lane by lane.
 */
#include "CVxProjVideoTrack.h"

#include "CVxCompoundCaptionAssetPackage.h"
#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackCompoundCaption.h"
#include "CVxProjTrackVideoFx.h"
#include "CVxVideoFxAssetPackage.h"
#include "VxAppendFiltersAt_p.h"
#include "VxCreateAnimatedSticker_p.h"
#include "VxCreateCaption_p.h"
#include "VxCreateCompoundCaption_p.h"
#include "VxResolveCaptionStyle.h"
#include "VxPackagedVideoFx.h"

#include <limits>
#include <mutex>

// Holds the checks the add calls share. Only the start is compared with the bound: with a bound of
// 1000, an in point of 900 and a duration of 500 are admitted, while an in point of 1000 is
// refused. The caller picks the bound, which is the track's duration for effects and the
// timeline's for captions and stickers.
bool CVxProjVideoTrack::admitsFilterRange(
    std::int64_t inPoint, std::int64_t duration, std::int64_t bound, const char* boundMessage) const
{
    // These refusals are silent; only a start at or past the bound is logged. Callers rely on the
    // timeline test here when they use getTimeline() afterwards without checking it again.
    if (isDetached() || !getTimeline() || inPoint < 0 || duration <= 0)
        return false;
    if (inPoint >= bound) {
        CVxMessageLogger().error("%s", boundMessage);
        return false;
    }
    return true;
}

// The last step for built-in and packaged effects alike. The instance must already carry its item
// id, because the id becomes the key in m_videoFxIds. The caller's out pointer is filled only once
// the lane has taken the effect.
bool CVxProjVideoTrack::insertVideoFx(CVxRefPtr<CVxProjTrackVideoFx> fx, std::int64_t inPoint, std::int64_t duration,
    CVxRefPtr<CVxProjTrackVideoFx>* out)
{
    CVxAppFxInstance* instance = fx->effectInstance();
    // The engine copies the files an effect names, so such an effect needs a new copy.
    if (instance->hasFilePath() > 0)
        notifyTimelineChanged(getTimeline());
    // The range is set before the insert, so that the lane receives the effect with its final
    // place. An in point of 2000 and a duration of 500 give 2000 to 2500.
    fx->setRange(inPoint, inPoint + duration);
    // One lock spans the lane and the map, so that a thread holding the mutex never finds an
    // effect in one and not in the other.
    std::lock_guard<std::mutex> hold(m_filterMutex);
    // A refused effect was already built for this track, so it is detached before the last
    // reference here goes.
    if (!m_videoFxLane.insert(fx.get())) {
        fx->detach(timelineContext());
        return false;
    }
    // The map keeps a plain pointer, so an entry must go no later than its filter leaves the lane.
    m_videoFxIds[instance->itemId()] = fx.get();
    if (out)
        *out = fx;
    return true;
}

// Builds the effect from a built-in name. An empty name is refused before the range is looked at,
// so it logs nothing.
bool CVxProjVideoTrack::addBuiltinTrackVideoFx(
    std::int64_t inPoint, std::int64_t duration, const CVxByteArray& name, CVxRefPtr<CVxProjTrackVideoFx>* out)
{
    if (out)
        out->reset();
    if (name.isEmpty()
        || !admitsFilterRange(inPoint, duration, getDuration(), "Track video Fx go beyond timeline duration!"))
        return false;
    CVxRefPtr<CVxAppFxInstance> instance = createVideoFxInstance(name);
    if (!instance)
        return false;
    // Item ids come from one counter that effects and captions share, so an effect and a caption
    // of this track never get the same number from it. A number spent on an insert that then fails
    // is not handed out again.
    instance->setItemId(m_nextItemId++);
    // The sequence number has a counter of its own, which captions do not advance.
    instance->setSequenceNumber(m_nextVideoFxSequence++);
    return insertVideoFx(CVxRefPtr<CVxProjTrackVideoFx>(new CVxProjTrackVideoFx(this, 0, instance.get(), contextResources())),
        inPoint, duration, out);
}

// Works like addBuiltinTrackVideoFx, but takes the instance from an installed package, made for
// the timeline's present aspect ratio. The constructor gets 1 here, where a built-in effect passes
// 0.
bool CVxProjVideoTrack::addPackagedTrackVideoFx(
    std::int64_t inPoint, std::int64_t duration, const CVxString& packageId, CVxRefPtr<CVxProjTrackVideoFx>* out)
{
    if (out)
        out->reset();
    if (!admitsFilterRange(inPoint, duration, getDuration(), "Track video Fx go beyond track duration!"))
        return false;
    CVxVideoFxAssetPackage* package = VxFindPackagedVideoFx(contextResources(), packageId);
    if (!package)
        return false;
    CVxRefPtr<CVxAppFxInstance> instance
        = VxCreatePackagedVideoFxInstance(contextResources(), *package, getTimeline()->aspectRatioCode());
    if (!instance)
        return false;
    instance->setItemId(m_nextItemId++);
    instance->setSequenceNumber(m_nextVideoFxSequence++);
    CVxRefPtr<CVxProjTrackVideoFx> fx(new CVxProjTrackVideoFx(this, 1, instance.get(), contextResources()));
    std::map<std::int32_t, CVxString> files;
    // Collects thirteen paths, each asked for by a code with a single bit set: index 0 asks for 1,
    // index 3 for 8 and index 12 for 4096. The map is keyed by the index, not by the code.
    for (std::int32_t index = 0; index <= 12; ++index)
        files[index] = package->descriptionFilePath(1 << index);
    // The effect gets its package id and files before the insert, so it is complete when it enters
    // the lane.
    fx->setPackage(packageId, std::move(files));
    return insertVideoFx(fx, inPoint, duration, out);
}

bool CVxProjVideoTrack::addCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration, bool isPanoramic,
    const CVxString& captionStylePackageId, CVxRefPtr<CVxProjTrackCaption>* out)
{
    if (out)
        out->reset();
    // Without a timeline the bound is 0, but admitsFilterRange refuses for the missing timeline
    // before it compares, so no misleading range message is logged.
    const std::int64_t bound = getTimeline() ? getTimeline()->getDuration() : 0;
    if (!admitsFilterRange(inPoint, duration, bound, "Timeline caption go beyond timeline duration!"))
        return false;
    return createCaption(text, inPoint, duration, captionStylePackageId, false, isPanoramic, out);
}

// A modular caption has no style package and is never panoramic. Unlike addCaption it is not held
// to the timeline's duration.
bool CVxProjVideoTrack::addModularCaption(
    const CVxString& text, std::int64_t inPoint, std::int64_t duration, CVxRefPtr<CVxProjTrackCaption>* out)
{
    if (out)
        out->reset();
    // With the largest 64-bit value as the bound, only an in point equal to that value can fail
    // the comparison, which is why the message is empty.
    if (!admitsFilterRange(inPoint, duration, std::numeric_limits<std::int64_t>::max(), ""))
        return false;
    return createCaption(text, inPoint, duration, CVxString(), true, false, out);
}

// Shared by addCaption and addModularCaption, which have already checked the range and emptied
// out. It does neither itself, so a new caller must do both first.
bool CVxProjVideoTrack::createCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration,
    const CVxString& styleId, bool isModular, bool isPanoramic, CVxRefPtr<CVxProjTrackCaption>* out)
{
    // This factory takes an out point, whereas the one for compound captions takes a duration.
    CVxRefPtr<CVxProjTrackCaption> caption = VxCreateCaption<CVxProjTrackCaption>(
        this, text, inPoint, inPoint + duration, styleId, isModular, isPanoramic);
    if (!caption)
        return false;
    CVxAppFxInstance* instance = caption->effectInstance();
    // The id is set before the lock and the insert, because it is the key under which the caption
    // is entered below.
    instance->setItemId(m_nextItemId++);
    std::lock_guard<std::mutex> hold(m_filterMutex);
    if (!m_captionLane.insert(caption.get())) {
        caption->detach(timelineContext());
        return false;
    }
    m_captionIds[instance->itemId()] = caption.get();
    if (out)
        *out = caption;
    return true;
}

// Gives back the caption taken out of the lane, or null when it is refused. The lane comparison
// turns away a caption that belongs to another track or was already taken out of this lane.
CVxProjTrackCaption* CVxProjVideoTrack::removeTrackCaption(CVxProjTrackCaption* caption)
{
    if (!caption || isDetached() || !caption->effectInstance() || caption->lane() != &m_captionLane)
        return nullptr;
    std::lock_guard<std::mutex> hold(m_filterMutex);
    // The id is erased while the caption is still in the lane, since it has to be read from the
    // caption's effect instance.
    m_captionIds.erase(caption->effectInstance()->itemId());
    return static_cast<CVxProjTrackCaption*>(m_captionLane.remove(caption));
}

// Needs a package id, and fails when the package is not found or the caption cannot be built from
// it. Both failures end at the same null test.
bool CVxProjVideoTrack::addCompoundCaption(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
    CVxRefPtr<CVxProjTrackCompoundCaption>* out)
{
    if (out)
        out->reset();
    const std::int64_t bound = getTimeline() ? getTimeline()->getDuration() : 0;
    if (packageId.isEmpty()
        || !admitsFilterRange(inPoint, duration, bound, "Timeline compound caption go beyond timeline duration!"))
        return false;
    CVxCompoundCaptionAssetPackage* package = VxFindCompoundCaptionPackage(contextResources(), packageId);
    CVxRefPtr<CVxProjTrackCompoundCaption> caption = package
        ? VxCreateCompoundCaption<CVxProjTrackCompoundCaption>(this, getTimeline(), *package, inPoint, duration)
        : nullptr;
    if (!caption)
        return false;
    {
        // The inner block ends the lock before the expression variables are set, so that only the
        // lane and map changes run under it.
        std::lock_guard<std::mutex> hold(m_filterMutex);
        if (!m_compoundCaptionLane.insert(caption.get())) {
            caption->detach(timelineContext());
            return false;
        }
        // Compound captions enter and leave their id map through a pair of helpers instead of a
        // direct assignment. A change to what is added here must be matched in
        // VxEraseCompoundCaptionIds.
        VxAddCompoundCaptionIds(m_compoundCaptionIds, caption.get());
    }
    // The package cannot be null here: without one the caption would be null too and the method
    // would have returned.
    VxSetPackageExpressionVariables(*package, *caption->effectInstance());
    if (out)
        *out = caption;
    return true;
}

// Checks the id and holds the start to the timeline's duration, then leaves the lookup and
// creation to the helper. It is this call, not createAnimatedSticker, that applies the timeline
// bound.
bool CVxProjVideoTrack::addAnimatedSticker(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
    bool isPanoramic, bool isCustom, const CVxString& customImagePath, CVxRefPtr<CVxProjTrackAnimatedSticker>* out)
{
    if (out)
        out->reset();
    const std::int64_t bound = getTimeline() ? getTimeline()->getDuration() : 0;
    if (packageId.isEmpty() || !admitsFilterRange(inPoint, duration, bound, "Animated sticker go beyond timeline duration!"))
        return false;
    return VxAddPackagedAnimatedSticker(
        this, *getTimeline(), inPoint, duration, packageId, isPanoramic, isCustom, customImagePath, out);
}

// Takes the description and resource folder directly instead of looking up a package. The range
// must still be positive and start at 0 or later, but it may lie past the timeline's end.
bool CVxProjVideoTrack::createAnimatedSticker(std::int64_t inPoint, std::int64_t duration, const CVxString& packageId,
    const CVxString& description, const CVxString& resourceFolder, bool isPanoramic, bool isCustom,
    const CVxString& customImagePath, CVxRefPtr<CVxProjTrackAnimatedSticker>* out)
{
    if (out)
        out->reset();
    if (!admitsFilterRange(inPoint, duration, std::numeric_limits<std::int64_t>::max(), ""))
        return false;
    CVxRefPtr<CVxProjTrackAnimatedSticker> sticker = VxCreateAnimatedSticker<CVxProjTrackAnimatedSticker>(this,
        getTimeline(), inPoint, inPoint + duration, packageId, description, resourceFolder, isPanoramic, isCustom,
        customImagePath);
    if (!sticker)
        return false;
    std::lock_guard<std::mutex> hold(m_filterMutex);
    if (!m_stickerLane.insert(sticker.get())) {
        sticker->detach(timelineContext());
        return false;
    }
    // No id is assigned in this method, unlike in createCaption; the key is the one the instance
    // carries when VxCreateAnimatedSticker returns.
    m_stickerIds[sticker->effectInstance()->itemId()] = sticker.get();
    if (out)
        *out = sticker;
    return true;
}

// Follows removeTrackCaption, with one more step for a sticker that has sound: the timeline is
// told of the change before the sticker leaves the lane.
CVxProjTrackAnimatedSticker* CVxProjVideoTrack::removeTrackAnimatedSticker(CVxProjTrackAnimatedSticker* sticker)
{
    if (!sticker || isDetached() || !sticker->effectInstance() || sticker->lane() != &m_stickerLane)
        return nullptr;
    // The engine's audio holds the sticker's sound.
    if (!sticker->stickerInfo().audioSourcePath.isEmpty())
        notifyTimelineChanged(getTimeline());
    std::lock_guard<std::mutex> hold(m_filterMutex);
    m_stickerIds.erase(sticker->effectInstance()->itemId());
    return static_cast<CVxProjTrackAnimatedSticker*>(m_stickerLane.remove(sticker));
}

CVxProjTrackCompoundCaption* CVxProjVideoTrack::removeTrackCompoundCaption(CVxProjTrackCompoundCaption* caption)
{
    if (!caption || isDetached() || !caption->effectInstance() || caption->lane() != &m_compoundCaptionLane)
        return nullptr;
    std::lock_guard<std::mutex> hold(m_filterMutex);
    VxEraseCompoundCaptionIds(m_compoundCaptionIds, *caption);
    return static_cast<CVxProjTrackCompoundCaption*>(m_compoundCaptionLane.remove(caption));
}

// The first and next getters walk a lane in its own order. On a detached track they give null, so
// a loop over them simply ends.
CVxProjTrackVideoFx* CVxProjVideoTrack::getFirstTrackVideoFx() const
{
    return isDetached() ? nullptr : static_cast<CVxProjTrackVideoFx*>(m_videoFxLane.first());
}

CVxProjTrackVideoFx* CVxProjVideoTrack::getNextTrackVideoFx(const CVxProjTrackVideoFx* fx) const
{
    return isDetached() ? nullptr : static_cast<CVxProjTrackVideoFx*>(m_videoFxLane.next(fx));
}

CVxProjTrackCaption* CVxProjVideoTrack::getFirstTrackCaption() const
{
    return isDetached() ? nullptr : static_cast<CVxProjTrackCaption*>(m_captionLane.first());
}

CVxProjTrackCaption* CVxProjVideoTrack::getNextTrackCaption(const CVxProjTrackCaption* caption) const
{
    return isDetached() ? nullptr : static_cast<CVxProjTrackCaption*>(m_captionLane.next(caption));
}

CVxProjTrackAnimatedSticker* CVxProjVideoTrack::getFirstTrackAnimatedSticker() const
{
    return isDetached() ? nullptr : static_cast<CVxProjTrackAnimatedSticker*>(m_stickerLane.first());
}

CVxProjTrackAnimatedSticker* CVxProjVideoTrack::getNextTrackAnimatedSticker(
    const CVxProjTrackAnimatedSticker* sticker) const
{
    return isDetached() ? nullptr : static_cast<CVxProjTrackAnimatedSticker*>(m_stickerLane.next(sticker));
}

CVxProjTrackCompoundCaption* CVxProjVideoTrack::getFirstTrackCompoundCaption() const
{
    return isDetached() ? nullptr : static_cast<CVxProjTrackCompoundCaption*>(m_compoundCaptionLane.first());
}

CVxProjTrackCompoundCaption* CVxProjVideoTrack::getNextTrackCompoundCaption(
    const CVxProjTrackCompoundCaption* caption) const
{
    return isDetached() ? nullptr : static_cast<CVxProjTrackCompoundCaption*>(m_compoundCaptionLane.next(caption));
}

// Nothing here empties the vector first, so a caller that reuses one must clear it. A detached
// track leaves it untouched.
void CVxProjVideoTrack::getCaptionsByTimelinePosition(std::int64_t time, std::vector<CVxProjTrackCaption*>* out) const
{
    if (!isDetached() && out)
        VxAppendFiltersAt(m_captionLane, time, out);
}

void CVxProjVideoTrack::getAnimatedStickersByTimelinePosition(
    std::int64_t time, std::vector<CVxProjTrackAnimatedSticker*>* out) const
{
    if (!isDetached() && out)
        VxAppendFiltersAt(m_stickerLane, time, out);
}

void CVxProjVideoTrack::getCompoundCaptionsByTimelinePosition(
    std::int64_t time, std::vector<CVxProjTrackCompoundCaption*>* out) const
{
    if (!isDetached() && out)
        VxAppendFiltersAt(m_compoundCaptionLane, time, out);
}

// Effects, captions and compound captions get the new ratio code, while stickers are given the
// timeline's video settings.
void CVxProjVideoTrack::onAspectRatioChanged(int aspectRatioCode)
{
    for (CVxProjTrackFilter* fx = m_videoFxLane.first(); fx; fx = fx->next())
        fx->onAspectRatioChanged(aspectRatioCode);
    for (CVxProjTrackFilter* filter = m_captionLane.first(); filter; filter = filter->next()) {
        auto* caption = static_cast<CVxProjTrackCaption*>(filter);
        // A theme caption is laid out again when the theme is.
        if (caption->getStyleKind() != 2)
            caption->onAspectRatioChanged(aspectRatioCode);
    }
    for (CVxProjTrackFilter* caption = m_compoundCaptionLane.first(); caption; caption = caption->next())
        caption->onAspectRatioChanged(aspectRatioCode);
    // The stickers come last because they alone need the timeline; without one the other three
    // lanes have still been updated.
    if (!getTimeline())
        return;
    for (CVxProjTrackFilter* sticker = m_stickerLane.first(); sticker; sticker = sticker->next())
        static_cast<CVxProjTrackAnimatedSticker*>(sticker)->onVideoResolutionChanged(getTimeline()->videoSettings());
}

// Empties all four families under a single lock. The id maps go first, so that they never point at
// filters their lanes have already let go.
void CVxProjVideoTrack::clearFilterLanes()
{
    std::lock_guard<std::mutex> hold(m_filterMutex);
    m_videoFxIds.clear();
    m_stickerIds.clear();
    m_captionIds.clear();
    m_compoundCaptionIds.clear();
    m_videoFxLane.clear();
    m_stickerLane.clear();
    m_captionLane.clear();
    m_compoundCaptionLane.clear();
}
