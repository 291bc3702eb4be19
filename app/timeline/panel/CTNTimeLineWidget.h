#pragma once

#include "CTNEditPanelWidgetManager.h"
#include "ITNAddTrackCallback.h"
#include "ITNCropDialog.h"
#include "STNAssetItemInfo.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <memory>
#include <optional>

class CTNClip;
class CTNClipData;
class CTNCmdDelClip;
class CTNCmdPasteClip;
class CTNCommand;
class CTNEngineManager;
class CTNMainEditWindow;
class CTNTimeline;
class CTNTimelineCaption;
class CTNTimelineNeedle;
class CTNTimelinePreviewLine;
class CTNTimelineWidgetManager;
class CTNTrackListWidget;
class CTNTrackWidget;
class CTNSpeechCaptionRows;
class CTNVoiceIdentifyHelper;
class CTNVoiceParam;
class CTNWaitingDialog;
class QAction;
class QHoverEvent;
class QMenu;
struct CTNTimeLineWidgetForm;
struct STNCopyData;

// The timeline panel at the bottom of the main edit window: the toolbar, the time ruler, the track
// list, the horizontal scroll bar, the play-head needle, the hover preview line, the attract line
// and the clip, paste and group menus. Its buttons, menu entries and slots build the undoable edit
// commands, and it keeps the editor state's zoom and scroll, the needle and the preview in step.
// Times are milliseconds, except where a signal or slot says microseconds.
//
// Topics: construction and input (CTNTimeLineWidget.cpp), zoom, scroll and duration (_zoom.cpp),
// needle, preview line and seeking (_needle.cpp), toolbar actions (_actions.cpp), the menus and the
// clipboard (_menus.cpp), template footage groups (_groups.cpp), the refresh after edits
// (_refresh.cpp), speech to caption (_speech.cpp).
//
// Threads: GUI thread only.
class CTNTimeLineWidget : public QFrame, public ITNAddTrackCallback {
    Q_OBJECT
    Q_INTERFACES(ITNAddTrackCallback)

public:
    // The starting scroll length: three and a half hours.
    static constexpr std::int64_t kStartScrollLength = 12600000;
    // The largest zoom: 1.8 pixels per millisecond on the slider's scale.
    static constexpr int kRulerSliderMaximum = 1799999;

    CTNTimeLineWidget(QWidget* parent, CTNMainEditWindow* mainWindow);
    ~CTNTimeLineWidget() override;

    CTNTrackListWidget* trackListWidget() const;
    // Timelines, template state and materials (_timelines.cpp). The timeline the panel shows and
    // seeks: its rows are made again from it.
    void setTimeline(CTNTimeline* timeline);
    CTNTimeline* currentTimeline() const { return m_curTimeline.data(); }
    // Template state is the editor state's flag, set by the template edit window, which calls
    // applyTemplateState on entering and leaving: the editing buttons are locked meanwhile.
    bool isTemplateState() const;
    void applyTemplateState();
    // Every clip made from the material at oriPath (its "oriPath" attachment) takes the reloaded
    // material's file, address and name.
    void reloadAsset(const STNAssetItemInfo* info, QString oriPath);
    // The clips whose reversed copy is gone (named by their "oriPath" attachment) while their source
    // is there are reversed again, one copy for each lost file, each behind the reverse dialog; the
    // number of clips that play reversed again.
    int reverseLostClipsAgain();
    // The draft's materials, kept for the main edit window.
    void setMaterialList(QStringList list);
    QStringList materialList() const { return m_materialList; }

    // Zoom, scroll and duration (_zoom.cpp).
    void setDuration(const std::int64_t& duration) override;
    void setZoomScale(double scale);
    // The next zoom step keeps the time under this x of the panel where it is, while the pointer's
    // preview line shows (else the needle stays).
    void setZoomAnchor(int x);
    static double fitScale(int width, std::int64_t length);
    void resetRulerSliderRange();
    void resetZoom();
    void fitZoomToDuration();
    // Whether the rows show the timeline from its start to its end at their zoom and scroll.
    bool showsWholeTimeline() const;
    // The scroll length 3.5 times the timeline's length, as a loaded timeline (an opened draft) has
    // it; a zoom that showed the whole length still does, a closer one keeps its scale where the new
    // length leaves room for it.
    void fitRulerToTimeline();
    // After an edit, an undo or a redo: the zoom stays where the user put it, and the scroll length
    // grows when the timeline passes its end (growRulerToTimeline), so that all of it stays in
    // reach; only content back in an empty timeline, whose zoom no one chose, is fitted.
    void keepZoomAcrossEdit();
    // The scroll length 3.5 times the timeline's length once the timeline passes it, at the same
    // scale.
    void growRulerToTimeline();
    void updateZoomButtons();
    void setScrollLengthFromDuration(std::int64_t duration);
    // Microseconds.
    std::int64_t rulerDuration() const;
    std::int64_t scrollLength() const { return m_scrollLength; }
    int rulerSliderValue() const;
    int scrollBarValue() const;
    void setPendingRulerValue(std::int64_t value) { m_pendingRulerValue = value; }
    void restoreScrollValue(int value);
    void autoScrollAt(int x);
    void autoScrollStep();
    void keepNeedleVisible();
    bool isAutoScrolling() const { return m_autoScrollTimer != -1; }

