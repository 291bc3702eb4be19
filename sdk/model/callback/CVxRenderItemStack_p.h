#pragma once

#include "CVxAppFxInstance.h"
#include "SVxEffectQueryInfo.h"
#include "TVxCompoundCaptionIds.h"

#include <cstdint>
#include <vector>

// One render item of an owner's filters as the engine stacks them.
struct SVxStackedItem {
    float zValue;
    std::int64_t sequence;
    std::int64_t itemId;
};

// The drawing order of an owner's render items, group by group (video fx, then stickers, captions
// and the like, each in lane order): the video fx by zValue, values within 1e-4 by sequence
// number; each later group stably by zValue over the earlier groups. With z-order every item is
// stacked by zValue alone, equal values keeping the order of the groups.
class CVxRenderItemStack {
public:
    explicit CVxRenderItemStack(bool zOrder)
        : m_zOrder(zOrder)
    {
    }

    void addVideoFx(const std::vector<SVxStackedItem>& fx);
    // sortWithin false keeps the group in the order given (without z-order).
    void addGroup(const std::vector<SVxStackedItem>& group, bool sortWithin = true);
    void appendTo(std::vector<std::int64_t>* out) const;

private:
    void append(const std::vector<SVxStackedItem>& items);

    const bool m_zOrder;
    std::vector<SVxStackedItem> m_items;
};

// The items of a lane in its order; the caller holds the owner's filter mutex.
template <typename Lane> std::vector<SVxStackedItem> VxGatherStackedItems(const Lane& lane)
{
    std::vector<SVxStackedItem> items;
    for (auto* filter = lane.first(); filter; filter = filter->next()) {
        const CVxAppFxInstance* instance = filter->effectInstance();
        items.push_back({ filter->getZValue(), instance->sequenceNumber(), instance->itemId() });
    }
    return items;
}

// The filter's instance with a new reference and its range; null once a removal detached the
// filter and took its instance. The caller holds the owner's filter mutex.
template <typename Filter> CVxRefPtr<CVxAppFxInstance> VxHoldItemInstance(const Filter& filter, SVxEffectQueryInfo* range)
{
    CVxAppFxInstance* instance = filter.effectInstance();
    if (!instance)
        return nullptr;
    instance->addRef();
    range->inPoint = filter.getInPoint();
    range->outPoint = filter.getOutPoint();
    return CVxRefPtr<CVxAppFxInstance>(instance);
}

// The compound caption item with the item id, with a new reference, and its caption's range; null
// when the id names none. The caller holds the owner's filter mutex.
template <typename Caption>
CVxRefPtr<CVxAppFxInstance> VxHoldCompoundCaptionItem(
    const TVxCompoundCaptionIds<Caption>& ids, std::int64_t itemId, SVxEffectQueryInfo* range)
{
    const Caption* caption = nullptr;
    CVxAppFxInstance* item = VxCompoundCaptionItemOf(ids, itemId, &caption);
    if (!item)
        return nullptr;
    item->addRef();
    range->inPoint = caption->getInPoint();
    range->outPoint = caption->getOutPoint();
    return CVxRefPtr<CVxAppFxInstance>(item);
}
