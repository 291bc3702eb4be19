#include "CTNSubCmdSpliteBindingCaption.h"

bool CTNSubCmdSpliteBindingCaption::redo()
{
    CTNTrackWidget* row = trackList ? trackList->trackWidgetAt(listRow) : nullptr;
    savedList = row ? trackList->splitBoundCaptions(row, cutTime, clipIndex, freeze) : TNAutoCaptionList();
    return true;
}

void CTNSubCmdSpliteBindingCaption::undo()
{
    CTNTrackWidget* row = trackList ? trackList->trackWidgetAt(listRow) : nullptr;
    if (!row)
        return;
    if (freeze)
        trackList->syncBoundCaptions(row, clipIndex, lastIndexOf(row), true);
    else if (clipView)
        trackList->setAutoCaptionList(clipView.data(), TNAutoCaptionList());
    if (clipView)
        trackList->setAutoCaptionList(clipView.data(), savedList);
}
