#pragma once

#include "STNClipViewFields.h"
#include "TNAutoCaptionList.h"

#include <QMap>
#include <QSharedPointer>
#include <QString>

#include <cstdint>

class CTNClip;
class CTNTimeline;
class CTNTimelineCaption;
class CTNTrack;
class CTNTrackWidget;
struct STNCopyData;

using TNClipViewPtr = QSharedPointer<STNClipViewFields>;

// The template marks of one clip on the rows: its list row and index there, its can-replace text
// ("true", "false", or empty when it has none) and its footage id (empty outside a group).
struct STNFootageMark {
    int row = -1;
    int index = -1;
    QString canReplace;
    QString footageId;
};

// Names. The editor's members (app_timeline) are named as the part of the editor that defines them;
// callers elsewhere know some of them by another name. This is the one map (member: other name):
//
//   commands' name here                   -> the editor's member
//   getClipDataByIndex                    -> CTNTrackWidget::getSharedClipDataByIndex, getClipDataByIndex
//   view times (inPoint, outPoint fields) -> CTNClipData::setTimeRange
//   refreshTransitions                    -> CTNTrackWidget::rebuildTransitions
//   addModelObject                        -> CTNTrackWidget::createModelObject
//   modelClipOf                           -> CTNClipData::getModelClip
//   removeClipData                        -> CTNTrackWidget::removeModelObject (the row's own
//                                            removeClipData takes the view alone)
//   modelTrack (a view's transition)      -> CTNTrackWidget::getModelTransitionAfter
//   copyClipData                          -> the copy constructor of CTNClipData
//   isRowShown                            -> CTNTrackWidget::isPinnedShown
//   isTimelineAllTrackEmpty               -> CTNTimelineWidgetManager::isAllTracksEmpty
//   setTimelineAllTrackIsEmpty            -> CTNTimelineWidgetManager::setAllTracksEmpty
//   mainTrackMuted                        -> CTNTimelineWidgetManager::m_mainTrackMuted
//   muteMainTrack                         -> CTNTrackListWidget::onMuteClicked and that flag
//   emitClipClicked, emitDeleteClip       -> CTNTimelineWidgetManager::signalClipClicked, signalDeleteClip
//   emitAddClipFinished, emitClipTrimingFinished, emitUpdateTotalDuration, emitChangeTotalDuration,
//   emitResetTotalDuration                -> CTNTrackListWidget::addClipFinished, clipTrimingFinished,
//                                            updateTotalDuration, changeTotalDuration, resetTotalDuration
//   emitUpdateRatioState, emitChangeTimelineRatio
//                                         -> CTNTimelineWidgetManager::signal_updateRatioState,
//                                            signal_changeTimelineRatio
//   removeAllClipData                     -> CTNTrackWidget::removeAllModelObjects
//   refreshKeyframes, removeAllKeyframes, restoreKeyframes, shiftKeyframes, reverseKeyframes
//                                         -> CTNClipData's members of the same names
//   splitKeyframes, splitBoundCaptions    -> CTNTrackWidget's members of the same names
//   retainImageThumbnail, releaseImageThumbnail
//                                         -> CTNTimelineWidgetManager::addImageThumbnail,
//                                            releaseImageThumbnail
//   footageIdOf, setFootageId, releaseFootageId
//                                         -> CTNClipData::getFootageId, setFootageId;
//                                            CTNTrackListWidget::releaseFootageId
//
//   the binding sub-commands' names       -> the members of ITNBoundCaptionRows
//   refreshCaptionBindings                -> rebuildCaptionBindings
//   refreshMediaRowBindings               -> realignRowCaptions
//   splitAutoCaptions                     -> splitBoundCaptions
//   takeClipDatas                         -> takeItems
//   boundItems from getAutoCaptionItemPtrs -> collectBoundItems
//   relayoutAutoCaptions (a media view's)  -> CTNCmdSubMoveBindingCaption::relayoutAutoCaptions,
//                                            which keeps what it moved for the undo
//   getAutoCaptionItemsOutside            -> CTNCmdTrimClip::getAutoCaptionItemsOutside, measured
//                                            before the model's trim
//   updateInBoundClip (a caption view's)  -> CTNSubCmdTrimBindingCaptionHelper::updateInBoundClip,
//                                            from one start to another, both ways
//   update (a row's repaint)              -> repaint
//
//   the editor's member                   <- the other name some callers use
//   CTNTimelineWidgetManager::isClipSelected          <- isClipDataSelected
//   CTNTimelineWidgetManager::addFootageId            <- registerFootageId
//   CTNTimelineWidgetManager::removeFootageId         <- unregisterFootageId
//   CTNTimelineWidgetManager::getImageThumbnail       <- imageThumbnail
//   CTNTimelineWidgetManager::getKeyframeParamNames   <- keyframeParamNames
//   CTNTimelineWidgetManager::addImageThumbnail       <- retainImageThumbnail
//   CTNTimelineWidgetManager::getOrigin, getRowOrigin <- first margin, second margin
//   CTNTimelineWidgetManager::m_scrollValue           <- scroll offset (setScrollOffset)
//   CTNTimelineWidgetManager::getRulerTickSpacing     <- pixels per tick
//   CTNTimelineWidgetManager::getRulerStep            <- frames per tick
//   CTNTimelineWidgetManager::getDisplayScale         <- font scale
//   CTNTimelineWidgetManager::getDesktopWidth         <- screen width
//   CTNTimelineWidgetManager::m_needleTime            <- current time
//   CTNTimelineWidgetManager::m_toolCursorMode        <- cursor mode
//   CTNClipData::setTimeRange                         <- setInOut
//   CTNClipData::shiftBoundItems                      <- moveBoundCaptions
//   CTNClipData::updateTemplateGroup                  <- updateFootageLabel
//   CTNClipData::viewWidth, viewHeight                <- widthInRow, heightInRow
//   CTNTrackWidget::clipRect                          <- CTNClipData::rectInRow
//   CTNTrackWidget::clipColor                         <- CTNClipData::kindColor
//   CTNRubberWidget::setClipData                      <- prepareForClip
//   CTNTimelineFilter::setDisplayName                 <- setName
//   CTNTrackListWidget::pasteCopyData                 <- addClipFromCopyData
//   CTNTimeLineWidget::pasteRecord (each record)      <- CTNTrackListWidget::paste
//   trimClipEdgeTo (TNClipEdges of the panel)         <- CTNTrackListWidget::trimClipStartTo, trimClipEndTo
//   CTNTrackWidget::reverseLocalClip, reverseNetClip  <- reverseLocalFile, reverseNetFile
//   CTNTrackListWidget::clipDataFromCopyData          <- createClipDataFromCopy
//   CTNTrackListWidget::releaseFootageId              <- releaseFootageGroupIfSingle
//   CTNRubberWidget::setDragPreview                   <- prepareForNewClip

