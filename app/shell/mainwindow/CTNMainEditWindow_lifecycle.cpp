#include "CTNMainEditWindow.h"

#include "CTNBrowserPanel.h"
#include "CTNCommandManager.h"
#include "CTNCustomEvent.h"
#include "CTNDraftManager.h"
#include "CTNEditPanel.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNExportCompileFollower.h"
#include "CTNMainEditWindowForm_p.h"
#include "CTNMsgDialog.h"
#include "CTNOpeningSign.h"
#include "CTNPageAsset.h"
#include "CTNPlayerPanel.h"
#include "CTNPlayerWidgetManager.h"
#include "CTNReminderWidget.h"
#include "CTNSDKCommonInterface.h"
#include "CTNSaveDraftThread.h"
#include "CTNTemplateExportDialog.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "TNAppRegistries.h"
#include "TNDraftSave.h"
#include "TNOfflineNotice.h"
#include "TNWriteFailure.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include <algorithm>

namespace {

bool isShowing(const CTNPlayerPanel* panel, const CVxProjTimeline* timeline)
{
    if (!panel || !panel->timeline())
        return false;
    CVxRefPtr<CVxProjTimeline> shown;
    panel->timeline()->getVxsTimeline(&shown);
    return shown.get() == timeline;
}

bool isSdkTimelineOf(const QSharedPointer<CTNTimeline>& timeline, const CVxProjTimeline* sdkTimeline)
{
    if (!timeline)
        return false;
    CVxRefPtr<CVxProjTimeline> own;
    timeline->getVxsTimeline(&own);
    return own.get() == sdkTimeline;
}

} // namespace

// ---- The engine's notices: called on the engine's threads, handled on the GUI thread. The SDK
// timeline is only compared, never used: it may be gone when the notice runs. ----

void CTNMainEditWindow::onPlaybackTimelinePosition(CVxProjTimeline* timeline, std::int64_t position)
{
    QMetaObject::invokeMethod(
        this, [this, timeline, position] { showPlaybackPosition(timeline, position); }, Qt::QueuedConnection);
}

void CTNMainEditWindow::onPlaybackStopped(CVxProjTimeline* timeline)
{
    QMetaObject::invokeMethod(
        this, [this, timeline] { showPlaybackStopped(timeline); }, Qt::QueuedConnection);
}

void CTNMainEditWindow::onPlaybackEOF(CVxProjTimeline* timeline)
{
    QMetaObject::invokeMethod(
        this, [this, timeline] { showPlaybackEnded(timeline); }, Qt::QueuedConnection);
}

void CTNMainEditWindow::onCompileFloatProgress(CVxProjTimeline*, float percent)
{
    m_compileFollower->postProgress(percent);
}

void CTNMainEditWindow::onCompileCompleted(
    CVxProjTimeline*, bool hardwareEncoder, std::int32_t completionCode, const CVxString& outputPath, std::int32_t)
{
    m_compileFollower->postCompleted(hardwareEncoder, completionCode, outputPath.toQString());
}

void CTNMainEditWindow::onMediaFileOpenFailed(CVxProjTimeline*, std::int32_t, const CVxString&) { }

void CTNMainEditWindow::onStreamingEngineStateChanged(std::int32_t)
{
    QMetaObject::invokeMethod(this, &CTNMainEditWindow::runWaitingAutoSave, Qt::QueuedConnection);
}

void CTNMainEditWindow::showPlaybackPosition(CVxProjTimeline* timeline, std::int64_t position)
{
    // The open template export dialog plays its own preview: the notices are its.
    if (m_templateExportDialog) {
        m_templateExportDialog->onPlaybackTimelinePosition(position);
        return;
    }
    for (CTNPlayerPanel* panel : { m_playerPanel, m_fullScreenPlayer })
        if (isShowing(panel, timeline))
            panel->onPlaybackPosition(position);
    if (!m_engineManager || !m_timelineWidget)
        return;
    QSharedPointer<CTNTimeline> main = m_engineManager->getMainTimeline();
    CTNTimeline* shown = m_playerPanel ? m_playerPanel->timeline() : nullptr;
    if (shown && shown != main.data()) {
        // The monitor shows a browser item alone: its tile shows how far it played.
        if (m_browserPanel && isShowing(m_playerPanel, timeline))
            m_browserPanel->showPreviewProgress(position, m_playerPanel->duration());
        return;
    }
    if (!main || !isSdkTimelineOf(main, timeline))
        return;
    if (main->isPreviewMode()) {
        if (m_browserPanel)
            m_browserPanel->showPreviewProgress(position, main->getPreviewEnd() - main->getPreviewStart());
        return;
    }
    m_timelineWidget->setNeedleTime(position / 1000);
    m_editPanel->onSeekTimeByOut(position);
    if (m_editPanel->isStoppedMarked()) {
        m_timelineWidget->update();
        m_editPanel->setStoppedMarked(false);
    }
}

