/*
 * Manages the effects of a clip on a video track and walks its caption, sticker and
 * compound-caption lanes. Builtin effects for both lists go through insertBuiltinFx, which creates
 * an instance, wraps it and hands it to the inherited insertClipFilter; packaged effects take a
 * similar path of their own. The lists, the property effect and the lanes are read under
 * videoMutex(), a plain std::mutex, so code that holds it must not call the methods here that lock
 * it again. The lookups return plain pointers that carry no reference.
 */
#include "CVxProjVideoClip.h"

#include "CVxProjTimeline.h"
#include "CVxProjVideoClipCallback.h"
#include "CVxStickerSoundCallback.h"
#include "CVxVideoFxAssetPackage.h"
#include "IVxProjTimelineHost.h"
#include "SVxThemeDescription.h"
#include "VxCreateThemeFxInstance.h"
#include "VxPackagedVideoFx.h"

#include <algorithm>

CVxProjVideoClip::CVxProjVideoClip(CVxProjTrack* track, IVxProjContextResources* resources, bool renderGate)
    : CVxProjClip(track, 0, resources, VxProjVideoClipType)
    , m_renderGate(renderGate)
{
    setClipCallback(std::make_unique<CVxProjVideoClipCallback>(this));
}

CVxProjVideoClip::~CVxProjVideoClip()
{
    std::lock_guard<std::mutex> hold(videoMutex());
    // After detachVideoParts this list is already empty; the loop matters for a clip destroyed
    // without that call.
    for (auto& instance : m_themeEffects)
        instance->detachEffect(nullptr);
}

bool CVxProjVideoClip::appendBuiltinFx(
    const CVxByteArray& name, CVxRefPtr<CVxProjVideoFx>* out, std::int64_t inPoint, std::int64_t duration)
{
    // The index is the count at this moment: getFxCount() has released the video mutex again
    // before the insertion starts.
    return insertBuiltinFx(name, m_videoEffects, getFxCount(), out, inPoint, duration);
}

bool CVxProjVideoClip::appendPackagedFx(const CVxString& packageId, CVxRefPtr<CVxProjVideoFx>* out)
{
    if (out)
        out->reset();
    // The aspect ratio code is read once, when the instance is created, so a clip without a
    // timeline is refused.
    const CVxProjTimeline* timeline = getTimeline();
    if (isDetached() || !timeline)
        return false;
    const CVxVideoFxAssetPackage* package = VxFindPackagedVideoFx(contextResources(), packageId);
    if (!package)
        return false;
    CVxRefPtr<CVxAppFxInstance> instance
        = VxCreatePackagedVideoFxInstance(contextResources(), *package, timeline->aspectRatioCode());
    if (!instance)
        return false;
    CVxRefPtr<CVxProjVideoFx> effect(new CVxProjVideoFx(this, 1, instance.get(), contextResources(), packageId));
    if (!insertClipFilter(effect, getFxCount(), m_videoEffects, 0, -1)) {
        effect->detach(nullptr);
        return false;
    }
    if (out)
        *out = effect;
    return true;
}

bool CVxProjVideoClip::appendRawBuiltinFx(
    const CVxByteArray& name, CVxRefPtr<CVxProjVideoFx>* out, std::int64_t inPoint, std::int64_t duration)
{
    return insertBuiltinFx(name, m_rawVideoEffects, getRawFxCount(), out, inPoint, duration);
}

bool CVxProjVideoClip::insertRawBuiltinFx(const CVxByteArray& name, std::int32_t index, CVxRefPtr<CVxProjVideoFx>* out,
    std::int64_t inPoint, std::int64_t duration)
{
    return insertBuiltinFx(name, m_rawVideoEffects, index, out, inPoint, duration);
}

