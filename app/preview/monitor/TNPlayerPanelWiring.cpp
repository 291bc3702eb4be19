/*
 * Connects a player panel with the timeline panel, the optional edit panel and two shared
 * managers, so that seeks, selections and changes to the picture travel between them. The
 * managers' classes are known here and are connected by member pointer, while the panels arrive as
 * plain QObjects and are matched by signature text at run time. The result covers the picture
 * clicks and the signature connections, not the four connections to the managers.
 */
#include "TNPlayerPanelWiring.h"

#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNPlayerPanel.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"

#include <initializer_list>

namespace {

// One row for connectAll. The objects are borrowed, and the two texts come from the SIGNAL and
// SLOT macros.
struct SConnection {
    QObject* sender;
    const char* signal;
    QObject* receiver;
    const char* method;
};

bool connectAll(std::initializer_list<SConnection> connections)
{
    bool all = true;
    // The connect call stands before && all, so the remaining rows are still tried after one has
    // failed. With Qt::UniqueConnection a duplicate counts as not made: repeating the call for the
    // same objects returns false although the earlier connections stand.
    for (const SConnection& connection : connections)
        all = QObject::connect(
                  connection.sender, connection.signal, connection.receiver, connection.method, Qt::UniqueConnection)
            && all;
    return all;
}

// A click on the picture names the clip's kind as the monitor's type, which the timeline panel's
// slot takes as a number: a connection by signature cannot convert it, so the click is handed on
// here. A second call replaces the first.
bool connectPictureClicks(CTNPlayerPanel* panel, QObject* timelinePanel)
{
    // Qt::UniqueConnection cannot recognise a lambda, so the earlier hand-over is removed
    // explicitly; otherwise a second call would deliver each click twice.
    QObject::disconnect(panel, &CTNPlayerPanel::signalGraphisRectClick, timelinePanel, nullptr);
    // The lookup compares text, so the types must be spelled as the slot declares them: int64_t
    // and std::int64_t count as different names. Checking here reports a missing slot once,
    // instead of at each click.
    if (timelinePanel->metaObject()->indexOfSlot("onClickedClipByout(int,std::int64_t,int)") < 0) {
        qWarning("the timeline panel %s has no slot onClickedClipByout(int,std::int64_t,int)",
            timelinePanel->metaObject()->className());
        return false;
    }
    // The timeline panel is also the context object: the connection ends with it, so the lambda
    // never runs with a dangling pointer.
    QObject::connect(panel, &CTNPlayerPanel::signalGraphisRectClick, timelinePanel,
        [timelinePanel](int track, int64_t inPoint, ClipType type) {
            QMetaObject::invokeMethod(timelinePanel, "onClickedClipByout", Qt::DirectConnection, Q_ARG(int, track),
                Q_ARG(std::int64_t, inPoint), Q_ARG(int, int(type)));
        });
    return true;
}

} // namespace