void CTNMainEditWindow::showPlaybackStopped(CVxProjTimeline* timeline)
{
    if (m_templateExportDialog) {
        m_templateExportDialog->onPlaybackStopped();
        return;
    }
    for (CTNPlayerPanel* panel : { m_playerPanel, m_fullScreenPlayer })
        if (isShowing(panel, timeline))
            panel->onPlaybackStopped();
    if (!m_timelineWidget)
        return;
    m_timelineWidget->keepNeedleVisible();
    if (!m_editPanel->isStoppedMarked()) {
        m_timelineWidget->update();
        m_editPanel->setStoppedMarked(true);
    }
}

void CTNMainEditWindow::showPlaybackEnded(CVxProjTimeline* timeline)
{
    if (m_templateExportDialog) {
        m_templateExportDialog->onPlaybackEOF();
        return;
    }
    if (!m_engineManager)
        return;
    QSharedPointer<CTNTimeline> main = m_engineManager->getMainTimeline();
    if (!main)
        return;
    for (CTNPlayerPanel* panel : { m_playerPanel, m_fullScreenPlayer })
        if (isShowing(panel, timeline))
            panel->onPlaybackEOF();
    if (main->isPreviewMode()) {
        main->setPreviewMode(false);
        QTimer::singleShot(1000, this, &CTNMainEditWindow::seek);
    }
}

void CTNMainEditWindow::setRunningExport(const STNExportRequest& request)
{
    m_compileFollower->setRunningExport(request);
}

void CTNMainEditWindow::clearRunningExport()
{
    m_compileFollower->clearRunningExport();
}

// ---- The window's own posted event. ----

void CTNMainEditWindow::customEvent(QEvent* event)
{
    // The window's own event ends the wait of the open template export; every other event is
    // ignored.
    if (int(event->type()) == kCompileEndedEvent && m_templateExportDialog)
        emit m_templateExportDialog->closeWaitingDlg();
}

// ---- First show, auto-save, closing. ----

void CTNMainEditWindow::afterWindowShown()
{
    // Reading the draft holds the window up: it starts once the user sees what the window is busy with.
    if (m_openingSign && !m_openingSign->isDrawn()) {
        m_openingWaitsForSign = true;
        return;
    }
    if (m_openingSign)
        emit openingSignShown();
    setCursor(Qt::WaitCursor);
    emit signalOpenDraft();
    if (m_timelineWidget) {
        m_timelineWidget->resetZoom();
        m_windowShown = true;
        // A new project's empty timeline goes into the views as an opened draft's does: the rows
        // take drops only once they have a timeline.
        if (!m_viewsLoaded && m_engineManager) {
            if (QSharedPointer<CTNTimeline> main = m_engineManager->getMainTimeline())
                loadTimelineIntoViews(main.data());
            if (m_projectOpened) {
                const CTNEngineManager::RulerState& ruler = m_engineManager->getRulerState();
                m_timelineWidget->seekTo(ruler.lastSeekPos);
                m_timelineWidget->restoreScrollValue(ruler.lastScrollBarValue);
            }
            m_viewsLoaded = true;
        }
    }
    if (m_offlinePending)
        tellOffline();
    if (m_openingSign)
        m_openingSign->deleteLater();
    setCursor(Qt::ArrowCursor);
    if (hasOpenNotices())
        QMetaObject::invokeMethod(this, &CTNMainEditWindow::tellOpenNotices, Qt::QueuedConnection);
}

void CTNMainEditWindow::delayShowMax()
{
    showMaximizedWindow();
}

