#pragma once

#include "ITNTimelineEditor.h"

class CTNClip;
struct STNCopyData;

// The steps that the panels' clip edits share: a clip made again from a snapshot, and its view
// selected again.
namespace TNClipRestore {

// A new clip with the snapshot's settings takes the place of the clip at the index of the list
// row: on the main row the view's file put in before it, elsewhere the snapshot's laid over it at
// the view's time, with the view's trims; the paths and name only the application keeps go over,
// and the transitions beside it come back. The new clip; null, the old one kept as it was, when
// the row, its model track, the view, the clip or the new clip is missing. The view stays.
CTNClip* restoreFromSnapshot(ITNTimelineEditor& editor, int row, int index, const STNCopyData& snapshot);

// Unless the editor's selection holds the view, it becomes the only one (and is repainted); then
// the view's panel is shown, always or only when it was not selected.
enum class ClickSignal { Always, WhenNewlySelected };
void reselect(ITNTimelineEditor& editor, CTNTrackWidget* row, STNClipViewFields& view, ClickSignal signal);

} // namespace TNClipRestore
