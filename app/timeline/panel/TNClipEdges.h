#pragma once

#include <cstdint>

class CTNClipData;
class CTNTrackListWidget;

// The clip edges of the track list's rows that the needle snaps to, jumps between and trims at.
// Times are milliseconds.

// The nearest clip start or end (or keyframe of a selected clip view) within 10 pixels of the
// time; the time itself when none is.
std::int64_t snapTimeToClipEdges(const CTNTrackListWidget& list, std::int64_t time);
// The nearest clip start or end of all rows after (forward) or before the time; edges within 100
// milliseconds of the time count as the time's own. The time itself when there is none.
std::int64_t nearestClipEdge(const CTNTrackListWidget& list, std::int64_t time, bool forward);
// Trims the clip's start (or end) to the time as one undoable trim.
void trimClipEdgeTo(CTNTrackListWidget& list, CTNClipData* view, std::int64_t time, bool start);
