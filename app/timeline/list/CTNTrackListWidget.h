#pragma once

#include "CTNCmdTrimClip.h"
#include "CTNTimeline.h"
#include "CTNTrackWidget.h"
#include "ITNBoundCaptionRows.h"
#include "ITNTimelineEditor.h"
#include "STNAssetItemInfo.h"
#include "STNCopyData.h"

#include <QHash>
#include <QLine>
#include <QList>
#include <QListWidget>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

class CTNClipData;
class CTNCmdAddBindingCaptionHelper;
class CTNCmdAddClip;
class CTNCmdSubMoveBindingCaption;
class CTNSubCmdDelBindingCaptionHelper;
class CTNSubCmdSpliteBindingCaption;
class CTNSubCmdTrimBindingCaptionHelper;
class CTNRubberBand;
class CTNRubberWidget;
class CTNTimelineCaption;
class CTNTimelineWidgetManager;
class CTNTrackListWidgetItem;

// The timeline editor's list of rows of one timeline, from the top: a spacer row, the caption,
// sticker, effect and adjustment rows, the video tracks from the last down to track 2, the main row
// (track 1), the audio tracks, a spacer row; beside the rows, as a direct child of the list, the
// main row's frozen copy "main_track_frozen", which every lookup answers as the main row. It is
// what the edit commands ask of the editor (ITNTimelineEditor): rows by list row, the views in
// them, the model objects behind the views, snapshots and the selection; and what their binding
// sub-commands ask of the bound caption views (ITNBoundCaptionRows, _boundRows.cpp).
//
// The spacers, the main row and its copy live as long as the list; the other rows come and go.
//
// Owns its rows. Topics: rows and their structure (CTNTrackListWidget.cpp), scrolling and the pinned copy
// (_viewport.cpp), what the commands ask
// (_editor.cpp), keyframes and animations (_keyframes.cpp), snapshots (_copy.cpp), rows made from a
// timeline (_load.cpp).
//
// Threads: GUI thread only.
class CTNTrackListWidget : public QListWidget, public ITNTimelineEditor, public ITNBoundCaptionRows {
    Q_OBJECT

public:
    explicit CTNTrackListWidget(QWidget* parent = nullptr);
    ~CTNTrackListWidget() override;

    // Makes every row again from the timeline's tracks and effects, in the order of their stored
    // row positions, renumbered from 1 where they do not count up so. Null only empties the list.
    // deferIcons leaves the thumbnails to be asked for later (a project being opened).
    void loadTimeline(CTNTimeline* timeline, bool deferIcons = false);
    // The list's rows, spacers included.
    int rowCount() const { return count(); }
    CTNTrackWidget* frozenTrackWidget() const { return m_frozenMainTrackWidget; }
    CTNTrackWidget* currentTrackWidget() const { return m_currentTrackWidget.data(); }
    // The frozen copy shows while the main row is out of view.
    void setFrozenShown(bool shown);
    // A drag's enter, move, leave or drop that came onto the rows over a widget lying on them (the
    // needle), in the viewport's coordinates, handled as one that came directly (gestures/_drop.cpp).
    void takeDragEvent(QEvent* event);

    // ITNTimelineEditor: rows.
    CTNTrackWidget* trackWidgetAt(int row) const override;
    CTNTrackWidget* mainTrackWidget() const override;
    CTNTrackWidget* otherMainTrackWidget(CTNTrackWidget* row) const override;
    int rowOfTrackWidget(CTNTrackWidget* row) const override;
    int rowKind(CTNTrackWidget* row) const override;
    bool isRowShown(CTNTrackWidget* row) const override;
    CTNTrack* modelTrack(CTNTrackWidget* row) const override;
    int trackLevel(CTNTrackWidget* row) const override;
    int videoTrackCount() const override;
    int audioTrackCount() const override;
    CTNTimeline* timeline() const override { return m_timeline.data(); }
    CTNTrackWidget* insertTrackRow(int row, const TNClipViewPtr& view, int trackIndex) override;
    void removeAllClipData(CTNTrackWidget* row) override;
    void removeEmptyTracks() override { removeEmptyTracks(true); }
    QList<SEmptyRow> takeEmptyRows() override;
    void restoreEmptyRows(const QList<SEmptyRow>& rows) override;
    void setCurrentTrackWidget(CTNTrackWidget* row) override;
    // Drops what a press, trim or drag left behind.
    void resetGestureState() override;

