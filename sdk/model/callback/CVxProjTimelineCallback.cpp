#include "CVxProjTimelineCallback.h"

#include "CVxProjTimeline.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjTimelineGraphCompositor.h"
#include "CVxProjTimelineVideoFx.h"
#include "CVxRenderItemStack_p.h"
#include "SVxEffectQueryInfo.h"
#include "SVxGraphCompositorInfo.h"
#include "VxCompoundCaptionRenderItems_p.h"
#include "VxDescribeEffectInstance.h"


void CVxProjTimelineCallback::collectRenderItems(std::vector<std::int64_t>* out)
{
    if (!out)
        return;
    std::vector<SVxStackedItem> videoFx;
    std::vector<SVxStackedItem> stickers;
    std::vector<SVxStackedItem> captions;
    std::vector<SVxStackedItem> compoundItems;
    {
        std::lock_guard<std::mutex> hold(m_timeline->m_filterMutex);
        videoFx = VxGatherStackedItems(m_timeline->m_videoFxLane);
        stickers = VxGatherStackedItems(m_timeline->m_stickerLane);
        captions = VxGatherStackedItems(m_timeline->m_captionLane);
        for (const CVxProjTimelineFilter* filter = m_timeline->m_compoundCaptionLane.first(); filter;
             filter = filter->next())
            VxAppendCompoundCaptionItems(
                *static_cast<const CVxProjTimelineCompoundCaption*>(filter), filter->getZValue(), &compoundItems);
    }
    // Sorted outside the mutex, which the engine holds only while it walks the lanes.
    CVxRenderItemStack stack(m_timeline->isZOrderEnabled());
    stack.addVideoFx(videoFx);
    std::vector<SVxStackedItem> themeEffects;
    for (const SVxTimelineSpanEffect& effect : m_themeEffects)
        themeEffects.push_back({ 0.0f, 0, effect.instance->itemId() });
    stack.addGroup(themeEffects, false);
    stack.addGroup(stickers);
    stack.addGroup(captions);
    stack.addGroup(compoundItems);
    stack.appendTo(out);
    for (const SVxTimelineSpanEffect& overlay : m_overlays)
        out->push_back(overlay.instance->itemId());
}

CVxRefPtr<CVxAppFxInstance> CVxProjTimelineCallback::findVideoFxInstance(
    std::int64_t itemId, SVxEffectQueryInfo* range) const
{
    CVxRefPtr<CVxProjTimelineVideoFx> fx = m_timeline->findTimelineVideoFx(itemId);
    if (!fx)
        return nullptr;
    std::lock_guard<std::mutex> hold(m_timeline->m_filterMutex);
    return VxHoldItemInstance(*fx, range);
}

CVxRefPtr<CVxAppFxInstance> CVxProjTimelineCallback::findCaptionInstance(
    std::int64_t itemId, SVxEffectQueryInfo* range) const
{
    std::lock_guard<std::mutex> hold(m_timeline->m_filterMutex);
    const auto entry = m_timeline->m_captionIds.find(itemId);
    return entry == m_timeline->m_captionIds.end() ? nullptr : VxHoldItemInstance(*entry->second, range);
}

CVxRefPtr<CVxAppFxInstance> CVxProjTimelineCallback::findStickerInstance(
    std::int64_t itemId, SVxEffectQueryInfo* range) const
{
    std::lock_guard<std::mutex> hold(m_timeline->m_filterMutex);
    const auto entry = m_timeline->m_stickerIds.find(itemId);
    return entry == m_timeline->m_stickerIds.end() ? nullptr : VxHoldItemInstance(*entry->second, range);
}

CVxRefPtr<CVxAppFxInstance> CVxProjTimelineCallback::findCompoundCaptionItem(
    std::int64_t itemId, SVxEffectQueryInfo* range) const
{
    std::lock_guard<std::mutex> hold(m_timeline->m_filterMutex);
    return VxHoldCompoundCaptionItem(m_timeline->m_compoundCaptionIds, itemId, range);
}

CVxRefPtr<CVxAppFxInstance> CVxProjTimelineCallback::findSpanEffect(
    const std::vector<SVxTimelineSpanEffect>& effects, std::int64_t itemId, SVxEffectQueryInfo* range)
{
    for (const SVxTimelineSpanEffect& overlay : effects) {
        if (overlay.instance->itemId() != itemId)
            continue;
        range->inPoint = overlay.inPoint;
        range->outPoint = overlay.outPoint;
        return overlay.instance;
    }
    return nullptr;
}

