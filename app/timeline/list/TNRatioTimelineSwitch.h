#pragma once

#include <QString>

class CTNTimeline;
class CTNTrackListWidget;

// The timeline panel's side of an aspect-ratio switch (the preview relay's
// signal_changeTimelineRatio): the main timeline becomes the ratio's saved timeline (unchanged for
// a ratio without one), the track list shows it, the bridge's current ratio is the ratio, and the
// editor state reports that the timeline is ready. Answers the timeline now shown; null when the
// bridge has none.
CTNTimeline* switchToRatioTimeline(CTNTrackListWidget* trackList, const QString& ratio);
