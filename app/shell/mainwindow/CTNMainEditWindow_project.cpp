// Opening a draft in the main edit window: its documents into the bridge, its footage into the
// browser, and its timeline into the views exactly once, whether the window is shown before or
// after the project opens.
#include "CTNMainEditWindow.h"

#include "CTNBrowserPanel.h"
#include "CTNDraftManager.h"
#include "CTNEditPanel.h"
#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNMsgDialog.h"
#include "CTNOpeningSign.h"
#include "CTNPageAsset.h"
#include "CTNPlayerPanel.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "TNDraftFootagePaths.h"
#include "TNDraftOpen.h"
#include "TNFileListMessage.h"
#include "TNMissingMedia.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

void CTNMainEditWindow::expectDraft(const QString& draftName)
{
    if (m_openingSign || m_viewsLoaded)
        return;
    m_openingSign = new CTNOpeningSign(draftName, this);
    connect(
        m_openingSign, &CTNOpeningSign::drawn, this,
        [this] {
            if (std::exchange(m_openingWaitsForSign, false))
                afterWindowShown();
        },
        // After the paint that drew it has reached the screen.
        Qt::QueuedConnection);
    setCursor(Qt::WaitCursor);
}

void CTNMainEditWindow::addOpeningNotice(const QString& text)
{
    if (!text.isEmpty())
        m_openingNoticesPending.append(text);
}

bool CTNMainEditWindow::openProject(const QString& projectName, const QString& draftId, const QString& defaultRatio,
    const QString& supportRatios, bool saveNow)
{
    if (!m_engineManager)
        return false;
    CTNEngineManager& bridge = *m_engineManager;
    m_projectOpened = true;
    CTNEngineManager::getDefaultBlackImagePath();

    STNDraftInfo draft;
    draft.id = draftId;
    draft.name = projectName;
    draft.defaultRatio = defaultRatio;
    draft.supportRatio = supportRatios;
    QStringList footages;
    QStringList audioFootages;
    bool openedWithChanges = false;
    const QSharedPointer<CTNTimeline> timeline
        = openDraft(bridge, draft, &footages, &audioFootages, &openedWithChanges);
    // A draft that cannot be read opens nothing: the window's empty project must not be saved
    // over it.
    if (!timeline || bridge.isDraftReadInPart()) {
        m_projectOpened = false;
        return false;
    }
    m_draftWritten = true;
    if (!defaultRatio.isEmpty() && m_playerPanel)
        m_playerPanel->markExistingRatios(supportRatios.split(QLatin1Char('|')));

    STNDraftInfo registration;
    registration.id = draftId;
    registration.name = projectName;
    registration.cloudProuuid = bridge.getCurrentCloudProjectUuid();
    registration.cloudProid = bridge.getCloudProjectId(registration.cloudProuuid);
    CTNDraftManager::getInstance()->checkDraftCloudInfo(registration);

    const CTNEngineManager::RulerState& ruler = bridge.getRulerState();
    if (m_timelineWidget) {
        m_timelineWidget->setPendingRulerValue(ruler.rulerSliderValue);
        m_timelineWidget->setScrollLengthFromDuration(ruler.rulerDuration);
        m_zoomFitPending = bridge.needsDefaultRulerZoom();
    }
    if (m_projectNameLabel)
        setProjectName(projectName);
    if (m_editPanel)
        m_editPanel->setDraftSetting(draftSettings());

    CTNPageAsset* media = m_browserPanel ? m_browserPanel->assetPage() : nullptr;
    if (media) {
        media->loadAssetList(footages);
        media->checkClipFiles(missingMediaFiles(*timeline));
    }
    // The media page lists no cloud resources of its own yet.
    const QStringList cloudPairs;
    footageJsonToPathList(footages, true);
    footageJsonToPathList(audioFootages, false);
    rebuildPublicPathMap(footages, audioFootages, cloudPairs);

    if (m_windowShown) {
        // As the first show does for a draft opened before it: the draft's scroll length and
        // saved zoom, set above, reach the ruler only through a zoom reset.
        if (m_timelineWidget)
            m_timelineWidget->resetZoom();
        loadTimelineIntoViews(bridge.getMainTimeline().data());
        if (m_timelineWidget) {
            m_timelineWidget->seekTo(ruler.lastSeekPos);
            m_timelineWidget->restoreScrollValue(ruler.lastScrollBarValue);
        }
    }
    if (saveNow) {
        m_userActed = true;
        autoSaveDraft();
        m_userActed = false;
    }
    m_openedInPartPending = openedWithChanges;
    m_missingMediaPending = missingMediaFiles(*timeline);
    if (hasOpenNotices() && m_windowShown)
        QMetaObject::invokeMethod(this, &CTNMainEditWindow::tellOpenNotices, Qt::QueuedConnection);
    return true;
}

