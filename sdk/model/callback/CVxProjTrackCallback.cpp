/*
 * Answers the engine's per-frame questions about one track by reading the lanes and id maps of the
 * video track behind it. collectRenderItems hands out item ids in drawing order; getItemInfo and
 * applyItemSettings take such an id and look it up afresh, because its filter may have been
 * removed in between. These three read under the track's filter mutex. A track that isn't a video
 * track yields no ids, false or an empty variant.
 */
#include "CVxProjTrackCallback.h"

#include "CVxProjTimeline.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackCompoundCaption.h"
#include "CVxProjTrackVideoFx.h"
#include "CVxProjVideoTrack.h"
#include "CVxRenderItemStack_p.h"
#include "IVxEffectSettings.h"
#include "SVxEffectQueryInfo.h"
#include "VxCompoundCaptionRenderItems_p.h"
#include "VxDescribeEffectInstance.h"

#include <mutex>

namespace {

// Gives null for an id the map doesn't hold, so lookups can be chained with else-if. No reference
// is taken, so the pointer is good only while the filter mutex is held.
template <typename Filter> Filter* findIn(const std::map<std::int64_t, Filter*>& ids, std::int64_t itemId)
{
    const auto entry = ids.find(itemId);
    return entry == ids.end() ? nullptr : entry->second;
}

} // namespace

// The cast is unchecked and rests on track type 0 being a video track; other types give null,
// which each caller tests before use.
CVxProjVideoTrack* CVxProjTrackCallback::videoTrack() const
{
    return m_track->trackType() == 0 ? static_cast<CVxProjVideoTrack*>(m_track) : nullptr;
}

void CVxProjTrackCallback::collectRenderItems(std::vector<std::int64_t>* out)
{
    CVxProjVideoTrack* track = videoTrack();
    CVxProjTimeline* timeline = track ? track->getTimeline() : nullptr;
    if (!out || !timeline)
        return;
    std::vector<SVxStackedItem> videoFx;
    std::vector<SVxStackedItem> stickers;
    std::vector<SVxStackedItem> captions;
    std::vector<SVxStackedItem> compoundItems;
    {
        std::lock_guard<std::mutex> hold(track->m_filterMutex);
        videoFx = VxGatherStackedItems(track->m_videoFxLane);
        stickers = VxGatherStackedItems(track->m_stickerLane);
        captions = VxGatherStackedItems(track->m_captionLane);
        // One compound caption stands for several render items, so this lane is expanded caption
        // by caption instead of going through VxGatherStackedItems.
        for (const CVxProjTrackFilter* filter = track->m_compoundCaptionLane.first(); filter; filter = filter->next())
            VxAppendCompoundCaptionItems(
                *static_cast<const CVxProjTrackCompoundCaption*>(filter), filter->getZValue(), &compoundItems);
    }
    // Sorted outside the mutex, which the engine holds only while it walks the lanes.
    CVxRenderItemStack stack(timeline->isZOrderEnabled());
    // Without z-order the sequence of these calls is the drawing order: a later group lands over
    // the earlier ones whatever its zValues.
    stack.addVideoFx(videoFx);
    stack.addGroup(stickers);
    stack.addGroup(captions);
    stack.addGroup(compoundItems);
    stack.appendTo(out);
}

bool CVxProjTrackCallback::getItemInfo(std::int64_t itemId, SVxEffectQueryInfo* out)
{
    CVxProjVideoTrack* track = videoTrack();
    if (!track || !out)
        return false;
    // Filled locally and moved to out at the end, so a failed lookup leaves the caller's struct
    // untouched.
    SVxEffectQueryInfo found;
    CVxRefPtr<CVxAppFxInstance> instance;
    {
        std::lock_guard<std::mutex> hold(track->m_filterMutex);
        if (const CVxProjTrackVideoFx* fx = findIn(track->m_videoFxIds, itemId)) {
            instance = VxHoldItemInstance(*fx, &found);
            found.itemKind = 0;
        } else if (const CVxProjTrackAnimatedSticker* sticker = findIn(track->m_stickerIds, itemId)) {
            instance = VxHoldItemInstance(*sticker, &found);
            found.itemKind = 256;
        } else if (const CVxProjTrackCaption* caption = findIn(track->m_captionIds, itemId)) {
            instance = VxHoldItemInstance(*caption, &found);
            found.itemKind = 1;
        } else {
            instance = VxHoldCompoundCaptionItem(track->m_compoundCaptionIds, itemId, &found);
            found.itemKind = 1;
        }
    }
    // Runs after the mutex is released; the reference in instance keeps it alive if the GUI thread
    // removes the filter meanwhile.
    if (!instance || !VxDescribeEffectInstance(instance.get(), 0x4, &found))
        return false;
    found.instance = std::move(instance);
    *out = std::move(found);
    return true;
}

bool CVxProjTrackCallback::applyItemSettings(std::int64_t itemId, IVxEffectSettings* settings)
{
    CVxProjVideoTrack* track = videoTrack();
    if (!track || !settings)
        return false;
    // Held until the settings are written, since instance below is a plain pointer without a
    // reference of its own.
    std::lock_guard<std::mutex> hold(track->m_filterMutex);
    CVxAppFxInstance* instance = nullptr;
    if (CVxProjTrackVideoFx* fx = findIn(track->m_videoFxIds, itemId)) {
        // The fx's package file for the shape being rendered.
        fx->applyAspectRatioIndex(settings->GetAspectRatioKind());
        instance = fx->effectInstance();
    } else if (const CVxProjTrackAnimatedSticker* sticker = findIn(track->m_stickerIds, itemId)) {
        instance = sticker->effectInstance();
    } else if (const CVxProjTrackCaption* caption = findIn(track->m_captionIds, itemId)) {
        instance = caption->effectInstance();
    } else {
        const CVxProjTrackCompoundCaption* owner = nullptr;
        instance = VxCompoundCaptionItemOf(track->m_compoundCaptionIds, itemId, &owner);
    }
    if (!instance)
        return false;
    instance->applyToSettings(settings);
    return true;
}

CVxVariant CVxProjTrackCallback::getAttribute(const CVxString& key)
{
    const CVxProjVideoTrack* track = videoTrack();
    if (!track)
        return CVxVariant();
    if (key == CVxString("videotrack-original-render"))
        return CVxVariant(track->isOriginalRender());
    if (key == CVxString("videotrack-proxy-scale"))
        return CVxVariant(static_cast<unsigned long long>(track->getPackedProxyScale()));
    return CVxVariant();
}
