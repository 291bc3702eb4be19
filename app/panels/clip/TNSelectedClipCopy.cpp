#include "TNSelectedClipCopy.h"

#include "CTNClipData.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"

bool getSelectedClipCopyData(STNCopyData* record)
{
    CTNClipData* item = CTNTimelineWidgetManager::getInstance()->getSelectedClipData(nullptr);
    CTNTrackWidget* row = item ? item->ownerTrack.data() : nullptr;
    CTNTrackListWidget* list = row ? row->getTrackListWidget() : nullptr;
    return list && list->copy(row, *item, record);
}