STNDraftSaveRequest CTNMainEditWindow::draftSaveRequest(bool withCover)
{
    QSharedPointer<CTNTimeline> main = m_engineManager->getMainTimeline();
    STNDraftSaveRequest request;
    request.projectName = m_projectNameLabel->text();
    request.timeline = main.data();
    request.rulerDuration = m_timelineWidget->rulerDuration();
    if (CTNPageAsset* media = m_browserPanel->assetPage())
        request.footages = media->getAssetList();
    request.withCover = withCover;

    // The ruler goes first: the shown ratio's document, which the save writes, is made from it.
    CTNEngineManager::RulerState ruler = m_engineManager->getRulerState();
    ruler.rulerSliderValue = m_timelineWidget->rulerSliderValue();
    ruler.lastSeekPos = m_timelineWidget->needleTime();
    ruler.lastScrollBarValue = m_timelineWidget->scrollBarValue();
    m_engineManager->setRulerState(ruler);
    if (!m_engineManager->getCurrentRatio().isEmpty())
        m_engineManager->saveRatioTimelineData(m_engineManager->getCurrentRatio(), main.data(), request.rulerDuration,
            request.footages, request.audioFootages);
    return request;
}

bool CTNMainEditWindow::saveDraftNow(bool withCover, STNWriteFailure* failure)
{
    return saveDraft(*m_engineManager, draftSaveRequest(withCover), failure);
}

void CTNMainEditWindow::saveDraftAside()
{
    // One at a time: a tick that finds the last save still writing leaves it to the next tick.
    if (m_asideSave)
        return;
    auto* save = new CTNSaveDraftThread(*m_engineManager, draftSaveRequest(false), this);
    m_asideSave = save;
    connect(save, &CTNSaveDraftThread::signale_saveFinished, this, &CTNMainEditWindow::showSaveResult);
    connect(save, &QThread::finished, save, &QObject::deleteLater);
    save->start();
}

void CTNMainEditWindow::waitForSaveAside()
{
    if (m_asideSave)
        m_asideSave->wait();
}

void CTNMainEditWindow::autoSaveDraft()
{
    if (!m_engineManager || !m_browserPanel || !m_timelineWidget || !m_projectNameLabel || !m_userActed)
        return;
    m_autoSaveWaiting = autoSaveWaitsForEngine();
    if (m_autoSaveWaiting)
        return;
    if (draftSaveWritesAside(*m_engineManager))
        saveDraftAside();
    else
        showSaveResult(saveDraftNow(false));
}

bool CTNMainEditWindow::autoSaveWaitsForEngine() const
{
    // Between a failed hardware attempt and its software retry the engine stands still, but the
    // export's swapped clip paths are still in the timeline.
    return draftSaveWaitsForEngine(*m_engineManager) || m_compileFollower->isExportRunning();
}

void CTNMainEditWindow::runWaitingAutoSave()
{
    // After the notice that freed the engine has been handled everywhere, the export's paths
    // given back included.
    QTimer::singleShot(0, this, [this] {
        if (m_autoSaveWaiting)
            autoSaveDraft();
    });
}

void CTNMainEditWindow::showSaveResult(bool saved)
{
    m_draftWritten = m_draftWritten || saved;
    if (!saved)
        CVxMessageLogger().error("auto save draft error!");
    if (!m_saveStatusLabel)
        return;
    const QString notice
        = QTime::currentTime().toString() + QLatin1Char(' ') + (saved ? tr("auto saved") : tr("auto save failed"));
    m_saveStatusLabel->setText(notice);
    // The whole notice shows, and the project name keeps clear of it.
    m_saveStatusLabel->ensurePolished();
    m_saveStatusLabel->setFixedWidth(std::max(100, m_saveStatusLabel->fontMetrics().horizontalAdvance(notice) + 2));
    placeProjectName();
}

void CTNMainEditWindow::closeEvent(QCloseEvent* event)
{
    setCursor(Qt::WaitCursor);
    m_autoSaveTimer.stop();
    if (m_playerPanel)
        m_playerPanel->detachTimeline();
    if (m_userActed && m_engineManager && m_browserPanel && m_timelineWidget && m_projectNameLabel) {
        m_engineManager->stop(0);
        waitForSaveAside();
        const bool onDisk = m_draftWritten || isDraftOnDisk(*m_engineManager);
        STNWriteFailure failure;
        if (!saveDraftNow(true, &failure) && !askToCloseUnsaved(failure, onDisk)) {
            stayInEditor();
            setCursor(Qt::ArrowCursor);
            event->ignore();
            return;
        }
    }
    if (!m_exiting) {
        CTNTimelineWidgetManager::createInstance();
        CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
        // As a new ratio timeline leaves the editor: empty, the magnet on.
        state->setAllTracksEmpty(true);
        state->m_snapEnabled = true;
        emit backHomeWindow();
    }
    if (m_engineManager) {
        STNDraftInfo info;
        info.name = m_projectNameLabel ? m_projectNameLabel->text() : QString();
        info.id = m_engineManager->getDraftId();
        info.cloudProuuid = m_engineManager->getCurrentCloudProjectUuid();
        info.cloudProid = m_engineManager->getCloudProjectId(info.cloudProuuid);
        CTNDraftManager::getInstance()->checkDraftCloudInfo(info);
    }
    setCursor(Qt::ArrowCursor);
    QMainWindow::closeEvent(event);
}