    // ITNTimelineEditor: views (_editor.cpp).
    int getClipCount(CTNTrackWidget* row) const override;
    TNClipViewPtr getClipDataByIndex(CTNTrackWidget* row, int index) const override;
    int indexOfClipData(CTNTrackWidget* row, const STNClipViewFields* view) const override;
    void insertClipData(CTNTrackWidget* row, int index, const TNClipViewPtr& view) override;
    void insertClipDataAtTime(CTNTrackWidget* row, std::int64_t time, const TNClipViewPtr& view) override;
    TNClipViewPtr takeClipDataAt(CTNTrackWidget* row, int index) override;
    void shiftClipsLeft(CTNTrackWidget* row, int fromIndex, std::int64_t length) override;
    void shiftClips(CTNTrackWidget* row, int from, int to, std::int64_t delta) override;
    TNClipViewPtr getTransitionAfterIndex(CTNTrackWidget* row, int index) const override;
    void refreshTransitions(CTNTrackWidget* row) override;
    TNClipViewPtr copyClipData(const STNClipViewFields& view) const override;
    CTNClip* modelClipOf(const STNClipViewFields& view) const override;
    bool addModelObject(CTNTrackWidget* row, const TNClipViewPtr& view) override;
    void removeClipData(CTNTrackWidget* row, const TNClipViewPtr& view, bool keepGap) override;

    // ITNTimelineEditor: snapshots (_copy.cpp).
    bool copy(CTNTrackWidget* row, const STNClipViewFields& view, STNCopyData* record) override;
    bool pasteCopyData(
        std::int64_t time, const STNCopyData& record, CTNTrackWidget* row, const TNClipViewPtr& view) override;
    QMap<int, STNCopyData> transitionsOf(CTNTrackWidget* row) override;
    TNClipViewPtr clipDataFromCopyData(const STNCopyData& record, std::int64_t time) const override;
    // The selected item of the current row, a transition excepted, becomes the bridge's clipboard;
    // of several selected items every one does, the main row's first, then the other rows' from
    // the main row outwards, along each row in order, with the transition between two of them
    // after the second.
    void copySelectedToClipboard();

    // ITNTimelineEditor: keyframes and animations (_keyframes.cpp).
    void refreshKeyframes(STNClipViewFields* view) override;
    void removeAllKeyframes(STNClipViewFields* view) override;
    void restoreKeyframes(STNClipViewFields* view, const TNKeyframeTable& table) override;
    void shiftKeyframes(STNClipViewFields* view, std::int32_t delta, bool apply) override;
    void reverseKeyframes(STNClipViewFields* view) override;
    void splitKeyframes(CTNTrackWidget* row, std::int64_t cutTime, int index, bool gap) override;
    TNAutoCaptionList splitBoundCaptions(CTNTrackWidget* row, std::int64_t cutTime, int index, bool gap) override;
    void fitClipAnimations(CTNTrackWidget* row, STNClipViewFields* view, double inLength, double outLength) override;

    // ITNTimelineEditor: thumbnails and template footage (_editor.cpp).
    void retainImageThumbnail(const QString& path) override;
    void releaseImageThumbnail(const QString& path) override;
    QString footageIdOf(const STNClipViewFields& view) const override;
    void setFootageId(STNClipViewFields* view, const QString& footageId) override;
    void releaseFootageId(const QString& footageId) override;
    void setFootageMark(const STNFootageMark& mark) override;
    // Template footage (_footage.cpp): the clip views of the main and further video rows, top to
    // bottom, whose footage id is the one given; none for an empty id.
    QList<CTNClipData*> getClipDatasByFootageId(const QString& footageId) const;

    // ITNTimelineEditor: what edits of one clip further ask (_clipEdits.cpp).
    std::int64_t keyFrameTime(const STNClipViewFields& view) const override;
    bool isClipDataSelected(const STNClipViewFields& view) const override;
    void updateClipData(CTNTrackWidget* row, const STNClipViewFields& view) override;
    void emitUpdateTrack() override { emit updateTrack(); }
    void emitMaskChange(int maskType) override;
    QString reverseLocalClip(CTNTrackWidget* row, const QString& sourcePath) override;
    QString reverseNetClip(CTNTrackWidget* row, const QString& sourcePath) override;
    void showReverseResult(bool toReversed, bool ok) override;
    void reloadClipFile(CTNTrackWidget* row, int index) override;
    void setTaggedMarks(CTNTrackWidget* row, int index, bool effect, bool filter) override;