    // Needle and seeking (_needle.cpp). needleTime() and previewLineTime() are microseconds.
    void setNeedleTime(std::int64_t time);
    void seekTo(std::int64_t time);
    std::int64_t needleTime() const;
    std::int64_t previewLineTime() const;
    CTNTimelineNeedle* needle() const { return m_needle; }
    CTNTimelinePreviewLine* previewLine() const { return m_previewLine; }
    CTNTimelinePreviewLine* attractLine() const { return m_attractLine; }
    void stepFrame(bool forward);
    void jumpToClipEdge(bool forward);
    void trimClipToNeedle(bool start);

    // Toolbar actions (_actions.cpp).
    void splitClip(bool usePreviewLine);
    void addAssetItem(const STNAssetItemInfo* info, bool atCurrentClip);
    bool hasReplaceableClip();
    void updateSplitFreezeUpend();
    void updateSwitchButtons();
    // Caption binding (_binding.cpp): the selected captions bound to the selected clip or unbound,
    // as one edit, and whether the selection can be bound or unbound.
    void bindCaptions(bool bind);
    bool captionBindingState(bool* canBind, bool* canUnbind) const;
    // The binding button: enabled when the selection can be bound or unbound, checked when it is
    // bound.
    void updateBindingButton();
    void enableBindingEntries();

    // Menus and the clipboard (_menus.cpp).
    QAction* findClipMenuAction(const QString& text) const;
    QAction* findGroupMenuAction(const QString& text) const;
    QMenu* clipMenu() const { return m_clipMenu; }
    QMenu* pasteMenu() const { return m_pasteMenu; }
    void copySelectedClip();
    void cutSelectedClip();
    void pasteClip(std::int64_t time);
    void rememberPastePosition();
    void pasteAtNeedle();
    // Template footage groups (_groups.cpp), in template state only: the selected clips share one
    // footage id (true) or give theirs up.
    void groupSelectedClips(bool group);
    static void countFootageGroups(const QList<CTNClipData*>& clips, QMap<QString, int>& groups);
    static bool areClipsReplaceable(const QList<CTNClipData*>& clips);
    std::int64_t pastePosition() const { return m_pastePosition; }

    // The crop button's dialog; without a factory the button crops nothing.
    void setCropDialogFactory(TNCropDialogFactory factory) { m_cropDialogFactory = std::move(factory); }

    // Selection (_refresh.cpp).
    void selectAllClips();
    void clearClipSelection();