// What the edit commands ask of the timeline editor above the model: its rows by list row and kind
// (with the main row's frozen copy), the clip and transition views in them, the model objects
// behind the views, the snapshots of items, the selection and the editor's signals. The editor's
// track list implements it; the commands hold it as a plain pointer that outlives them.
//
// Rows are the editor's own objects, known here by pointer only. Times are milliseconds.
//
// Threads: GUI thread only.
class ITNTimelineEditor {
public:
    // The row kinds.
    static constexpr int kMainRow = 0;
    static constexpr int kVideoRow = 1;
    static constexpr int kAudioRow = 2;

    // Rows.
    // Null outside the rows between the spacers.
    virtual CTNTrackWidget* trackWidgetAt(int row) const = 0;
    virtual CTNTrackWidget* mainTrackWidget() const = 0;
    // The frozen copy for the main row and the main row for the frozen copy; null otherwise.
    virtual CTNTrackWidget* otherMainTrackWidget(CTNTrackWidget* row) const = 0;
    // The list row; the main row's for the frozen copy; -1 when absent.
    virtual int rowOfTrackWidget(CTNTrackWidget* row) const = 0;
    virtual int rowKind(CTNTrackWidget* row) const = 0;
    // Whether the user sees the row: the frozen copy while it is shown, the main row while it is not.
    virtual bool isRowShown(CTNTrackWidget* row) const = 0;
    // Null for rows of timeline-level items and when the model track is gone.
    virtual CTNTrack* modelTrack(CTNTrackWidget* row) const = 0;
    // The number of rows between the row and the topmost video row; the z value of its items.
    virtual int trackLevel(CTNTrackWidget* row) const = 0;
    virtual int videoTrackCount() const = 0;
    virtual int audioTrackCount() const = 0;
    virtual CTNTimeline* timeline() const = 0;
    // Inserts a row of the kind that fits the view at the list row, with a model track inserted
    // at the index for clips (appended for a negative index), and puts the view into it; null when
    // the model refuses the track.
    virtual CTNTrackWidget* insertTrackRow(int row, const TNClipViewPtr& view, int trackIndex) = 0;
    // Every view of the row goes with its model object, transition views included.
    virtual void removeAllClipData(CTNTrackWidget* row) = 0;
    // Rows other than the main row that hold no view go, with their model tracks.
    virtual void removeEmptyTracks() = 0;
    // A row that removeEmptyTracks would take: its list row, its kind and its model track's index
    // (-1 without one).
    struct SEmptyRow {
        int row = 0;
        int kind = 0;
        int trackIndex = -1;
    };
    // removeEmptyTracks, saying what it took; the rows given back go to their places again, each
    // with a new empty model track at its index.
    virtual QList<SEmptyRow> takeEmptyRows() = 0;
    virtual void restoreEmptyRows(const QList<SEmptyRow>& rows) = 0;
    virtual void setCurrentTrackWidget(CTNTrackWidget* row) = 0;
    // Drops the views a press or drag of the editor holds: an undone add or a delete takes them.
    virtual void resetGestureState() = 0;