bool CVxProjVideoClip::insertBuiltinFx(const CVxByteArray& name, std::vector<CVxRefPtr<CVxProjVideoFx>>& list,
    std::int32_t index, CVxRefPtr<CVxProjVideoFx>* out, std::int64_t inPoint, std::int64_t duration)
{
    // Cleared first, so that after any failure below the caller finds null and not an older
    // effect.
    if (out)
        out->reset();
    if (isDetached() || name.isEmpty())
        return false;
    CVxRefPtr<CVxAppFxInstance> instance = createVideoFxInstance(name);
    if (!instance)
        return false;
    CVxRefPtr<CVxProjVideoFx> effect(new CVxProjVideoFx(this, 0, instance.get(), contextResources()));
    // The effect was constructed with this clip as its owner, so a refused one is detached before
    // its reference goes.
    if (!insertClipFilter(effect, index, list, inPoint, duration)) {
        effect->detach(nullptr);
        return false;
    }
    if (out)
        *out = effect;
    return true;
}

// The lock covers the lookup only; the pointer stays valid as long as the list or another holder
// keeps the effect.
CVxProjVideoFx* CVxProjVideoClip::getVideoFxByIndex(std::int32_t index) const
{
    std::lock_guard<std::mutex> hold(videoMutex());
    if (index < 0 || std::size_t(index) >= m_videoEffects.size())
        return nullptr;
    return m_videoEffects[std::size_t(index)].get();
}

CVxProjVideoFx* CVxProjVideoClip::getRawVideoFxByIndex(std::int32_t index) const
{
    std::lock_guard<std::mutex> hold(videoMutex());
    if (index < 0 || std::size_t(index) >= m_rawVideoEffects.size())
        return nullptr;
    return m_rawVideoEffects[std::size_t(index)].get();
}

std::int32_t CVxProjVideoClip::getFxCount() const
{
    std::lock_guard<std::mutex> hold(videoMutex());
    return std::int32_t(m_videoEffects.size());
}

std::int32_t CVxProjVideoClip::getRawFxCount() const
{
    std::lock_guard<std::mutex> hold(videoMutex());
    return std::int32_t(m_rawVideoEffects.size());
}

bool CVxProjVideoClip::removeFx(std::int32_t index)
{
    if (isDetached())
        return false;
    return removeClipFilter(index, m_videoEffects);
}

bool CVxProjVideoClip::removeRawFx(std::int32_t index)
{
    if (isDetached())
        return false;
    return removeClipFilter(index, m_rawVideoEffects);
}

CVxProjVideoFx* CVxProjVideoClip::findPropertyVideoFx() const
{
    std::lock_guard<std::mutex> hold(videoMutex());
    return m_propertyEffect.get();
}

// The mutex is free while the instance is created, so the slot is checked again afterwards. If
// another call filled it in between, that effect is detached and the new one takes its place. Null
// means that the instance could not be created.
CVxProjVideoFx* CVxProjVideoClip::getPropertyVideoFx()
{
    {
        std::lock_guard<std::mutex> hold(videoMutex());
        if (m_propertyEffect)
            return m_propertyEffect.get();
    }
    CVxRefPtr<CVxAppFxInstance> instance = createVideoFxInstance("Positioner");
    if (!instance)
        return nullptr;
    CVxRefPtr<CVxProjVideoFx> effect(new CVxProjVideoFx(this, 0, instance.get(), contextResources()));
    // Taken after creation has succeeded, so a failure uses up no id, and set before the effect
    // becomes visible through m_propertyEffect.
    instance->setItemId(takeItemId());
    std::lock_guard<std::mutex> hold(videoMutex());
    if (m_propertyEffect)
        m_propertyEffect->detach(timelineContext());
    m_propertyEffect = std::move(effect);
    return m_propertyEffect.get();
}

// Serves the three getFirst calls. A detached clip gives null, and the lock has ended by the time
// the caller uses the filter.
CVxProjClipFilter* CVxProjVideoClip::laneFirst(const CVxProjClipFilterLane& lane) const
{
    if (isDetached())
        return nullptr;
    std::lock_guard<std::mutex> hold(videoMutex());
    return lane.getFirst();
}

