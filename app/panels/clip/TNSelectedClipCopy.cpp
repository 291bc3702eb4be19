/*
 * Looks the selected item up afresh on each call and walks from it to its row and on to its track
 * list, which fills the record. A null at one of these steps ends the walk with false, or with
 * null where a clip was asked for.
 */
#include "TNSelectedClipCopy.h"

#include "CTNClipData.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"

namespace {

CTNClipData* selectedItem()
{
    return CTNTimelineWidgetManager::getInstance()->getSelectedClipData(nullptr);
}

bool copyItem(CTNClipData* item, STNCopyData* record)
{
    CTNTrackWidget* row = item ? item->ownerTrack.data() : nullptr;
    CTNTrackListWidget* list = row ? row->getTrackListWidget() : nullptr;
    return list && list->copy(row, *item, record);
}

} // namespace

bool getSelectedClipCopyData(STNCopyData* record)
{
    return copyItem(selectedItem(), record);
}

CTNClip* getSelectedModelClip()
{
    CTNClipData* item = selectedItem();
    return item ? item->getModelClip() : nullptr;
}

bool getSelectedModelClipCopyData(STNCopyData* record)
{
    CTNClipData* item = selectedItem();
    return item && item->getModelClip() && copyItem(item, record);
}