    // The views of a row. Each change of them repaints the row.
    virtual int getClipCount(CTNTrackWidget* row) const = 0;
    // Null outside the list.
    virtual TNClipViewPtr getClipDataByIndex(CTNTrackWidget* row, int index) const = 0;
    virtual int indexOfClipData(CTNTrackWidget* row, const STNClipViewFields* view) const = 0;
    // A negative index inserts at the front, one past the end appends.
    virtual void insertClipData(CTNTrackWidget* row, int index, const TNClipViewPtr& view) = 0;
    // Ripple insert: the views from the time on move right by the view's length.
    virtual void insertClipDataAtTime(CTNTrackWidget* row, std::int64_t time, const TNClipViewPtr& view) = 0;
    virtual TNClipViewPtr takeClipDataAt(CTNTrackWidget* row, int index) = 0;
    // The views from the index on move left by the length.
    virtual void shiftClipsLeft(CTNTrackWidget* row, int fromIndex, std::int64_t length) = 0;
    // The views from..to (inclusive, missing ones skipped) move by the delta.
    virtual void shiftClips(CTNTrackWidget* row, int from, int to, std::int64_t delta) = 0;
    // The transition view after the clip view at the index; null when none.
    virtual TNClipViewPtr getTransitionAfterIndex(CTNTrackWidget* row, int index) const = 0;
    // Brings the transition views in line with the clip views and the model track's transitions.
    virtual void refreshTransitions(CTNTrackWidget* row) = 0;
    // The row draws its views again, after a command wrote their fields itself.
    virtual void repaint(CTNTrackWidget* row) = 0;
    // A copy of the view for another row (the fields, no model objects, no selection).
    virtual TNClipViewPtr copyClipData(const STNClipViewFields& view) const = 0;

