// Speech to caption: the chosen clips go to the recogniser, a waiting veil covers the window
// while it runs, and the recognised captions become one undoable edit.
#include "CTNTimeLineWidget.h"

#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdIdentifyCaption.h"
#include "CTNCommandManager.h"
#include "CTNEngineManager.h"
#include "CTNReminderWidget.h"
#include "CTNSpeechCaptionRows.h"
#include "CTNTimeLineWidgetForm.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CTNVoiceIdentifyHelper.h"
#include "CTNVoiceParam.h"
#include "CTNWaitingDialog.h"
#include "SVxAVFileInfo.h"

#include <QFileInfo>

#include <algorithm>

namespace {

void showSpeechToast(const QString& text, QWidget* panel)
{
    (new CTNReminderWidget(text, panel))->showAndAutoClose();
}

// The height of the main track's first picture fitted into the timeline's frame: -100 for an empty
// main track, 0 for none or a clip that is no video, -1 when the picture's size is unknown.
int speechPictureHeight(CTNTimeline* timeline)
{
    CTNVideoTrack* main = timeline ? timeline->getVideoTrackByIndex(1) : nullptr;
    if (!main)
        return 0;
    if (main->getClipCount() == 0)
        return -100;
    const auto* clip = qobject_cast<CTNVideoClip*>(main->getClipByIndex(0));
    if (!clip)
        return 0;
    SVxAVFileInfo info {};
    if (!CTNEngineManager::instance()->getAVFileInfo(clip->getFilePath(), &info))
        return -1;
    const SVxVideoStreamInfo& picture = info.videoStreamInfo;
    // An odd rotation is a quarter turn, which swaps the sides: 1920 by 1080 is then treated as
    // 1080 wide and 1920 high.
    const bool turned = picture.displayRotation % 2 == 1;
    const double width = turned ? picture.height : picture.width;
    const double height = turned ? picture.width : picture.height;
    const SVxProjVideoSettings& frame = timeline->getVideoResolution();
    // Also keeps the division below from meeting a zero side.
    if (width <= 0 || height <= 0 || frame.width == 0 || frame.height == 0)
        return -1;
    // The smaller ratio makes the whole picture fit: 4000 by 1000 in a frame of 1920 by 1080 gives
    // ratios 0.48 and 1.08, so the height is 480.
    return qRound(height * std::min(frame.width / width, frame.height / height));
}

} // namespace

// The selected clips come first, without duplicates. When none is selected, the whole current row
// is taken, provided it is a main, video or audio row; otherwise the list is empty.
QList<CTNClipData*> CTNTimeLineWidget::identifyClipDatas() const
{
    QList<CTNClipData*> views;
    for (CTNClipData* view : m_state->selection())
        if (view && view->isClip() && !views.contains(view))
            views.append(view);
    if (!views.isEmpty())
        return views;
    CTNTrackWidget* row = ui->listWidget->currentTrackWidget();
    const int kind = row ? row->getTrackType() : -1;
    if (kind != CTNTrackWidget::kMainRow && kind != CTNTrackWidget::kVideoRow && kind != CTNTrackWidget::kAudioRow)
        return views;
    for (int index = 0; index < row->getClipCount(); ++index)
        views.append(row->getClipDataByIndex(index));
    return views;
}

// Views without a model clip drop out, so this list can be shorter than that of identifyClipDatas
// and the two must not be matched by index.
QList<CTNClip*> CTNTimeLineWidget::identifyClips() const
{
    QList<CTNClip*> clips;
    for (CTNClipData* view : identifyClipDatas())
        if (CTNClip* clip = view->getModelClip())
            clips.append(clip);
    return clips;
}

