#pragma once

#include "CVxAppFxInstance.h"

#include <cstdint>
#include <map>
#include <utility>

// The engine names compound captions by their items' ids: item id -> (caption, item index). The
// owner changes and reads it under its filter mutex; its lane holds the references. The helpers
// take a complete caption class.
template <typename Caption> using TVxCompoundCaptionIds = std::map<std::int64_t, std::pair<Caption*, int>>;

template <typename Caption> void VxAddCompoundCaptionIds(TVxCompoundCaptionIds<Caption>& ids, Caption* caption)
{
    for (int index = 0; index < caption->getCaptionCount(); ++index) {
        if (const CVxAppFxInstance* item = caption->items()[index].effect.get())
            ids[item->itemId()] = { caption, index };
    }
}

template <typename Caption> void VxEraseCompoundCaptionIds(TVxCompoundCaptionIds<Caption>& ids, const Caption& caption)
{
    for (const auto& item : caption.items()) {
        if (item.effect)
            ids.erase(item.effect->itemId());
    }
}

// The item's instance and its caption, or null when the id names no item.
template <typename Caption>
CVxAppFxInstance* VxCompoundCaptionItemOf(
    const TVxCompoundCaptionIds<Caption>& ids, std::int64_t itemId, const Caption** caption)
{
    const auto entry = ids.find(itemId);
    if (entry == ids.end() || entry->second.second >= entry->second.first->getCaptionCount())
        return nullptr;
    *caption = entry->second.first;
    return entry->second.first->items()[entry->second.second].effect.get();
}