bool CTNMainEditWindow::hasOpenNotices() const
{
    return m_openedInPartPending || !m_missingMediaPending.isEmpty() || !m_openingNoticesPending.isEmpty();
}

void CTNMainEditWindow::tellOpenNotices()
{
    // One after the other: each box runs its own loop, and a second one queued would open in it.
    reverseLostClipsAgain();
    for (const QString& notice : std::exchange(m_openingNoticesPending, QStringList()))
        execMessage(QString(), notice, this, false);
    // A file that is there but cannot be read is not missing: the media page names it, with why,
    // once it has probed the draft's files (checkClipFiles).
    QStringList missing = std::exchange(m_missingMediaPending, QStringList());
    missing.erase(
        std::remove_if(missing.begin(), missing.end(), [](const QString& file) { return QFileInfo::exists(file); }),
        missing.end());
    if (!missing.isEmpty()) {
        execFileListMessage(tr("Media files of this draft are missing"),
            tr("These files are no longer where the draft had them:"), missing,
            tr("Their clips show a placeholder, in the monitor and in an export. To use a file from its new "
               "place, right-click its tile in the media or audio list and choose Reload."),
            this, false);
    }
    if (!std::exchange(m_openedInPartPending, false))
        return;
    execShortMessage(
        tr("Part of this draft could not be read. What could not be read was replaced or left out."), this, false);
}

void CTNMainEditWindow::reverseLostClipsAgain()
{
    // A clip of an older draft whose reversed copy a clean-up of the cache took plays reversed
    // again, from its source, and the draft keeps the new copy at once.
    if (m_missingMediaPending.isEmpty() || !m_timelineWidget)
        return;
    const QPointer<CTNMainEditWindow> self(this);
    const int reversed = m_timelineWidget->reverseLostClipsAgain();
    const CTNTimeline* timeline = self && m_timelineWidget ? m_timelineWidget->currentTimeline() : nullptr;
    if (reversed == 0 || !timeline)
        return;
    m_missingMediaPending = missingMediaFiles(*timeline);
    m_userActed = true;
    autoSaveDraft();
}

void CTNMainEditWindow::footageJsonToPathList(QStringList& list, bool video)
{
    if (list.isEmpty() || !m_engineManager)
        return;
    list = footagePathList(list, video);
}

void CTNMainEditWindow::rebuildPublicPathMap(
    const QStringList& videoPaths, const QStringList& audioPaths, const QStringList& cloudPairs)
{
    CTNHttpGetEffectManager* service = CTNHttpGetEffectManager::getInstance();
    service->clearResourceAddresses();
    const QMap<QString, QString> map = publicPathMap({ videoPaths, audioPaths, cloudPairs });
    for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry)
        service->setResourceAddress(entry.key(), entry.value());
}

void CTNMainEditWindow::loadTimelineIntoViews(CTNTimeline* timeline)
{
    if (timeline && m_timelineWidget)
        m_timelineWidget->setTimeline(timeline);
    if (m_timelineWidget && m_timelineWidget->trackListWidget()) {
        if (timeline && m_browserPanel)
            m_browserPanel->on_AssetRefCountChanged(usedMediaPaths(*timeline), true);
        if (m_playerPanel && m_engineManager) {
            m_playerPanel->syncRatioFromTimeline();
            const QString ratio = m_playerPanel->currentRatioName();
            m_engineManager->setDefaultRatio(ratio);
            m_engineManager->setCurrentRatio(ratio);
        }
    }
    if (!timeline)
        return;
    m_viewsLoaded = true;
    if (m_playerPanel)
        m_playerPanel->setCurrentTimeline(timeline, 0);
    // Timed from the load, not from the open: a draft opened before the first show reaches the
    // rows later, after the show's zoom reset, which would undo a fit made before it. An opened
    // draft is shown whole: its saved zoom and scroll stay only where they show all of it.
    if (m_timelineWidget) {
        const bool fitAnyway = m_zoomFitPending;
        m_zoomFitPending = false;
        QTimer::singleShot(500, m_timelineWidget, [panel = m_timelineWidget, fitAnyway] {
            if (fitAnyway || !panel->showsWholeTimeline())
                panel->fitZoomToDuration();
        });
    }
}

void CTNMainEditWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_viewsLoaded)
        QMetaObject::invokeMethod(this, &CTNMainEditWindow::afterWindowShown, Qt::QueuedConnection);
}
