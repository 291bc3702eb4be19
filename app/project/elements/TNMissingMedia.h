#pragma once

#include <QStringList>

class CTNTimeline;

// The media files a timeline misses: those of its clips that a placeholder stands in for since the
// draft was read, each once, in the order of the tracks (video, then sound) and their clips. A clip
// pointed at its file again (the tile's Reload) is no longer among them. GUI thread.
QStringList missingMediaFiles(const CTNTimeline& timeline);

// The rows of the clips a placeholder stands in for the file at: video rows (the background track
// is none) and sound rows. GUI thread.
struct STNLostMediaRows {
    bool video = false;
    bool sound = false;
};
STNLostMediaRows lostMediaRows(const CTNTimeline& timeline, const QString& file);
