#pragma once

#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNTimeline.h"
#include "CVxPointF.h"
#include "ITNTransitionPanels.h"
#include "STNAssetItemInfo.h"
#include "STNCopyData.h"
#include "STNGraphicsItemInfo.h"

#include <QJsonObject>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <cstdint>

class CTNBlankPanel;
class CTNCaptionEditPanel;
class CTNClip;
class CTNClipEditPanel;
class CTNCompoundCaptionEditPanel;
class CTNFilter;
class CTNFilterEditPanel;
class CTNStickerEditPanel;
class CTNTimelineCaption;
class CTNTimelineCompoundCaption;
class CTNTimelineSticker;
class CTNTransitionEditPanel;
class CTNVideoClip;
class CTNVideoTransition;
class QStackedLayout;

// The property area on the right of the main edit window: one page per kind of selected item,
// stacked in one place, the one that fits the selection shown: the blank page (the draft settings
// while nothing is selected), the transition, filter, clip, caption, sticker and compound caption
// pages.
// The signals are those the main window wires to the monitor and the timeline, relayed from the
// pages as they come. A drag on the monitor's frame is one CTNCmdGraphicsItem over the selected
// item's snapshots.
//
// The selection (current timeline, current item) is held weakly: an item or timeline deleted
// elsewhere only makes the checks fail.
//
// Threads: GUI thread only.
class CTNEditPanel : public QWidget, public ITNEditPanelHost {
    Q_OBJECT

public:
    explicit CTNEditPanel(QWidget* parent = nullptr);
    ~CTNEditPanel() override;

    CTNBlankPanel* blankPanel() const { return m_blankPanel; }
    CTNClipEditPanel* clipEditPanel() const { return m_clipPanel; }
    CTNCaptionEditPanel* captionEditPanel() const { return m_captionPanel; }
    CTNTransitionEditPanel* transitionEditPanel() const { return m_transitionPanel; }
    CTNFilterEditPanel* filterEditPanel() const { return m_filterPanel; }
    CTNStickerEditPanel* stickerEditPanel() const { return m_stickerPanel; }
    CTNCompoundCaptionEditPanel* compoundCaptionEditPanel() const { return m_compoundCaptionPanel; }
    QWidget* currentPanel() const;
    // Hands the draft settings to the blank page.
    void setDraftSetting(const QJsonObject& json);
    CTNClipData* currentItem() const { return m_curItem.data(); }
    CTNTimeline* currentTimeline() const { return m_curTimeline.data(); }

    // While false the next preview refresh after an edit only sets it again (the pages filling
    // their controls must not seek).
    bool isSeekOnUpdate() const { return m_seekOnUpdate; }
    void setSeekOnUpdate(bool on) { m_seekOnUpdate = on; }
    // Set when playback stopped and the timeline was repainted for it; the main window clears it
    // once a later position repainted it again.
    bool isStoppedMarked() const { return m_stoppedMarked; }
    void setStoppedMarked(bool marked) { m_stoppedMarked = marked; }