    // ITNTimelineEditor: selection and signals (_editor.cpp).
    void clearSelection() override;
    void addSelectedClipData(STNClipViewFields* view) override;
    bool isTimelineAllTrackEmpty() const override;
    void setTimelineAllTrackIsEmpty(bool empty) override;
    bool mainTrackMuted() const override;
    void muteMainTrack(bool muted) override;
    void emitClipClicked(STNClipViewFields* view) override;
    void emitDeleteClip() override;
    void emitAddClipFinished() override;
    void emitUpdateTotalDuration() override { emit updateTotalDuration(); }
    void emitChangeTotalDuration(std::int64_t length) override { emit changeTotalDuration(length); }
    void emitResetTotalDuration(std::int64_t length) override { emit resetTotalDuration(length); }
    void emitClipTrimingFinished() override { emit clipTrimingFinished(); }
    void emitUpdateRatioState(const QString& ratioName, bool enabled) override;
    void emitChangeTimelineRatio(const QString& ratioName) override;
    void beginEditGroup() override { ++m_editGroupDepth; }
    void endEditGroup() override;

    // Rows. A new row of a kind, empty and without a model track.
    CTNTrackWidget* insertTrackRow(int row, int kind);
    // A row for the views, of the kind of the first; a video or audio row gets a model track,
    // appended when trackIndex < 0, else inserted there. Null for no views.
    CTNTrackWidget* insertTrackForClips(int row, QList<QSharedPointer<CTNClipData>> clips, int trackIndex);
    CTNTrackWidget* insertTrackForClip(int row, const QSharedPointer<CTNClipData>& clip, int trackIndex);
    // Every row without views but the main one, and their model tracks when asked.
    void removeEmptyTracks(bool removeModelTracks);
    // The same, only among the rows given (all rows without them).
    void removeEmptyRows(bool removeModelTracks, const QSet<CTNTrackWidget*>* among);
    // Empties the list for another timeline: only the spacers and an empty main row stay.
    void resetTracks(bool removeModelTracks);
    // Each track row's number, written to its model track or its model objects; the layers of the
    // rows above the video rows, counted upwards from 0 (the clips' bound-caption lists written
    // again when a caption took another layer).
    void renumberRows();
    void renumberLayers();
    // The spacers keep the rows centred while they are fewer than the list shows.
    void updateSpacerRows();
    // The line where a new row would go: below the row with side 1, else above it.
    void setInsertLine(bool visible, int side, CTNTrackWidget* row);
    // Row queries (_queries.cpp). The first video row is the main row when no other is; the first
    // audio row the bottom spacer's when none is.
    int getMainTrackRow() const;
    int getFirstVideoRow() const;
    int getFirstAudioRow() const;
    // The row under a point of the list, a spacer row too, the pinned copy where it shows; a point
    // between two rows finds a neighbour.
    CTNTrackWidget* getTrackWidgetAt(const QPoint& point) const;
    // The row a new row for the view belongs at, for a view the row does not accept; the target is
    // left as it was where none belongs, and the side set to 0 (above) whenever a row is given.
    void getTargetRowForClip(CTNTrackWidget* row, const CTNClipData* clip, int* target, int* side) const;
    // Places the insertion line for the view dragged over the row at the point (list coordinates)
    // and answers the target row, -1 for none.
    int updateInsertLine(CTNTrackWidget* row, CTNClipData* clip, const QPoint& point, int* side);
    // The layer of a row above the video rows: 0 just above the first video row, counting
    // upwards; a row not among them gets the number of rows above the video rows.
    int getLayerIndex(CTNTrackWidget* row) const;
    // The files of the views on the main, video and audio rows, rows top to bottom.
    QStringList getMediaClipPaths() const;
    static bool isImageFile(const QString& path);
    // Whether the main track's volume is 0; false while no main row has a track.
    bool isMainTrackMuted() const;
    // The view kind a browser item becomes on the timeline.
    static int clipKindOfItemType(TNItemType type);
    CTNClipData* getCurrentClipData() const;
    QList<CTNClipData*> getSelectedClipDatas() const;
    // Caption bindings (_captions.cpp). The caption rows' views by layer and then by in point
    // (microseconds), a later one of the same time in place of the earlier.
    QMap<int, QMap<std::int64_t, QSharedPointer<CTNClipData>>> getCaptionClipDatasByLayer() const;
    // The main row's views from the index on (during an edge trim: from the pressed clip, and none
    // when the trim is not on the main row), and unless skipped the selected media views of other
    // rows, take their bound captions from their model clips.
    void recordCaptionBindings(bool skipSelection, int fromIndex) override;
    void rebuildCaptionBindings() override;
    void realignRowCaptions(int a, int b) override;
    void followModelCaptions() override;
    void placeCaptionsInLayers(const QList<CTNTimelineCaption*>& captions) override;
    // Repaints the caption rows, which show the bindings of captions to clips.
    void updateCaptionRows();