bool CTNMainEditWindow::askToCloseUnsaved(const STNWriteFailure& failure, bool draftOnDisk)
{
    // The drafts' folder is the one the user knows; a draft's own is named by a number.
    STNWriteFailure told = failure;
    if (told.folder.startsWith(CTNSDKCommonInterface::getProjectsDir()))
        told.folder = CTNSDKCommonInterface::getProjectsDir();
    const QString reason
        = failure.kind == ETNWriteFailure::None ? tr("The draft could not be written.") : writeFailureText(told);
    const QString loss = draftOnDisk ? tr("Close anyway, and lose what you changed since its last save?")
                                     : tr("Close anyway, and lose this new draft?");
    const QString text = reason + QStringLiteral("\n\n") + loss + QLatin1Char(' ')
        + tr("Cancel keeps the editor open, so that you can set that right and close it again to save.");
    CTNMsgDialog box(tr("The draft could not be saved"), text, this, true, false);
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    // Enter keeps the work.
    if (auto* stay = box.findChild<QPushButton*>(QStringLiteral("btn_msg_cancel")))
        stay->setDefault(true);
    box.setFixedWidth(440);
    box.setFixedHeight(box.heightForWidth(440));
    return box.exec() == QDialog::Accepted;
}

void CTNMainEditWindow::stayInEditor()
{
    showSaveResult(false);
    showMainTimelineAtNeedle();
    m_autoSaveTimer.start();
}

CTNMainEditWindow::~CTNMainEditWindow()
{
    // Its thread is the window's child, and reads the bytes the window made.
    waitForSaveAside();
    // The panels use the bridge and the editing singletons until they are gone: they go first.
    delete m_fullScreenPlayer;
    m_fullScreenPlayer = nullptr;
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    m_browserPanel = nullptr;
    m_playerPanel = nullptr;
    m_editPanel = nullptr;
    m_timelineWidget = nullptr;
    m_titleWidget = nullptr;
    delete m_form;
    m_form = nullptr;
    releaseNativeWindow();

    // A window closed for a new project may go after its successor was made: the singletons are
    // the successor's then.
    if (s_newestWindow != this)
        return;
    s_newestWindow = nullptr;
    CTNPlayerWidgetManager::destroyInstance();
    if (m_engineManager) {
        CTNEngineManager::destroyInstance();
        m_engineManager = nullptr;
    }
    CTNCommandManager::instance()->destroyInstance();
    CTNTimelineWidgetManager::destroyInstance();
    CTNEditPanelWidgetManager::destroyInstance();
    materialListWidgets().clear();
}

void CTNMainEditWindow::releaseNativeWindow()
{
    // The native window's backing store cleans up its GL textures on a surface it makes, and making
    // one may deliver the window system's pending events: an activation of this window among them
    // would make it the application's active window again after QWidget's destructor stopped
    // looking, a dangling one once the window is freed. The window goes here, while it is whole,
    // and it stops being active once nothing more can activate it.
    hide();
    destroy();
    if (QApplication::activeWindow() == this)
        QApplication::setActiveWindow(nullptr);
}

// ---- Window states. ----

void CTNMainEditWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) {
        setAttribute(Qt::WA_Mapped);
        if (m_timelineWidget)
            m_timelineWidget->update();
    }
    QWidget::changeEvent(event);
}

// ---- Offline. ----

void CTNMainEditWindow::startBackgroundImages()
{
    if (!m_engineManager)
        return;
    connect(m_engineManager, &CTNEngineManager::signal_backgroundImagesDownloaded, this, [this](bool success) {
        if (!success)
            tellOffline();
    });
    if (!m_engineManager->downloadBackgroundImage())
        tellOffline();
}

void CTNMainEditWindow::tellOffline()
{
    if (m_offlineNoticeShown)
        return;
    // A toast over a window not yet on screen would go at once: the first show tells it then.
    if (!m_windowShown) {
        m_offlinePending = true;
        return;
    }
    m_offlineNoticeShown = true;
    m_offlinePending = false;
    tellOfflineOnce(this);
}
