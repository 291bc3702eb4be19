/*
 * Swaps the engine's main timeline for a ratio's and reloads the track list from it. The finish
 * signal goes out last, so its listeners find the list loaded and the new ratio already stored.
 */
#include "TNRatioTimelineSwitch.h"

#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"

CTNTimeline* switchToRatioTimeline(CTNTrackListWidget* trackList, const QString& ratio)
{
    CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    state->setAllTracksEmpty(true);
    CTNEngineManager* bridge = CTNEngineManager::instance();
    CTNTimeline* timeline = bridge->switchRatioTimeline(ratio).data();
    if (trackList)
        trackList->loadTimeline(timeline, false);
    bridge->setCurrentRatio(ratio);
    emit state->signal_finishCreateTimeSwitchRatio();
    return timeline;
}
