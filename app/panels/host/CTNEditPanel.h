#pragma once

#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNTimeline.h"
#include "CVxPointF.h"
#include "STNAssetItemInfo.h"
#include "STNGraphicsItemInfo.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>

class CTNBlankPanel;
class CTNClip;
class CTNClipEditPanel;
class CTNTimelineCaption;
class CTNTimelineCompoundCaption;
class CTNTimelineSticker;
class CTNVideoClip;
class QStackedLayout;

// The property area on the right of the main edit window: one page per kind of selected item,
// stacked in one place, the one that fits the selection shown. So far the stack holds the blank
// page, which shows the draft settings while nothing is selected, and the clip page of a selected
// video clip; the signals are those the main window wires to the monitor and the timeline,
// relayed from the pages as they come.
//
// The selection (current timeline, current item) is held weakly: an item or timeline deleted
// elsewhere only makes the checks fail.
//
// Threads: GUI thread only.
class CTNEditPanel : public QWidget {
    Q_OBJECT

public:
    explicit CTNEditPanel(QWidget* parent = nullptr);
    ~CTNEditPanel() override;

    CTNBlankPanel* blankPanel() const { return m_blankPanel; }
    CTNClipEditPanel* clipEditPanel() const { return m_clipPanel; }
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
    void onNoClipSelected();
    // The clip's base transform (scale, opacity, rotation, position) goes to every other video
    // clip above the background, as one undo step; nothing without a current timeline and item.
    void onClipBaseApplyall(CTNClip* clip);

private slots:
    // Seeks the current timeline again after an edit, so that the monitor shows it.
    void updateTimeline();

private:
    void showPanel(QWidget* panel);
    void showBlankPanel();
    // Fills the page of the item's kind; items without a page of their own show the blank one.
    void updateClip(CTNClipData* item);
    void updateClipQuietly(CTNClipData* item);

    QStackedLayout* m_stack = nullptr;
    CTNBlankPanel* m_blankPanel = nullptr;
    CTNClipEditPanel* m_clipPanel = nullptr;
    QPointer<CTNTimeline> m_curTimeline;
    QPointer<CTNClipData> m_curItem;
    bool m_seekOnUpdate = false;
    bool m_stoppedMarked = false;
};