CVxRefPtr<CVxAppFxInstance> CVxProjTimelineCallback::findInstance(std::int64_t itemId, SVxEffectQueryInfo* found) const
{
    found->itemKind = 0;
    CVxRefPtr<CVxAppFxInstance> instance = findVideoFxInstance(itemId, found);
    if (!instance)
        instance = findSpanEffect(m_themeEffects, itemId, found);
    if (!instance) {
        instance = findStickerInstance(itemId, found);
        found->itemKind = instance ? 256 : 0;
    }
    if (!instance) {
        instance = findCaptionInstance(itemId, found);
        if (!instance)
            instance = findCompoundCaptionItem(itemId, found);
        found->itemKind = instance ? 1 : 0;
    }
    if (!instance)
        instance = findSpanEffect(m_overlays, itemId, found);
    return instance;
}

bool CVxProjTimelineCallback::getItemInfo(std::int64_t itemId, SVxEffectQueryInfo* out)
{
    if (!out)
        return false;
    SVxEffectQueryInfo found;
    CVxRefPtr<CVxAppFxInstance> instance = findInstance(itemId, &found);
    if (!instance || !VxDescribeEffectInstance(instance.get(), 0x4, &found))
        return false;
    found.instance = std::move(instance);
    *out = std::move(found);
    return true;
}

bool CVxProjTimelineCallback::applyItemSettings(std::int64_t itemId, IVxEffectSettings* settings)
{
    if (!settings)
        return false;
    SVxEffectQueryInfo unused;
    CVxRefPtr<CVxAppFxInstance> instance = findInstance(itemId, &unused);
    if (!instance)
        return false;
    instance->applyToSettings(settings);
    return true;
}

bool CVxProjTimelineCallback::getGraphCompositorAt(std::int64_t time, SVxGraphCompositorInfo* out)
{
    if (!out)
        return false;
    std::vector<CVxProjTimelineFilter*> covering;
    m_timeline->m_graphCompositors.filtersAt(time, &covering);
    if (covering.empty())
        return false;
    const auto* compositor = static_cast<const CVxProjTimelineGraphCompositor*>(covering.front());
    CVxAppFxInstance* instance = compositor->effectInstance();
    instance->addRef();
    out->instance.reset(instance);
    instance->getEffectObject(&out->effectObject, true);
    if (!out->effectObject)
        return false;
    out->inPoint = compositor->getInPoint();
    out->outPoint = compositor->getOutPoint();
    out->description = instance->getStringParam("Description String");
    out->parameter = compositor->parameter();
    out->resourceFolder = instance->getStringParam("Resource Dir");
    return true;
}

std::int64_t CVxProjTimelineCallback::getCachedObject(
    std::int64_t* itemId, std::int64_t* time, CVxRefPtr<CVxRefCountedObjBase>* object)
{
    std::lock_guard<std::mutex> hold(m_cacheMutex);
    const bool empty = m_cacheId < 0;
    if (itemId)
        *itemId = empty ? -1 : m_cacheItemId;
    if (time)
        *time = empty ? std::numeric_limits<std::int64_t>::min() : m_cacheTime;
    if (object)
        *object = empty ? CVxRefPtr<CVxRefCountedObjBase>() : m_cacheObject;
    return empty ? -1 : m_cacheId;
}

void CVxProjTimelineCallback::setCachedObject(std::int64_t id, CVxRefCountedObjBase* object)
{
    std::lock_guard<std::mutex> hold(m_cacheMutex);
    if (id != m_cacheId)
        return;
    if (object)
        object->addRef();
    m_cacheObject.reset(object);
}

void CVxProjTimelineCallback::forgetCachedItem(std::int64_t itemId)
{
    std::lock_guard<std::mutex> hold(m_cacheMutex);
    if (m_cacheItemId == itemId)
        resetCacheLocked();
}

void CVxProjTimelineCallback::resetCache()
{
    std::lock_guard<std::mutex> hold(m_cacheMutex);
    resetCacheLocked();
}

void CVxProjTimelineCallback::resetCacheLocked()
{
    m_cacheId = -1;
    m_cacheItemId = -1;
    m_cacheTime = std::numeric_limits<std::int64_t>::min();
    m_cacheObject.reset();
}