// Starts a run that ends later in onidentifyAudioFinish or onCancelIdentifyCaption. m_identifying
// marks the time between and turns away a second start.
void CTNTimeLineWidget::onIdentifyCaption(bool bIsdelete)
{
    if (m_identifying || !m_curTimeline)
        return;
    const QList<CTNClip*> clips = identifyClips();
    if (clips.isEmpty()) {
        showReminder(tr("Please select audio and video clips or tracks!"), this);
        return;
    }
    QList<CTNVoiceParam*> params;
    for (CTNClip* clip : clips) {
        auto* param = new CTNVoiceParam(this);
        param->fillFromClip(clip);
        params.append(param);
    }
    // The views named at the start are the ones whose captions the edit replaces.
    m_identifyViews.clear();
    // Shared pointers are kept because the user's clips can leave their rows before the result
    // arrives; the views then still exist and can be checked.
    for (CTNClipData* view : identifyClipDatas())
        if (CTNTrackWidget* row = view->ownerTrack.data())
            m_identifyViews.append(row->getSharedClipDataByIndex(row->indexOfClipData(view)));
    m_deleteOldCaptions = bIsdelete;
    // Made and connected once. Connecting at every start would run the finish handler several
    // times for one result.
    if (!m_voiceHelper) {
        m_voiceHelper = new CTNVoiceIdentifyHelper(this);
        connect(m_voiceHelper, &CTNVoiceIdentifyHelper::signalIdentifyFinish, this,
            &CTNTimeLineWidget::onidentifyAudioFinish);
    }
    // The previous run's parameters are deleted here, and the helper gets the new list straight
    // afterwards, before it is started.
    qDeleteAll(m_voiceParams);
    m_voiceParams = params;
    m_voiceHelper->setParams(params);
    m_voiceHelper->setCancelled(false);
    // Set before the conversion starts, because the finish handler clears it: set afterwards, it
    // could stay on if the result came during the call.
    m_identifying = true;
    if (!m_voiceHelper->convertFile()) {
        m_identifying = false;
        // Stays true when every chosen file is an m3u8 playlist. One other file is enough to fall
        // back to the helper's own message, or to the general one when that is empty.
        bool allPlaylists = true;
        for (const CTNVoiceParam* param : qAsConst(params))
            allPlaylists = allPlaylists && QFileInfo(param->filePath).suffix().toLower() == QLatin1String("m3u8");
        QString message = m_voiceHelper->getMessage();
        if (allPlaylists)
            message = tr("Currently, network resources are not supported!");
        else if (message.isEmpty())
            message = tr("Please open audio or add audio, in the identification!");
        showSpeechToast(message, this);
        return;
    }
    // Without a window two levels up there is nothing to cover, and the recognition goes on
    // without the veil.
    QWidget* window = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    if (!window)
        return;
    m_waitingDialog = new CTNWaitingDialog(tr("Caption identify..."), window);
    m_waitingDialog->setObjectName(QStringLiteral("speechWaitingDialog"));
    connect(
        m_waitingDialog, &CTNWaitingDialog::signalbtnCancelclicked, this, &CTNTimeLineWidget::onCancelIdentifyCaption);
    m_waitingDialog->setFixedSize(window->size());
    m_waitingDialog->move(window->mapToGlobal(QPoint(0, 0)));
    m_waitingDialog->show();
    m_waitingDialog->raise();
}

void CTNTimeLineWidget::onCancelIdentifyCaption()
{
    if (m_voiceHelper)
        m_voiceHelper->cancelIdentify();
    m_identifying = false;
}

void CTNTimeLineWidget::onidentifyAudioFinish()
{
    // Cleared first, so that onUpdateTrack at the end announces the timeline with its new
    // captions.
    m_identifying = false;
    QList<SSpeechCaption> records;
    for (const CTNSpeechResult* result : m_voiceHelper->results())
        records += result->buildCaptions();
    const auto closeWaiting = [this] {
        if (m_waitingDialog)
            m_waitingDialog->close();
    };
    // One caption with text is enough to go on. When there is none, no command is executed and the
    // undo history stays as it was.
    bool anyText = false;
    for (const SSpeechCaption& record : qAsConst(records))
        anyText = anyText || !record.text.isEmpty();
    if (!anyText) {
        closeWaiting();
        showSpeechToast(m_voiceHelper->getMessage(), this);
        return;
    }
    QList<TNClipViewPtr> views;
    // Views whose row has gone since the start are left out of the edit.
    for (const QSharedPointer<CTNClipData>& view : qAsConst(m_identifyViews))
        if (view && view->ownerTrack)
            views.append(view);
    // Created once and kept by the widget, because the command receives a bare pointer to it and
    // does not own it.
    if (!m_speechRows)
        m_speechRows = std::make_shared<CTNSpeechCaptionRows>(ui->listWidget);
    CTNCommandManager::instance()->execute(QSharedPointer<CTNCommand>(new CTNCmdIdentifyCaption(ui->listWidget,
        ui->listWidget, m_speechRows.get(), records, views, m_deleteOldCaptions, speechPictureHeight(m_curTimeline))));
    closeWaiting();
    showSpeechToast(tr("Caption recognition generated successfully!"), this);
    onUpdateTrack();
}
