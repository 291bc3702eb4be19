#include "CTNCmdAddBindingCaptionHelper.h"

bool CTNCmdAddBindingCaptionHelper::redo()
{
    syncMainRow();
    return true;
}

void CTNCmdAddBindingCaptionHelper::undo()
{
    syncMainRow();
}

void CTNCmdAddBindingCaptionHelper::syncMainRow()
{
    if (CTNTrackWidget* main = trackList ? trackList->mainTrackWidget() : nullptr)
        trackList->syncBoundCaptions(main, 0, lastIndexOf(main), true);
}