    // The model behind the views.
    // A media view's clip; null for other views and when the model clip is gone.
    virtual CTNClip* modelClipOf(const STNClipViewFields& view) const = 0;
    // Creates the model object of a view already in the row: its clip at the view's index, its
    // transition after the view's left clip, its timeline effect.
    virtual bool addModelObject(CTNTrackWidget* row, const TNClipViewPtr& view) = 0;
    // Removes the view and its model object: a clip (the gap closed on the main row unless kept,
    // which video rows keep when asked and audio rows always), a transition (its view stays, its
    // mark cleared), a timeline effect.
    virtual void removeClipData(CTNTrackWidget* row, const TNClipViewPtr& view, bool keepGap) = 0;
    // The snapshot of the item a view shows; false, the record unchanged, when it cannot be taken.
    virtual bool copy(CTNTrackWidget* row, const STNClipViewFields& view, STNCopyData* record) = 0;
    // Makes the model object of the view (already in the row) again from a snapshot at the time.
    virtual bool pasteCopyData(
        std::int64_t time, const STNCopyData& record, CTNTrackWidget* row, const TNClipViewPtr& view)
        = 0;
    // Snapshots of every transition the row's model track holds, by the index of the clip before it.
    virtual QMap<int, STNCopyData> transitionsOf(CTNTrackWidget* row) = 0;
    // A fresh view of a snapshot's item at the time, in no row.
    virtual TNClipViewPtr clipDataFromCopyData(const STNCopyData& record, std::int64_t time) const = 0;

    // Keyframes (times in microseconds from the item's start) and animations of a view's item.
    // The view's table is made again from the model.
    virtual void refreshKeyframes(STNClipViewFields* view) = 0;
    // Every keyframe of the item's parameters goes; the table follows.
    virtual void removeAllKeyframes(STNClipViewFields* view) = 0;
    // Writes every value of the table at its time; the view's table follows.
    virtual void restoreKeyframes(STNClipViewFields* view, const TNKeyframeTable& table) = 0;
    // Moves the keyframes by the delta when asked and drops those outside the item.
    virtual void shiftKeyframes(STNClipViewFields* view, std::int32_t delta, bool apply) = 0;
    // A reversed clip's keyframes mirrored in time, on the 1/30 s grid; the view's table follows.
    virtual void reverseKeyframes(STNClipViewFields* view) = 0;
    // The marks of the view at the index from the cut (milliseconds) on go to the view behind it,
    // or to the one after that with a gap, measured from its start.
    virtual void splitKeyframes(CTNTrackWidget* row, std::int64_t cutTime, int index, bool gap) = 0;
    // The captions bound to the clip at the index go to the piece they lie in; the answer is the
    // clip's list before the cut.
    virtual TNAutoCaptionList splitBoundCaptions(CTNTrackWidget* row, std::int64_t cutTime, int index, bool gap) = 0;
    // Fits the in and out animations (microseconds) of the view's clip to its length.
    virtual void fitClipAnimations(CTNTrackWidget* row, STNClipViewFields* view, double inLength, double outLength) = 0;

    // Thumbnails of stills, and the template footage of views' clips.
    virtual void retainImageThumbnail(const QString& path) = 0;
    virtual void releaseImageThumbnail(const QString& path) = 0;
    // Empty without a model clip or an id.
    virtual QString footageIdOf(const STNClipViewFields& view) const = 0;
    virtual void setFootageId(STNClipViewFields* view, const QString& footageId) = 0;
    // A footage group left with a single clip dissolves: that clip loses the id, the current
    // aspect ratio's groups the id.
    virtual void releaseFootageId(const QString& footageId) = 0;
    // The clip at the mark's place takes its can-replace text and footage id; its views and the
    // group labels follow, and an id that no clip carries any more leaves the current aspect
    // ratio's groups.
    virtual void setFootageMark(const STNFootageMark& mark) = 0;

    // Before an edit moves media clips, their views take the caption views bound to them: the
    // main row's from the index on, and unless skipped the selected ones of other rows.
    virtual void recordCaptionBindings(bool skipSelection, int fromIndex) = 0;
    // Every clip that captions of the caption rows name in their tags takes its list of bound
    // captions again from those captions.
    virtual void rebuildCaptionBindings() = 0;
    // The further video and audio rows from the lower of the two list rows up to the higher one
    // take their bound caption views again and put those captions where the views stand.
    virtual void realignRowCaptions(int a, int b) = 0;
    // After the model moved bound captions (each clip command and its undo): the caption views take
    // their captions' spans again, each row in time order (a caption gone takes its view along, a
    // caption made again gets one), and the media views take their bound caption views again.
    virtual void followModelCaptions() = 0;
    // After the model gave captions other layers: their views go to the caption row of each one's
    // layer, or to a new one above the others, and the caption rows they leave empty go.
    virtual void placeCaptionsInLayers(const QList<CTNTimelineCaption*>& captions) = 0;
    // The main track's volume and the mute mark of both main rows.
    virtual void onMuteClicked(bool mute) = 0;