    // ITNBoundCaptionRows (_boundRows.cpp), beside the members it shares with ITNTimelineEditor.
    CTNTrackWidget* placeInCaptionRow(int row, const QList<TNClipViewPtr>& views, int trackIndex) override;
    void updateCaptionTracks() override { updateCaptionRows(); }
    void insertClipDataInOrder(CTNTrackWidget* row, const TNClipViewPtr& view) override;
    QList<TNClipViewPtr> takeItems(CTNTrackWidget* row, const QList<TNClipViewPtr>& views) override;
    bool canHold(CTNTrackWidget* row, const QList<TNClipViewPtr>& views, int kind) const override;
    void refreshBoundItems(CTNTrackWidget* row, int from, int to, const STNClipViewFields* except) override;
    void syncBoundCaptions(CTNTrackWidget* row, int first, int last, bool repaint) override;
    void repaint(CTNTrackWidget* row) override;
    CTNTrackWidget* ownerTrack(const STNClipViewFields& view) const override;
    QList<TNClipViewPtr> boundItems(const STNClipViewFields& view) const override;
    void collectBoundItems(STNClipViewFields* view) override;
    void removeBoundItem(STNClipViewFields* view, const STNClipViewFields* item) override;
    void shiftBoundItems(STNClipViewFields* view, std::int64_t delta) override;
    TNAutoCaptionList getAutoCaptionList(const STNClipViewFields& view) const override;
    void setAutoCaptionList(STNClipViewFields* view, const TNAutoCaptionList& list) override;
    void rebindAutoCaptions(STNClipViewFields* view) override;
    void removeAutoCaptionItems(STNClipViewFields* view, const QList<TNClipViewPtr>& items) override;
    void removeFromBoundClip(STNClipViewFields* view, int zValue, std::int64_t inPoint) override;
    // The binding sub-commands of the clip commands this list's gestures and the timeline panel
    // build, each with this list as its track list. A delete or trim gets one only for a media view
    // whose clip lists captions, a bound caption, or a view of the main row; null otherwise.
    QSharedPointer<CTNCmdAddBindingCaptionHelper> addBindingStep();
    QSharedPointer<CTNCmdSubMoveBindingCaption> moveBindingStep();
    QSharedPointer<CTNSubCmdDelBindingCaptionHelper> deleteBindingStep(const CTNClipData& view);
    QSharedPointer<CTNSubCmdTrimBindingCaptionHelper> trimBindingStep(const CTNClipData& view);
    QSharedPointer<CTNSubCmdSpliteBindingCaption> splitBindingStep();
    // Every row and the pinned copy refresh the thumbnails of their visible views.
    void refreshAllRowIcons(bool requestIcons);

    // Adding a browser material without a drag (_add.cpp): at the time (milliseconds), on the
    // selected clip's trims and speed when asked, as one undoable add; a transition goes on the
    // main row's cut nearest the time, or the user is told why not.
    void addAssetAtTime(std::int64_t time, const STNAssetItemInfo& item, bool onSelectedClip);
    QSharedPointer<CTNClipData> createClipDataFromAsset(const STNAssetItemInfo& item) const;
    // The row the view goes on at the time, made current; no current row when a new row is needed
    // at the answered number.
    int findRowForClip(std::int64_t time, CTNClipData* view);