CVxProjClipFilter* CVxProjVideoClip::laneNext(const CVxProjClipFilterLane& lane, const CVxProjClipFilter* filter) const
{
    if (isDetached())
        return nullptr;
    std::lock_guard<std::mutex> hold(videoMutex());
    return lane.getNext(filter);
}

CVxProjClipFilter* CVxProjVideoClip::getFirstCaption() const
{
    return laneFirst(m_captions);
}

CVxProjClipFilter* CVxProjVideoClip::getNextCaption(const CVxProjClipFilter* filter) const
{
    return laneNext(m_captions, filter);
}

CVxProjClipFilter* CVxProjVideoClip::getFirstAnimatedSticker() const
{
    return laneFirst(m_stickers);
}

CVxProjClipFilter* CVxProjVideoClip::getNextAnimatedSticker(const CVxProjClipFilter* filter) const
{
    return laneNext(m_stickers, filter);
}

CVxProjClipFilter* CVxProjVideoClip::getFirstCompoundCaption() const
{
    return laneFirst(m_compoundCaptions);
}

CVxProjClipFilter* CVxProjVideoClip::getNextCompoundCaption(const CVxProjClipFilter* filter) const
{
    return laneNext(m_compoundCaptions, filter);
}

// The old effects go even when the clip is detached, since that check comes after the clearing. A
// role other than 1 or 2 gets the filters for the clip's position.
void CVxProjVideoClip::applyThemeEffects(const SVxThemeDescription& theme, std::uint32_t count, std::uint32_t index)
{
    clearThemeEffects();
    if (isDetached())
        return;
    if (m_themeRole == 1)
        m_themeEffects = VxCreateThemeFxInstances(contextResources(), theme.folder, theme.titleFilters);
    else if (m_themeRole == 2)
        m_themeEffects = VxCreateThemeFxInstances(contextResources(), theme.folder, theme.trailerFilters);
    else
        m_themeEffects = VxCreateThemeFxInstances(contextResources(), theme.folder, theme.clipFiltersFor(count, index));
    for (auto& instance : m_themeEffects)
        instance->setItemId(takeItemId());
}

// Takes no lock, because detachVideoParts calls it with the video mutex held and a std::mutex must
// not be locked twice by one thread.
void CVxProjVideoClip::clearThemeEffects()
{
    for (auto& instance : m_themeEffects)
        instance->detachEffect(timelineContext());
    m_themeEffects.clear();
}

void CVxProjVideoClip::notifyClipFiltersChanged()
{
    std::lock_guard<std::mutex> hold(videoMutex());
    for (const CVxProjClipFilterLane* lane : { &m_captions, &m_stickers, &m_compoundCaptions }) {
        // onClipChanged runs under the video mutex, so it must not call methods that lock it, such
        // as getFxCount(). next() is read after that call, so the filter has to stay linked during
        // it.
        for (CVxProjClipFilter* filter = lane->getFirst(); filter; filter = filter->next())
            filter->onClipChanged();
    }
}

void CVxProjVideoClip::detachVideoParts(IVxProjTimelineHost* context)
{
    std::lock_guard<std::mutex> hold(videoMutex());
    for (auto* list : { &m_videoEffects, &m_rawVideoEffects }) {
        // Each effect is detached before clear(), which may drop its last reference.
        for (auto& effect : *list)
            effect->detach(context);
        list->clear();
    }
    clearThemeEffects();
    if (m_propertyEffect) {
        m_propertyEffect->detach(context);
        m_propertyEffect.reset();
    }
    // The sticker and caption id maps hold plain pointers, so they are emptied before the lanes
    // let go of the filters.
    m_stickerIds.clear();
    m_captionIds.clear();
    m_compoundCaptionIds.clear();
    m_stickers.clear();
    m_captions.clear();
    m_compoundCaptions.clear();
}
