#pragma once

#include "ITNTimelineEditor.h"

#include <QMap>

class CTNFilter;
class CTNVideoClip;
struct STNCopyData;

// Steps that several edit commands take over the editor's rows in the same way.
class CTNTimelineObj;

namespace TNEditorSteps {

// The row at the list row, or the main row's other widget when the item lies in the frozen copy.
CTNTrackWidget* resolveRow(const ITNTimelineEditor& editor, int row, bool frozen);
bool isMainRow(const ITNTimelineEditor& editor, CTNTrackWidget* row);
bool holdsTransitions(const ITNTimelineEditor& editor, CTNTrackWidget* row);
// The video clip at the index of the list row's model track; null when any of them is missing.
CTNVideoClip* videoClipAt(const ITNTimelineEditor& editor, int row, int index);
// Selects the item in whichever of the two main-row widgets the user sees (its counterpart at the
// index there), and the view itself on any other row.
void selectShown(ITNTimelineEditor& editor, CTNTrackWidget* row, int index, STNClipViewFields* view);
// A copy of the clip view goes into the main row's other widget at its start, the views behind it
// moving right; nothing off the main row.
void mirrorIntoOtherMainRow(ITNTimelineEditor& editor, CTNTrackWidget* row, const STNClipViewFields& view);
// The other widget's view at the index goes and its gap closes; nothing off the main row.
void takeFromOtherMainRow(ITNTimelineEditor& editor, CTNTrackWidget* row, int index, std::int64_t length);
// Snapshots the applied transition after the clip at the index under that index.
void snapshotTransitionAfter(
    ITNTimelineEditor& editor, CTNTrackWidget* row, int index, QMap<int, STNCopyData>& snapshots);
// Makes the snapshotted transitions again after the clips of their keys, in ascending order; a key
// without a join is skipped.
void restoreTransitions(ITNTimelineEditor& editor, CTNTrackWidget* row, const QMap<int, STNCopyData>& snapshots);
// Fits the model's transitions on the row's track to the clips beside them, as an edit or a stored
// draft left them: beside a clip under 200 ms of source a transition goes, and so does one whose
// clips no longer meet; beside one under a second it takes the shorter clip's length, and
// elsewhere no more than that. The row and the main row's other widget then show it. Answers the
// snapshots of the transitions it changed, by the index of the clip before each; a command gives
// them back (restoreTransitions) while its clips keep those indices: a split before it joins the
// pieces, a trim once its clips meet again.
QMap<int, STNCopyData> fitTransitionsToClips(ITNTimelineEditor& editor, CTNTrackWidget* row);
// The lengths (microseconds) of the in and out animations of the video clip at the index of a
// row; 0 for none.
struct ClipAnimations {
    double in = 0.0;
    double out = 0.0;
};
ClipAnimations clipAnimationsOf(const ITNTimelineEditor& editor, CTNTrackWidget* row, int index);
// The same of a clip's property effect.
ClipAnimations clipAnimationsOf(const CTNFilter& propertyFx);
// A still's view counts on its thumbnail while it is on the timeline.
void retainThumbnail(ITNTimelineEditor& editor, const STNClipViewFields& view);
void releaseThumbnail(ITNTimelineEditor& editor, const STNClipViewFields& view);
// What a view leaving the timeline gives up: its reference on a still's thumbnail and its clip's
// place in a template footage group.
void releaseViewResources(ITNTimelineEditor& editor, STNClipViewFields& view);
// No media is left on any row.
bool isTimelineEmpty(const ITNTimelineEditor& editor);
// When no media is left: the timeline is marked empty and no aspect ratio is chosen any more, so
// the saved timelines of the ratios go.
void noteEmptyTimeline(ITNTimelineEditor& editor);
// The model objects of a timeline-level view (its effects, or its caption, compound caption or
// sticker) over the span, microseconds.
void setModelSpan(const STNClipViewFields& view, std::int64_t inPoint, std::int64_t outPoint);
// The stored row position ("uiIndex") of a caption, compound caption or sticker.
void setItemRowPosition(CTNTimelineObj& item, int position);

} // namespace TNEditorSteps