    // Transition views and clip volume (_transitions.cpp). Every transition view of the video rows
    // and the pinned copy, or one view and its twin on the other main row, takes the duration of
    // its model transition, centred on its left clip's out.
    void layoutAllTransitions();
    void layoutTransition(CTNClipData* transitionView);
    // While a transition is dragged over the row (its view's in point the time under the cursor):
    // fits the view to the cut of the two touching video clips nearest that time and shows the
    // drop marker there; false where there is no such pair.
    bool previewTransitionDrop(CTNTrackWidget* row, CTNClipData* transitionView);
    // Half the model clip's volume gain, the height of the view's waveform.
    void updateClipVolume(CTNClipData* view);

    // The horizontal scroll of the timeline: the editor's time windows and thumbnails follow it.
    void setHorizontalOffset(int value);
    bool isInsertLineVisible() const { return m_insertLineVisible; }
    QLine insertLine() const { return m_insertLine; }
    // Shift is held: the timeline panel sets and clears it.
    bool m_shiftPressed = false;

    // Gestures (gestures/). The position questions of drags (_snapping.cpp), times in milliseconds,
    // -1 for none: the needle or the nearest item edge within 10 px of the time; a target already
    // set on entry is kept once the needle misses.
    void findAttractTime(const CTNClipData* moving, std::int64_t time, std::int64_t* target, bool skipMainRow) const;
    // At most one of the two targets is set.
    void findAttractTimes(const CTNClipData* moving, std::int64_t* inTarget, std::int64_t* outTarget) const;
    std::int64_t snapNeedleTime(std::int64_t time) const;
    // The previous or next clip edge; the time itself when there is none.
    std::int64_t findEditPoint(std::int64_t time, bool forward) const;
    // The first n for which no adjustment layer is named "filter<n>".
    int nextAdjustFilterIndex() const;
    // The keyframe mark of the item within 10 px of the point (row coordinates); its key in
    // microseconds from the item's start.
    bool keyframeAt(const QPoint& pointInRow, const CTNClipData* clip, const QRect& itemRect, std::int64_t& key) const;
    // One placement step of the moved item at the pointer's last position (_move.cpp): the drag
    // preview follows the pointer, the item previews in the row under it, or a new row is offered.
    // The timeline panel calls it again when it scrolls under a still pointer.
    void moveStep();
    // Keyframe drags of the item's selected keyframes (_keyframes.cpp), keys in microseconds from
    // its start, x in list coordinates.
    void pressKeyframe(std::int64_t key, CTNClipData* clip);
    void dragKeyframes(int x, CTNClipData* clip);
    void releaseKeyframes(int x, CTNClipData* clip);