bool connectPlayerPanel(CTNPlayerPanel* panel, QObject* timelinePanel, QObject* editPanel)
{
    // Only the edit panel may be null. Without one of the other two nothing is connected at all.
    if (!panel || !timelinePanel)
        return false;
    CTNTimelineWidgetManager* editor = CTNTimelineWidgetManager::getInstance();
    QObject::connect(editor, &CTNTimelineWidgetManager::signalClipClicked, panel,
        &CTNPlayerPanel::onClipClickedbyTimeline, Qt::UniqueConnection);
    // Carries the second step of a ratio switch: without it, a switch that had to request the
    // default's timeline first would stay pending.
    QObject::connect(editor, &CTNTimelineWidgetManager::signal_finishCreateTimeSwitchRatio, panel,
        &CTNPlayerPanel::onFinishedTimelineCrateAfterSwitchRatio, Qt::UniqueConnection);
    QObject::connect(editor, &CTNTimelineWidgetManager::signal_updateRatioState, panel,
        &CTNPlayerPanel::on_updateRatioState, Qt::UniqueConnection);
    QObject::connect(CTNEditPanelWidgetManager::getInstance(), &CTNEditPanelWidgetManager::signalMaskchange, panel,
        &CTNPlayerPanel::onClipMaskChangebyEditPanel, Qt::UniqueConnection);

    bool all = connectPictureClicks(panel, timelinePanel);
    // A signature that no longer matches its class still compiles; it shows up only as a Qt
    // warning and a false result. As in connectAll, the call comes before && all, so these
    // connections are attempted even if the click hand-over failed.
    all = connectAll({
        { timelinePanel, SIGNAL(setCurrentTimeline(CTNTimeline*, int64_t)), panel,
            SLOT(setCurrentTimeline(CTNTimeline*, int64_t)) },
        { timelinePanel, SIGNAL(timelineSeekChange(int64_t)), panel, SLOT(onTimelineSeekChange(int64_t)) },
        { timelinePanel, SIGNAL(signalTimelineUpdate(CTNTimeline*, CTNClipData*)), panel,
            SLOT(onTimelineTrackRefresh(CTNTimeline*, CTNClipData*)) },
        { timelinePanel, SIGNAL(previewLineVisibleChanged(bool)), panel, SLOT(onPreviewLineVisibleChanged(bool)) },
        { timelinePanel, SIGNAL(signalPreviewLineSeekCurTime(int64_t, int64_t)), panel,
            SLOT(onPreviewLineSeekChange(int64_t, int64_t)) },
        { timelinePanel, SIGNAL(signalNeedleMouseisPressed(bool, bool)), panel,
            SLOT(onNeedleMouseisPressedbyTimelinePanel(bool, bool)) },
        { panel, SIGNAL(hidePreviewLineAndSeekOldTime()), timelinePanel, SLOT(onHidePreviewLineAndSeekOldTime()) },
    }) && all;
    if (!editPanel)
        return all;
    // Traffic runs both ways: drags in the picture reach the edit panel, and bounds edited there
    // come back to the picture. signalFrameChanged is sent by resizeTimelineToRatio once the
    // timeline has taken a new size.
    return connectAll({
               { panel, SIGNAL(signalGraphisRectRotateChange(int, ClipType)), editPanel,
                   SLOT(onGraphisRectRotateChangebyPlayPanel(int, ClipType)) },
               { panel, SIGNAL(signalGraphisRectTranslationChange(CVxPointF, ClipType)), editPanel,
                   SLOT(onGraphisRectTranslationChangebyPlayPanel(CVxPointF, ClipType)) },
               { panel, SIGNAL(signalGraphisRectScaleChange(float, float, ClipType)), editPanel,
                   SLOT(onGraphisRectScaleChangebyPlayPanel(float, float, ClipType)) },
               { panel, SIGNAL(signalCompoundCaptionTextRectClicked(int)), editPanel,
                   SLOT(onCompoundCaptionTextRectClicked(int)) },
               { editPanel, SIGNAL(signalCapTionBoundChange(CTNTimelineCaption*, EDITOPERATION)), panel,
                   SLOT(onCaptionBoundChangebyEditPanel(CTNTimelineCaption*, EDITOPERATION)) },
               { editPanel, SIGNAL(signalStickerBoundChange(CTNTimelineSticker*, EDITOPERATION)), panel,
                   SLOT(onStickerBoundChangebyEditPanel(CTNTimelineSticker*, EDITOPERATION)) },
               { editPanel, SIGNAL(signalCompoundCaptionBoundChange(CTNTimelineCompoundCaption*, EDITOPERATION)), panel,
                   SLOT(onCompoundCaptionBoundChangebyEditPanel(CTNTimelineCompoundCaption*, EDITOPERATION)) },
               { editPanel, SIGNAL(signalClipBoundChange(CTNVideoClip*, EDITOPERATION)), panel,
                   SLOT(onClipBoundChangebyEditPanel(CTNVideoClip*, EDITOPERATION)) },
               { editPanel, SIGNAL(signalMaskReverse()), panel, SLOT(onClipMaskReversebyEditPanel()) },
               { panel, SIGNAL(signalFrameChanged()), editPanel, SLOT(onFrameChanged()) },
           })
        && all;
}