    // Selection and signals.
    virtual void clearSelection() = 0;
    virtual void addSelectedClipData(STNClipViewFields* view) = 0;
    virtual bool isTimelineAllTrackEmpty() const = 0;
    virtual void setTimelineAllTrackIsEmpty(bool empty) = 0;
    virtual bool mainTrackMuted() const = 0;
    // The main track's sound and the switch of both main rows.
    virtual void muteMainTrack(bool muted) = 0;
    virtual void emitClipClicked(STNClipViewFields* view) = 0;
    virtual void emitDeleteClip() = 0;
    virtual void emitAddClipFinished() = 0;
    virtual void emitUpdateTotalDuration() = 0;
    // The timeline's length in microseconds: grown by the first media, back after an undo.
    virtual void emitChangeTotalDuration(std::int64_t length) = 0;
    virtual void emitResetTotalDuration(std::int64_t length) = 0;
    virtual void emitClipTrimingFinished() = 0;
    virtual void emitUpdateRatioState(const QString& ratioName, bool enabled) = 0;
    virtual void emitChangeTimelineRatio(const QString& ratioName) = 0;
    // Several edits made as one (the delete or paste of a selection, their undo and redo): until
    // the outermost group ends, the clicked, deleted and added notices above wait, and then each
    // kind is sent once, with its last value, in the order of the last requests. Each notice
    // refreshes the panels and seeks the preview, which starts the engine that the next edit of
    // the model stops again: once a group, not once an item.
    virtual void beginEditGroup() = 0;
    virtual void endEditGroup() = 0;

    // What the toolbar's and panels' edits of one clip further ask.
    // The edit-panel relay's keyframe time for an edit of the view's item: its selected keyframe,
    // else the needle's time within the item; microseconds from the item's start.
    virtual std::int64_t keyFrameTime(const STNClipViewFields& view) const = 0;
    virtual bool isClipDataSelected(const STNClipViewFields& view) const = 0;
    // Repaints the view's rectangle on its row, widened by 10 pixels on each side.
    virtual void updateClipData(CTNTrackWidget* row, const STNClipViewFields& view) = 0;
    virtual void emitUpdateTrack() = 0;
    // The edit-panel relay tells the panels that the shown clip's mask is of the type now.
    virtual void emitMaskChange(int maskType) = 0;
    // A reversed copy of a local file, made by the row (a modal wait with its own event loop);
    // its path, empty when it failed or the user cancelled.
    virtual QString reverseLocalClip(CTNTrackWidget* row, const QString& sourcePath) = 0;
    // The same made by the server for cloud media.
    virtual QString reverseNetClip(CTNTrackWidget* row, const QString& sourcePath) = 0;
    // The toast of a reversal: forward or back, or its failure.
    virtual void showReverseResult(bool toReversed, bool ok) = 0;
    // The view at the index (and its twin in the frozen copy) takes its clip's file, trims, public
    // path and name again, with new thumbnails.
    virtual void reloadClipFile(CTNTrackWidget* row, int index) = 0;
    // The marks of a tagged effect and a tagged filter on the view at the index and its twin in
    // the frozen copy, each repainted when its marks change.
    virtual void setTaggedMarks(CTNTrackWidget* row, int index, bool effect, bool filter) = 0;

protected:
    ITNTimelineEditor() = default;
    ~ITNTimelineEditor() = default;
};

// An edit group of the editor for as long as it lives.
class CTNEditGroupScope {
public:
    explicit CTNEditGroupScope(ITNTimelineEditor& editor)
        : m_editor(editor)
    {
        m_editor.beginEditGroup();
    }
    ~CTNEditGroupScope() { m_editor.endEditGroup(); }
    CTNEditGroupScope(const CTNEditGroupScope&) = delete;
    CTNEditGroupScope& operator=(const CTNEditGroupScope&) = delete;

private:
    ITNTimelineEditor& m_editor;
};