    // A view of the editor's own kind, as the commands hand it back.
    static QSharedPointer<CTNClipData> clipDataOf(const TNClipViewPtr& view);
    static CTNClipData* clipDataOf(STNClipViewFields* view);

public slots:
    // The frozen copy shows at the edge the main row passed; the selection follows.
    void onMainTrackPosChanged();
    // Rows far outside the view are hidden.
    void onVerScrollBarChanged();
    // The main track's volume and the mute mark of both main rows.
    void onMuteClicked(bool mute) override;
    // The can-replace mark of a clip in template editing, and of the other selected ones; an
    // unchecked clip leaves its footage group, which dissolves when one clip is left.
    void on_templateEditChecked(bool checked, CTNClipData* clipData);

signals:
    // A timeline with no track beside the background and main ones: the timeline makes its tracks.
    void updateTrack();
    // The mouse left the list: the timeline drops its hover line and seeks back to the needle.
    void hidePreviewLineAndSeekOldTime();
    void addClipFinished();
    // The first media of an empty main row has given the timeline its shape.
    void firstMediaShapedTimeline();
    void updateTotalDuration();
    // Microseconds.
    void changeTotalDuration(std::int64_t length);
    void resetTotalDuration(std::int64_t length);
    void clipTrimingFinished();
    // What the gestures tell the timeline panel: the trimmed edge's time (milliseconds), a right
    // click at a time (milliseconds) on a row or none, a clip dragged to a global point and let
    // go, a keyframe clicked (microseconds), and the snap line of a dragged edge (milliseconds).
    void seekOnClipTriming(std::int64_t time);
    void rightButtonClicked(std::int64_t time, CTNTrackWidget* trackWidget);
    void clipMoving(QPoint globalPos);
    void clipMovingStop();
    void signalChagngeNeedle(std::int64_t time);
    void signalAttractLineVisibleChanged(bool visible, std::int64_t time);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Gestures (gestures/_mouse.cpp): press, selection, trims, splits, moves and keyframe drags.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Drags of browser materials (gestures/_drop.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Turns with exactly Control or Shift are the timeline's (zoom and horizontal scroll).
    void wheelEvent(QWheelEvent* event) override;

private:
    // The widget of any row, spacers included; null outside the list.
    CTNTrackWidget* rowWidget(int row) const;
    QList<CTNTrackWidget*> rowWidgets() const;
    // The row widgets in list order: every placement question of a drag step walks the rows, and
    // QListWidget::item casts the model at each call. Made again after the model's rows changed or
    // a row got its widget; a row widget is deleted only after its item left the list.
    const QVector<CTNTrackWidget*>& rowsInOrder() const;
    void rowsChanged() { m_rowsInOrderStale = true; }
    // Inserts the item with its row widget and renumbers nothing.
    CTNTrackWidget* insertRow(int row, int kind, CTNTrack* track);
    void setRowWidget(CTNTrackListWidgetItem* item, CTNTrackWidget* widget);
    void followSelectionToShownMainRow(bool pinned);
    // The main row and its copy show the track.
    void setMainTrack(CTNTrack* track);
    // Fits the transition view over the cut; false, after telling the user why, when none fits.
    bool placeTransition(std::int64_t time, const STNAssetItemInfo& item, CTNClipData* view, bool* frozen);
    void clearFootageId(CTNClipData* view);
    STNFootageMark footageMarkOf(CTNClipData& view) const;
    // A click on the item's "Replacable" box: the mark turns, on every selected clip too, and the
    // change is recorded as a command.
    void toggleReplaceable(CTNClipData* item);
    void copySelectionToClipboard();
    // Caption bindings (_captions.cpp). Each caption's layer and in point, by which the clips'
    // lists name it; after the layers changed, every list names its captions by their new layers.
    using TNCaptionPairs = QHash<const CTNTimelineCaption*, QPair<int, std::int64_t>>;
    TNCaptionPairs captionPairs() const;
    void renameCaptionPairs(const TNCaptionPairs& before);

    // The views of the video rows whose footage id is shared show their group's label.
    void labelFootageGroups(const QMap<QString, int>& footageCounts);
    // The notices an edit group holds back (_editor.cpp): sent at once outside a group, else kept
    // as the last of their kind.
    enum class EHeldNotice { ClipClicked, DeleteClip, AddClipFinished };
    struct SHeldNotice {
        EHeldNotice kind;
        QPointer<CTNClipData> clicked;
    };
    void sendOrHold(const SHeldNotice& notice);
    void send(const SHeldNotice& notice);

    CTNTimelineWidgetManager* m_manager;
    CTNTrackListWidgetItem* m_mainTrackItem;
    CTNTrackListWidgetItem* m_topSpacerItem;
    CTNTrackListWidgetItem* m_bottomSpacerItem;
    CTNTrackWidget* m_mainTrackWidget;
    CTNTrackWidget* m_frozenMainTrackWidget;
    CTNTrackWidget* m_topSpacerWidget;
    CTNTrackWidget* m_bottomSpacerWidget;
    bool m_insertLineVisible = false;
    QLine m_insertLine;
    CTNRubberBand* m_rubberBand;
    CTNRubberWidget* m_dragPreviewWidget;
    QPointer<CTNTrackWidget> m_currentTrackWidget;
    QPointer<CTNTimeline> m_timeline;
    mutable QVector<CTNTrackWidget*> m_rowsInOrder;
    mutable bool m_rowsInOrderStale = true;
    int m_editGroupDepth = 0;
    QList<SHeldNotice> m_heldNotices;

    // Gestures (gestures/).
    // What the press on an item's edge found (_trim.cpp): the item's values, the free time beside
    // it (-1 after it: unbounded), how far its model object was opened to the left, its keyframes,
    // and how far the preview has moved its neighbours on the main row.
    struct STrimPress {
        CTNCmdTrimClip::Values values;
        int index = -1;
        std::int64_t gapBefore = 0;
        std::int64_t gapAfter = -1;
        std::int64_t limit = 0;
        TNKeyframeTable keyframes;
        std::int64_t neighbourShift = 0;
    };
    // The row's item at the press, or the nothing under it.
    CTNClipData* pressedItemAt(CTNTrackWidget* row, const QPoint& listPos, std::int64_t time) const;
    void pressItem(CTNTrackWidget* row, CTNClipData* item, bool control);
    void pressNothing(CTNTrackWidget* row, std::int64_t time);
    void pressInTemplateMode(CTNTrackWidget* row, const QPoint& pointInRow, std::int64_t time, bool control);
    void updateCursor(const QPoint& listPos);
    // Trims (_trim.cpp).
    bool pressTrimHandle(CTNTrackWidget* row, CTNClipData* item, const QPoint& pointInRow);
    void openModelForTrim(CTNTrackWidget* row, CTNClipData* item);
    void resetModelAfterTrim(CTNTrackWidget* row, CTNClipData* item);
    // A trim the press began and another gesture took over: the model back as pressed.
    void cancelTrimPress(CTNTrackWidget* row, CTNClipData* item);
    void trimStep(int x);
    std::int64_t trimTransition(CTNTrackWidget* row, CTNClipData* item, std::int64_t delta);
    std::int64_t trimFloating(CTNClipData* item, std::int64_t delta, bool withinRoom);
    std::int64_t trimMedia(CTNClipData* item, std::int64_t delta, bool mainRow);
    void shiftTrimNeighbours(CTNTrackWidget* row, std::int64_t shift);
    void finishTrim(CTNTrackWidget* row);
    void split(CTNTrackWidget* row, std::int64_t time);
    // Moves (_move.cpp).
    void takeFromItsRow(CTNClipData* item);
    void finishMove();
    bool putBackMovedItem(CTNClipData* item);
    int furtherVideoRowCount() const;
    // A refusal shows once the event that caused it returned (a drop's exchange must end first).
    void showRefusal(const QString& text);
    QPoint listPosOf(const QMouseEvent* event) const;
    // Drops (_drop.cpp). Several materials: media only, each kind end to end.
    bool dragEnterMultiple(QDropEvent* event, QList<STNAssetItemInfo>& records);
    bool dragMoveMultiple(QDropEvent* event);
    bool dropMultiple(QDropEvent* event);
    QPoint listPosOfDrop(const QDropEvent* event) const;
    // An effect or filter over a video clip (_dropOntoClip.cpp): holding it there leaves the rows
    // as they are; the drop gives the clip the material's effect, false when nothing changed.
    bool holdOverClip(CTNTrackWidget* row, CTNClipData* view, std::int64_t time);
    bool dropOntoClip(const QPoint& listPos, const STNAssetItemInfo& material);
    void placeDragPreview(const QPoint& listPos, int height);
    void takeDraggedView(CTNClipData* view);
    void previewDraggedView(CTNTrackWidget* row, const QSharedPointer<CTNClipData>& view, std::int64_t time);
    // The dragged views go, and the user is told why once the drop returned.
    void refuseDrop(QDropEvent* event, const QString& text);
    std::int64_t timeUnder(CTNTrackWidget* row, const QPoint& listPos) const;

    bool m_mousePressed = false;
    bool m_trimLeftEdge = false;
    bool m_keyframeDragging = false;
    bool m_keyframeRightPressed = false;
    bool m_movingLeft = false;
    bool m_dropOntoClip = false;
    bool m_attractVisible = false;
    QPointer<CTNTrackWidget> m_pressedTrackWidget;
    QPointer<CTNTrackWidget> m_dragTargetTrackWidget;
    // List coordinates.
    QPoint m_pressPos;
    QPoint m_pressClipPos;
    QPoint m_lastGlobalPos;
    int m_lastMoveX = 0;
    int m_dropRow = -1;
    int m_dropRowSide = 0;
    std::int64_t m_keyframeUnderMouse = 0;
    int m_dropClipIndex = -1;
    std::int64_t m_dropTime = 0;
    STrimPress m_trimPress;
    // The "before" record of a keyframe drag.
    STNCopyData m_copyData;

    // What a press, trim or drag holds until its release.
    bool m_clipMoved = false;
    bool m_trimming = false;
    QPointer<CTNClipData> m_pressedClip;
    QSharedPointer<CTNClipData> m_dragClip;
    QList<QSharedPointer<CTNClipData>> m_dragPendingList;
    QList<QSharedPointer<CTNCmdAddClip>> m_dropFileList;
};