    void emitTransitionApplyAll() override { emit signalTransitionApplyAll(); }
    void emitApplyAll(bool sourceIsVideo) override { emit signalapplyAll(sourceIsVideo); }
    void setRefreshOnTimelineChange(bool refresh) override { m_trackRefreshAllowed = refresh; }

signals:
    void signalTimelineSeekChange(int64_t time);
    void signalSpeedChange();
    void signalAnimationChange();
    void signalTransitionApplyAll();
    void signalTransitionParamChange();
    void signalAudioChange();
    void signalapplyAll(bool isVideoClip);
    void signalDraftSettingChanged(QJsonObject json);
    void signalMaskReverse();
    void signalKeyFrameChange();
    // A page changed the place or look of its item (the operation says what); the monitor redraws
    // the item's frame.
    void signalCapTionBoundChange(CTNTimelineCaption* caption, EDITOPERATION op);
    void signalStickerBoundChange(CTNTimelineSticker* sticker, EDITOPERATION op);
    void signalCompoundCaptionBoundChange(CTNTimelineCompoundCaption* compound, EDITOPERATION op);
    void signalClipBoundChange(CTNVideoClip* clip, EDITOPERATION op);

public slots:
    // Direct entries for callers other than the timeline: the page of the object, filled with it;
    // the current item stays. The clip page edits the timeline's selected item, so a clip shows
    // only when it is that item's.
    void on_editVideoAudioClipClicked(CTNClip* clip);
    void on_editTransition(CTNVideoTransition* transition, QString name, int64_t range);
    void on_editFilter(CTNFilter* filter, QString name);
    void on_editCaption(CTNTimelineCaption* caption);
    void on_editCompoundCaption(CTNTimelineCompoundCaption* compound);
    void on_editAdjust(QVector<CTNFilter*> filters);
    void on_editSticker(CTNTimelineSticker* sticker);
    // The needle moved: the shown page reads its keyframed values there, the speed curve's time
    // line follows.
    void onSeekTimeByOut(int64_t time);
    void onClipClicked(CTNClipData* item);
    void onTimelineTrackRefresh(CTNTimeline* timeline, CTNClipData* item);
    void onGraphisRectRotateChangebyPlayPanel(int rotate, ClipType type);
    void onGraphisRectTranslationChangebyPlayPanel(CVxPointF point, ClipType type);
    void onGraphisRectScaleChangebyPlayPanel(float scaleX, float scaleY, ClipType type);
    void onCompoundCaptionTextRectClicked(int index);
    void onClickItemByPanel(const STNAssetItemInfo* info);
    // The pages' keyframe buttons follow the selected item's keyframes under the needle, and the
    // shown page reads the item again.
    void updateKeyframeUI();
    void onKeyframeChangeByOut();
    // The timeline took a new frame size, which moved its items: the shown page reads its item
    // again.
    void onFrameChanged();
    void onNoClipSelected();
    // The monitor's frame gesture: the selected item's snapshots at its press and release become
    // one step.
    void onGraphicsRectMousePress();
    void onGraphicsRectMouseRelease();
    // The monitor's mask shape dragged: one step on the clip page, the mask's kind unchanged.
    void onMaskRectMousePress();
    void onMaskRectMouseRelease();
    // The clip's base transform (scale, opacity, rotation, position) goes to every other video
    // clip above the background, as one undo step; nothing without a current timeline and item.
    void onClipBaseApplyall(CTNClip* clip);
    // The clip's sound (and an audio clip's speed) goes to every other clip of its kind, as one
    // undo step.
    void onAudioApplyAllClip(CTNClip* clip);

private slots:
    // Seeks the current timeline again after an edit, so that the monitor shows it.
    void updateTimeline();
    // Plays the stretch of the timeline that shows the object's changed animation: a caption's or
    // sticker's (1 to 3, 8 to 10: in, out, loop) or a clip's (5 to 7); a clip's removed one (4)
    // only seeks again.
    void updateTimelineseek(QObject* object, int animationType);
    void onCaptionChange(CTNTimelineCaption* caption, EDITOPERATION op);
    void onStickerChange(CTNTimelineSticker* sticker, EDITOPERATION op);
    void onCompoundCaptionChange(CTNTimelineCompoundCaption* caption, EDITOPERATION op);
    void onClipBoundChange(CTNVideoClip* clip, EDITOPERATION op);
    // The selected transition goes to every other join of touching clips, as one undo step; the
    // argument is not used, the source is the selection.
    void onTransitionApplyAll(uint srcIndex);

private:
    // A page whose controls need more width than a narrow property area gives scrolls there, as
    // the clip page does, rather than widen the window.
    void addScrollingPage(QWidget* page);
    void showPanel(QWidget* panel);
    void showBlankPanel();
    // Drops the current timeline and the caption and transition the pages hold.
    void resetSelection();
    // Fills the page of the item's kind; items without a page of their own show the blank one.
    void updateClip(CTNClipData* item);
    void updateClipQuietly(CTNClipData* item);
    // The transition page for a transition item, ranged by its neighbours; false when it has
    // none to show.
    bool showTransition(CTNClipData* item);
    bool isItemInRange(const CTNClipData& item) const;
    void pushGraphicsItemCommand();
    void showApplied();

    QStackedLayout* m_stack = nullptr;
    CTNBlankPanel* m_blankPanel = nullptr;
    CTNClipEditPanel* m_clipPanel = nullptr;
    CTNCaptionEditPanel* m_captionPanel = nullptr;
    CTNTransitionEditPanel* m_transitionPanel = nullptr;
    CTNFilterEditPanel* m_filterPanel = nullptr;
    CTNStickerEditPanel* m_stickerPanel = nullptr;
    CTNCompoundCaptionEditPanel* m_compoundCaptionPanel = nullptr;
    QPointer<CTNTimeline> m_curTimeline;
    QPointer<CTNClipData> m_curItem;
    bool m_seekOnUpdate = false;
    bool m_stoppedMarked = false;
    // Off while the host's own signals make the timeline refresh, so that it does not select again.
    bool m_trackRefreshAllowed = true;
    // Set by the monitor's relays, copied into the next frame gesture's step.
    EDITOPERATION m_editOperation = 0;
    STNCopyData m_graphicsBefore;
    STNCopyData m_graphicsAfter;
};