    // Speech to caption (_speech.cpp): the selected media views, else those of the current media
    // row; their model clips in the same order. While a run identifies, the refresh after edits
    // leaves the preview and the edit panels alone.
    QList<CTNClipData*> identifyClipDatas() const;
    QList<CTNClip*> identifyClips() const;
    bool isIdentifying() const { return m_identifying; }

signals:
    // Times are microseconds. Spelt int64_t, as the monitor's wiring names them.
    void setCurrentTimeline(CTNTimeline* timeline, int64_t curTime);
    void timelineSeekChange(int64_t time);
    void signalTimelineUpdate(CTNTimeline* timeline, CTNClipData* clipWidget);
    void signalNeedleMouseisPressed(bool isPressed, bool preview = false);
    void signalAssetRefCountChanged(QStringList pathList, bool isAdd);
    void showWindowCover(bool show);
    void signalPreviewLineSeekCurTime(int64_t time, int64_t needlePos);
    void previewLineVisibleChanged(bool visible);
    void signalAddFirstClipFinished();
    void signalMultiAssetNoSelected();
    void signalNeedlePosChanged(std::int64_t time);

public slots:
    // The aspect ratio's saved timeline becomes the panel's and the rows'.
    void onTimelineRatioChanged(QString ratioStr);
    // A new, empty main timeline of the size (width, height).
    void onCreateRatioTimeline(QPoint size);
    // Speech to caption (_speech.cpp): a start (bIsdelete: the captions bound to the clips go
    // first), the recogniser's end, the waiting veil's cancel.
    void onIdentifyCaption(bool bIsdelete);
    void onidentifyAudioFinish();
    void onCancelIdentifyCaption();
    void onSeekTimeByOut(std::int64_t time);
    // A pick in the preview: the track's index (-1 for nothing), the item's in point in
    // milliseconds, 0 for a media clip.
    void onClickedClipByout(int trackid, std::int64_t clipInPoint, int clipType);
    void onSpeedChanged();
    void onAnimationChanged();
    void onRulerSliderValueChanged(int value);
    void onSliderReleased();
    void OnNeedlePosChanged(int pos);
    void on_scrollBar_valueChanged(int value);
    void onChangeTotalDuration(std::int64_t duration);
    void onUpdateTotalDuration();
    void onResetTotalDuration(std::int64_t timelineLength);
    void onClipAddCancel(TNItemType itemType);
    void onChangeNeedlePos(int pos);
    void onClickKeyframeMoveNeelde(std::int64_t time);
    void onCursorComboBoxIndexChanged(int index);
    void onUpdateTrack();
    void onSeekClipTriming(std::int64_t curTime);
    void onClipTrimFinished();
    void onCurEditClipChanged();
    void onRightButtonClicked(std::int64_t time, CTNTrackWidget* trackWidget);
    void onBtnTriggered();
    void onSaveOpration();
    void onAfterDeleteClip();
    void addItem(const STNAssetItemInfo* info);
    void onAddClipFinished();
    void onAttractLineVisibleChanged(bool visible, std::int64_t time);
    void on_bigSlider_clicked();
    void on_smallSlider_clicked();
    void onNeedleMoveStop();
    void onNeedleMouseisPressed(bool isPressed);
    void onTransitionParamChanged();
    void onTransitionApplyAll();
    void onEditApplyAll(bool isVideoClip);
    void onSignalAudioChange();
    // The caption panel's text box renamed the caption: its view, the current one, shows the text.
    void onCaptionBoundChangebyEditPanel(CTNTimelineCaption* caption, EDITOPERATION operation);
    void on_btn_splite_clicked();
    void on_btn_del_clicked();
    void on_btn_copy_clicked();
    void on_btn_freeze_clicked();
    void on_btn_mirror_clicked();
    void on_btn_upend_clicked();
    void on_btn_rotate_clicked();
    void on_btn_undo_clicked();
    void on_btn_redo_clicked();
    void on_btn_trim_clicked();
    void on_btn_binding_clicked();
    void onShowPreviewLineAndSeekCurTime(int posX);
    void onHidePreviewLineAndSeekOldTime();
    void onClipMoving(QPoint pos);
    void onClipMovingStop();
    void onClipKeyFrameChange();
    void delKeyframe(bool isDelAll);
    // The easing curve of the keyframe menu, by name, between the two keyframes of the current
    // item around the relay's keyframe time.
    void setKeyframeCurve(QString type);
    void on_btn_hoverLineSwitch_clicked();
    void on_btn_magnetSwitch_clicked();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void setButtonIcons();
    void connectTrackList();
    // The hover line shows only while the pointer is over the rows or the ruler: where a hover
    // event over one of them has the pointer (global), and whether that is over them.
    QPoint hoveringPointer(const QWidget* watched, const QHoverEvent& hover) const;
    bool isOverRowsOrRuler(const QPoint& global) const;
    // Menus (_menus.cpp).
    QMenu* newMenu();
    void addMenuAction(const QString& text, QMenu* menu);
    void createClipMenu();
    void createGroupMenu();
    void setMenuActionEnabled(const QString& text, bool enabled);
    // Paste (_paste.cpp). Where one copied item goes at the time: the current row (the main row
    // at its end) when it takes the item there, else the row where such an item belongs, or a new
    // one; none for a transition, or, refused then, for a video clip that would need a sixth video
    // row.
    struct SPastePlace {
        std::int64_t time = 0;
        int row = -1;
        int index = 0;
        bool frozen = false;
        bool newRow = false;
    };
    std::optional<SPastePlace> pastePlaceOf(
        const STNCopyData& record, std::int64_t time, CTNTrackWidget* current, bool* refused);
    static QSharedPointer<CTNCmdPasteClip> pasteOf(
        CTNTrackListWidget* list, const STNCopyData& record, const SPastePlace& place);
    // One copied item pasted as one edit, with the current row.
    void pasteRecord(const STNCopyData& record, std::int64_t time);
    // Several copied items pasted as one edit, each placed as one item is, its current row the row
    // it was copied from: they keep their distances from the earliest of them, which goes at the
    // time, and clips of the main row go to its end, the others then lying over them as they lay
    // when copied. A transition joins the copies of its two clips where they meet again.
    void pasteRecords(const QList<STNCopyData>& records, std::int64_t time);
    struct SGroupPaste;
    // The paste of the group's item at the place in its list, at its turn; null for none.
    QSharedPointer<CTNCmdPasteClip> groupPasteOf(SGroupPaste& run, int at);
    // Groups (_groups.cpp): whether the selection can become one group; the group menu.
    bool canGroupSelection() const;
    void openGroupMenu();
    // Separates the audio of the current video clip onto an audio row at the clip's start.
    void separateAudio();
    // Zoom and scroll (_zoom.cpp).
    void zoomByStep(int direction);
    void startAutoScroll(int step);
    void stopAutoScroll();
    // The scroll bar's maximum for the scroll length at the state's scale, and the time windows
    // when it all fits.
    void updateScrollRange();
    // The ruler slider moved to the place of the scale on its curve, which applies that scale.
    void showScale(double scale);
    // The scale shown over the scroll length set before: the slider's range, the scroll bar's and
    // the ruler's length follow it.
    void showScaleOverLength(double scale);
    // After a change of the rows' width: the same stretch of time across the new width.
    void fitToNewWidth();
    // Needle (_needle.cpp): its left edge for a time, and the same for a line.
    void placeNeedle(std::int64_t time);
    void placeLine(CTNTimelinePreviewLine* line, std::int64_t time);
    bool isPlaying() const;
    // Toolbar actions (_actions.cpp).
    void afterUndoOrRedo(CTNCommand* command);
    // A modal message of 310 by 140 with one button and no title.
    void showMessage(const QString& text);
    void emitCurrentTimeline();
    void emitAssetPaths();
    // Where the commands find a clip view: its index, its list row and whether it lies on the main
    // row's frozen copy; none for a view out of the rows.
    struct SClipPlace {
        int index = -1;
        int row = -1;
        bool frozen = false;
    };
    std::optional<SClipPlace> placeOf(const CTNClipData* view) const;
    // The delete of the view's item at its place now; null when the view is out of the rows.
    QSharedPointer<CTNCmdDelClip> deleteCommandOf(const CTNClipData& view) const;
    // Every selected item deleted as one edit, and the transitions and bound captions that go with
    // each as with a single delete.
    void deleteSelection();
    // The edit panels' operation of a caption's text changed in the caption panel's text box.
    static constexpr EDITOPERATION kCaptionTextEdited = 10;
    // Refresh (_refresh.cpp): the clip view's rectangle on its row, widened by 10 pixels a side.
    static void repaintClipData(CTNClipData* view);
    // The end of the bridge's main timeline's content, microseconds.
    std::int64_t timelineEnd() const;
    // A clip view of a reloaded material shows it: its kind, file, address and name, and its
    // thumbnails afresh.
    void showReloadedMaterial(CTNClipData* view, const STNAssetItemInfo& info);
    // The ruler slider and the cursor modes, once the main timeline has content.
    void enableZoomControlsForContent();
    CTNClipData* currentClipData() const;

