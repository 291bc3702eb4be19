#pragma once

#include "CTNTimeline.h"
#include "CTNTrackWidget.h"
#include "ITNTimelineEditor.h"

#include <QList>
#include <QObject>
#include <QPointer>

class CTNClipData;
class CTNTimelineWidgetManager;

// The timeline editor's rows of one timeline, from the top: a spacer row, a row for each timeline
// effect, the video tracks from the last down to track 2, the main row (track 1), the audio
// tracks, a spacer row; beside the list the main row's frozen copy. It is what the edit commands
// ask of the editor (ITNTimelineEditor): rows by list row, the views in them, the model objects
// behind the views, snapshots and the selection.
//
// Not drawn yet: the list and its rows are the editor's state without its widgets.
//
// Owns its rows. Topics: rows and their structure (CTNTrackListWidget.cpp), what the commands ask
// (_editor.cpp), keyframes and animations (_keyframes.cpp), snapshots (_copy.cpp), rows made from a
// timeline (_load.cpp).
//
// Threads: GUI thread only.
class CTNTrackListWidget : public QObject, public ITNTimelineEditor {
    Q_OBJECT

public:
    CTNTrackListWidget();
    ~CTNTrackListWidget() override;

    // Makes every row again from the timeline's tracks and effects.
    void loadTimeline(CTNTimeline* timeline);
    // The list's rows, spacers included.
    int rowCount() const { return m_rows.size(); }
    CTNTrackWidget* frozenTrackWidget() const { return m_frozen; }
    CTNTrackWidget* currentTrackWidget() const { return m_currentRow.data(); }
    // The frozen copy shows while the main row is out of view.
    void setFrozenShown(bool shown);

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
    void removeEmptyTracks() override;
    void setCurrentTrackWidget(CTNTrackWidget* row) override;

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
    bool addModelObject(CTNTrackWidget* row, const TNClipViewPtr& view) override;
    void removeClipData(CTNTrackWidget* row, const TNClipViewPtr& view, bool keepGap) override;

    // ITNTimelineEditor: snapshots (_copy.cpp).
    bool copy(CTNTrackWidget* row, const STNClipViewFields& view, STNCopyData* record) override;
    bool pasteCopyData(
        std::int64_t time, const STNCopyData& record, CTNTrackWidget* row, const TNClipViewPtr& view) override;
    QMap<int, STNCopyData> transitionsOf(CTNTrackWidget* row) override;
    TNClipViewPtr clipDataFromCopyData(const STNCopyData& record, std::int64_t time) const override;

    // ITNTimelineEditor: keyframes and animations (_keyframes.cpp).
    void refreshKeyframes(STNClipViewFields* view) override;
    void removeAllKeyframes(STNClipViewFields* view) override;
    void restoreKeyframes(STNClipViewFields* view, const TNKeyframeTable& table) override;
    void shiftKeyframes(STNClipViewFields* view, std::int32_t delta, bool apply) override;
    void splitKeyframes(CTNTrackWidget* row, std::int64_t cutTime, int index, bool gap) override;
    void fitClipAnimations(CTNTrackWidget* row, STNClipViewFields* view, double inLength, double outLength) override;

    // ITNTimelineEditor: thumbnails and template footage (_editor.cpp).
    void retainImageThumbnail(const QString& path) override;
    void releaseImageThumbnail(const QString& path) override;
    QString footageIdOf(const STNClipViewFields& view) const override;
    void setFootageId(STNClipViewFields* view, const QString& footageId) override;
    void releaseFootageId(const QString& footageId) override;

    // ITNTimelineEditor: selection and signals (_editor.cpp).
    void clearSelection() override;
    void addSelectedClipData(STNClipViewFields* view) override;
    bool isTimelineAllTrackEmpty() const override;
    void setTimelineAllTrackIsEmpty(bool empty) override;
    bool mainTrackMuted() const override;
    void emitClipClicked(STNClipViewFields* view) override;
    void emitDeleteClip() override;
    void emitAddClipFinished() override { emit addClipFinished(); }
    void emitUpdateTotalDuration() override { emit updateTotalDuration(); }
    void emitChangeTotalDuration(std::int64_t length) override { emit changeTotalDuration(length); }
    void emitResetTotalDuration(std::int64_t length) override { emit resetTotalDuration(length); }
    void emitClipTrimingFinished() override { emit clipTrimingFinished(); }
    void emitUpdateRatioState(const QString& ratioName, bool enabled) override;
    void emitChangeTimelineRatio(const QString& ratioName) override;

    // A view of the editor's own kind, as the commands hand it back.
    static QSharedPointer<CTNClipData> clipDataOf(const TNClipViewPtr& view);
    static CTNClipData* clipDataOf(STNClipViewFields* view);

signals:
    void addClipFinished();
    void updateTotalDuration();
    // Microseconds.
    void changeTotalDuration(std::int64_t length);
    void resetTotalDuration(std::int64_t length);
    void clipTrimingFinished();

private:
    // The row made for a model track or a timeline effect, with a view for each of its items.
    CTNTrackWidget* makeTrackRow(int kind, CTNTrack* track);
    void clearRows();

    QList<CTNTrackWidget*> m_rows;
    CTNTrackWidget* m_frozen = nullptr;
    QPointer<CTNTrackWidget> m_currentRow;
    QPointer<CTNTimeline> m_timeline;
    CTNTimelineWidgetManager* m_manager;
};
