#pragma once

// Test-only: what the preview's tests share. The monitor over the bridge's main timeline, with the
// timeline editor's rows, a plain canvas mapping for the overlay's geometry without OpenGL, and a
// stand-in of the timeline panel that answers the monitor as the panel does.

#include "CTNEditPanelWidgetManager.h"
#include "CVxPointF.h"
#include "ITNCanvasMapping.h"
#include "STNGraphicsItemInfo.h"
#include "TimelineEditorTesting.h"

#include <QObject>
#include <QSize>
#include <QStringList>
#include <memory>

class CTNClipData;
class CTNCropLabel;
class CTNPlayerPanel;
class CTNRaioComboBox;
class CTNTimeline;
class CTNTimelineCaption;
class CTNTimelineCompoundCaption;
class CTNTimelineSticker;
class CTNVideoClip;
class CTNTrackListWidget;

// The fit of a timeline of that size into a view of that size, centred, y up on the canvas.
class CFitMapping : public ITNCanvasMapping {
public:
    CFitMapping(QSize view, QSize timeline);
    QPointF canvasToView(const QPointF& canvas) const override;
    QPointF viewToCanvas(const QPointF& view) const override;

private:
    QSizeF m_view;
    double m_scale;
};

// The timeline panel as the monitor meets it: the signals it sends and the slots the monitor's
// signals reach. A click on the picture selects the clip view the monitor named in the track list,
// or among the caption views given (by layer and in point), as the panel does, and reports it
// through the editor state.
class CTimelinePanelStandIn : public QObject {
    Q_OBJECT

public:
    explicit CTimelinePanelStandIn(CTNTrackListWidget* list);

    int previewLineHidden = 0;
    QList<int> clickedTracks;
    QList<CTNClipData*> captionViews;

public slots:
    // The timeline panel's signature: the clip's kind as a number.
    void onClickedClipByout(int trackIndex, std::int64_t inPoint, int type);
    void onHidePreviewLineAndSeekOldTime();

signals:
    void setCurrentTimeline(CTNTimeline* timeline, int64_t curTime);
    void timelineSeekChange(int64_t curTime);
    void signalTimelineUpdate(CTNTimeline* timeline, CTNClipData* clipData);
    void previewLineVisibleChanged(bool visible);
    void signalPreviewLineSeekCurTime(int64_t curTime, int64_t needlePos);
    void signalNeedleMouseisPressed(bool pressed, bool preview);

private:
    CTNTrackListWidget* m_list;
};

// The edit panel as the monitor meets it: the gesture reports it takes and the changes of the shown
// object it announces.
class CEditPanelStandIn : public QObject {
    Q_OBJECT

public:
    QList<int> rotations;

public slots:
    void onGraphisRectRotateChangebyPlayPanel(int rotate, ClipType) { rotations.append(rotate); }
    void onGraphisRectTranslationChangebyPlayPanel(CVxPointF, ClipType) { }
    void onGraphisRectScaleChangebyPlayPanel(float, float, ClipType) { }
    void onCompoundCaptionTextRectClicked(int) { }
    void onFrameChanged() { }

signals:
    void signalCapTionBoundChange(CTNTimelineCaption* caption, EDITOPERATION op);
    void signalStickerBoundChange(CTNTimelineSticker* sticker, EDITOPERATION op);
    void signalCompoundCaptionBoundChange(CTNTimelineCompoundCaption* compound, EDITOPERATION op);
    void signalClipBoundChange(CTNVideoClip* clip, EDITOPERATION op);
    void signalMaskReverse();
};

// Whether the crop dialog's rectangle is placed and its label laid over the whole picture, as they
// are once the live window has its final geometry.
bool cropLabelCoversItsPicture(const CTNCropLabel& label);

// Chooses a ratio as a user does: a click on the box opens its list, and the row is clicked once the
// list is on the screen. The switch the row starts has run when this returns.
void chooseRatioAsUser(CTNRaioComboBox* box, int row);

class PreviewTest : public TimelineEditorTest {
protected:
    void TearDown() override;

    // The main timeline with the media one after another on its main track, each for the length
    // (microseconds), shown in the rows.
    void mainTimelineOf(const QStringList& media, std::int64_t clipLength = 1000000);
    // A still picture of that size.
    QString stillPath(int width, int height) const;
    // The monitor with its overlay at 838 x 546, mapped as given, showing the main timeline at the
    // needle; the overlay shown although offscreen has no drawing surface, with which the live
    // window shows it.
    std::unique_ptr<CTNPlayerPanel> showOffscreenMonitor(const ITNCanvasMapping& mapping, std::int64_t needle);
    // The rows' view of the main track's first clip; null without one.
    CTNClipData* mainClipView() const;
};