    CTNTimeLineWidgetForm* ui;
    QPointer<CTNEngineManager> m_engine;
    CTNTimelineWidgetManager* m_state;
    TNCropDialogFactory m_cropDialogFactory;
    std::int64_t m_scrollLength = kStartScrollLength;
    // The timeline's end after the last edit, or as it was loaded (microseconds).
    std::int64_t m_editedEnd = 0;
    std::int64_t m_pendingRulerValue = 0;
    int m_visibleWidth = 0;
    CTNTimelineNeedle* m_needle = nullptr;
    int m_scrollOffset = 0;
    std::int64_t m_needleTime = 0;
    // Milliseconds: the time the hover line last showed the monitor.
    std::int64_t m_previewLineTime = 0;
    int m_autoScrollTimer = -1;
    int m_autoScrollStep = 0;
    std::int64_t m_pastePosition = 0;
    const QVector<int> m_tickTable;
    QMenu* m_clipMenu = nullptr;
    QMenu* m_pasteMenu = nullptr;
    QMenu* m_groupMenu = nullptr;
    QList<QAction*> m_clipMenuActions;
    QList<QAction*> m_groupMenuActions;
    QPointer<CTNTimeline> m_curTimeline;
    bool m_gestureZoom = false;
    int m_gestureAnchor = 0;
    bool m_trimHidesPreview = false;
    bool m_trimming = false;
    CTNTimelinePreviewLine* m_previewLine = nullptr;
    CTNTimelinePreviewLine* m_attractLine = nullptr;
    CTNMainEditWindow* m_mainWindow;
    QStringList m_materialList;
    // Speech to caption (_speech.cpp).
    bool m_deleteOldCaptions = false;
    bool m_identifying = false;
    CTNVoiceIdentifyHelper* m_voiceHelper = nullptr;
    QPointer<CTNWaitingDialog> m_waitingDialog;
    QList<CTNVoiceParam*> m_voiceParams;
    QList<QSharedPointer<CTNClipData>> m_identifyViews;
    // Shared, so that its deleter comes from where it is made.
    std::shared_ptr<CTNSpeechCaptionRows> m_speechRows;
};
