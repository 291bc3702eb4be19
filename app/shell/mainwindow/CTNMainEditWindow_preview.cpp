/*
 * Moves the monitor between the main timeline and the preview of a browser item, and keeps player,
 * needle and browser selection in step with it. The main timeline's preview mode is the shared
 * state: previewing an asset turns it on, and a later mouse press outside the play button and the
 * current browser list turns it off through endItemPreview. Seeks and needle presses put the main
 * timeline back in the monitor or move it to a new time. Nearly every handler tolerates absent
 * panels, so it can run while the window is only partly built.
 */
#include "CTNMainEditWindow.h"

#include "CTNBrowserPanel.h"
#include "CTNEditPanel.h"
#include "CTNEngineManager.h"
#include "CTNIconPushBtn.h"
#include "CTNPageAsset.h"
#include "CTNPlayerPanel.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

#include <utility>

namespace {

// Compares in screen coordinates, so widgets under different parents can be tested against one
// press. A null widget counts as not hit.
bool containsGlobal(const QWidget* widget, const QPoint& globalPos)
{
    if (!widget)
        return false;
    const QRect global(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return global.contains(globalPos);
}

// The kind of browser item a titled preview shows; empty for kinds without a title.
QString previewKindName(int type)
{
    // Types 5 to 8 share one name. A type with no case, such as 12, gives an empty string, and
    // on_PreviewItem then shows "Preview:" with nothing after the colon.
    if (type >= 5 && type <= 8)
        return CTNMainEditWindow::tr("Caption");
    switch (type) {
    case 9:
        return CTNMainEditWindow::tr("Sticker");
    case 10:
        return CTNMainEditWindow::tr("Effect");
    case 11:
        return CTNMainEditWindow::tr("Filter");
    case 13:
        return CTNMainEditWindow::tr("Transition");
    default:
        return {};
    }
}

} // namespace

bool CTNMainEditWindow::isPreviewPlaying() const
{
    return m_playerPanel && m_playerPanel->isPlaying();
}

void CTNMainEditWindow::showMainTimelineAtNeedle()
{
    if (!m_engineManager || !m_timelineWidget || !m_playerPanel)
        return;
    m_playerPanel->setCurrentTimeline(m_engineManager->getMainTimeline().data(), m_timelineWidget->needleTime());
}

void CTNMainEditWindow::deselectTimelineClip()
{
    if (m_timelineWidget)
        m_timelineWidget->onClickedClipByout(-1, -1, 0);
}

void CTNMainEditWindow::on_assetPreview(const STNAssetItemInfo* info)
{
    if (!info || !m_engineManager || !m_playerPanel)
        return;
    // This mode is what on_globalMousePressed checks to decide whether a press has a preview to
    // end. Without a main timeline the asset still loads, but no mode is set.
    if (QSharedPointer<CTNTimeline> main = m_engineManager->getMainTimeline())
        main->setPreviewMode(true);
    m_playerPanel->loadPreviewAsset(*info);
    deselectTimelineClip();
}

void CTNMainEditWindow::on_PreviewItem(STNAssetItemInfo* info)
{
    if (!info || !m_engineManager || !m_playerPanel)
        return;
    const QString kind = previewKindName(info->type);
    // Type 13, the transition, also has the track list repainted.
    if (info->type == 13 && m_timelineWidget && m_timelineWidget->trackListWidget())
        m_timelineWidget->trackListWidget()->update();
    QSharedPointer<CTNTimeline> main = m_engineManager->getMainTimeline();
    // The position comes from the engine here, not from the needle as in showMainTimelineAtNeedle.
    m_playerPanel->setCurrentTimeline(main.data(), m_engineManager->getTimelineCurrentPos(main.data()));
    // Showing a timeline gives the monitor its plain title back: the preview's title comes after.
    m_playerPanel->updateTitle(tr("Preview") + QLatin1Char(':') + kind);
    deselectTimelineClip();
}

void CTNMainEditWindow::on_assetClicked()
{
    deselectTimelineClip();
}

void CTNMainEditWindow::on_NoAssetSelected()
{
    showMainTimelineAtNeedle();
}

void CTNMainEditWindow::seek()
{
    showMainTimelineAtNeedle();
}

void CTNMainEditWindow::on_NoTimelineAssetSelected()
{
    if (m_timelineWidget)
        m_timelineWidget->clearClipSelection();
}

void CTNMainEditWindow::on_ReloadAsset(const STNAssetItemInfo* info, QString srcPath)
{
    // The browser has reloaded its tile; the clips made from the material's old file follow it.
    if (m_timelineWidget)
        m_timelineWidget->reloadAsset(info, srcPath);
}

void CTNMainEditWindow::onNeedleMouseisPressedbyTimeline(bool flag, bool preview)
{
    // The timeline is shown before the player hears of the press. With preview true the monitor
    // keeps what it shows, and only the player is told.
    if (m_engineManager && m_timelineWidget && !preview)
        showMainTimelineAtNeedle();
    if (m_playerPanel)
        m_playerPanel->onNeedleMouseisPressedbyTimeline(flag);
}

void CTNMainEditWindow::onNeedleMouseisPressedbyTimeline(bool flag)
{
    onNeedleMouseisPressedbyTimeline(flag, false);
}

void CTNMainEditWindow::on_PreviewLineAndSeekCurTime(int64_t) { }

void CTNMainEditWindow::onNoClipClickedForSeek(int64_t time)
{
    // The needle's time is a thousandth of the timeline's unit. With content ending at 5000000 the
    // limit is 5000: a time of 5000 is accepted and sought as 5000000, while 5200 changes nothing.
    if (CTNTimelineWidgetManager::getInstance()->isAllTracksEmpty() || !m_engineManager)
        return;
    QSharedPointer<CTNTimeline> main = m_engineManager->getMainTimeline();
    if (!main || time > main->getMaxOutPointExceptBackgroundTrack() / 1000)
        return;
    if (m_playerPanel) {
        m_playerPanel->resetTime(time * 1000);
        m_playerPanel->setPlayingIcon(false);
    }
    if (m_timelineWidget)
        m_timelineWidget->setNeedleTime(time);
    m_engineManager->seekTimeline(main.data(), time * 1000, 0, 16);
}

void CTNMainEditWindow::onTimelineAllTrackIsEmpty(bool isEmpty)
{
    if (m_playerPanel)
        m_playerPanel->setPlayEnabled(!isEmpty);
}

void CTNMainEditWindow::on_BrowserTabChanged()
{
    if (m_engineManager)
        m_engineManager->stop(0);
}

void CTNMainEditWindow::on_stopPreview()
{
    on_BrowserTabChanged();
}

void CTNMainEditWindow::on_PlayerFullscreen()
{
    if (!m_playerPanel)
        return;
    // A copy serves one stay in full screen: on_PlayerNormal gives it up, so the next call creates
    // another. The callback brings control back to on_PlayerNormal.
    if (!m_fullScreenPlayer)
        m_fullScreenPlayer = CTNPlayerPanel::createFullScreenCopy(this, [this] { on_PlayerNormal(); });
    m_playerPanel->handToFullScreen(m_fullScreenPlayer, screen());
}

void CTNMainEditWindow::on_PlayerNormal()
{
    if (!m_fullScreenPlayer || !m_playerPanel)
        return;
    // The member is already null when the player takes the copy back, so a second on_PlayerNormal
    // during that call stops at the guard above.
    m_playerPanel->takeBackFromFullScreen(std::exchange(m_fullScreenPlayer, nullptr));
    // The full-screen slider sought the picture without the timeline: the needle goes where the
    // picture is, as it follows playback there.
    QSharedPointer<CTNTimeline> main = m_engineManager ? m_engineManager->getMainTimeline() : nullptr;
    // The player's time is a needle position only while it shows the main timeline itself, outside
    // preview mode.
    if (!main || m_playerPanel->timeline() != main.data() || main->isPreviewMode() || !m_timelineWidget)
        return;
    // The needle takes the player's time divided by 1000, so 2500000 becomes 2500, while the edit
    // panel gets it undivided.
    m_timelineWidget->setNeedleTime(m_playerPanel->currentTime() / 1000);
    if (m_editPanel)
        m_editPanel->onSeekTimeByOut(m_playerPanel->currentTime());
}

// Needs a non-null engine manager and main timeline, which on_globalMousePressed has checked
// before it calls. Preview mode goes off first, so whatever reacts to the signal below finds the
// timeline out of preview.
void CTNMainEditWindow::endItemPreview()
{
    QSharedPointer<CTNTimeline> main = m_engineManager->getMainTimeline();
    main->setPreviewMode(false);
    m_engineManager->releasePreviewTimeline();
    if (m_timelineWidget) {
        emit m_timelineWidget->setCurrentTimeline(main.data(), m_timelineWidget->needleTime());
        if (m_timelineWidget->trackListWidget())
            m_timelineWidget->trackListWidget()->update();
    }
    if (m_playerPanel)
        m_playerPanel->updateTitle(tr("Player"));
    if (m_browserPanel && m_browserPanel->assetPage())
        if (QListWidget* list = m_browserPanel->assetPage()->getCurrentListWidget())
            list->setCurrentItem(nullptr);
}

void CTNMainEditWindow::on_globalMousePressed(QEvent* event)
{
    // Events other than a mouse press go to the shortcut handler, so the casts below only meet
    // mouse events.
    if (event->type() != QEvent::MouseButtonPress) {
        handleShortcutKey(event);
        return;
    }
    routeKeysByPress(static_cast<QMouseEvent*>(event)->globalPos());
    QWidget* focus = QApplication::focusWidget();
    // The match is on the exact class name: a subclass with its own Q_OBJECT is not caught. While
    // a QTextEdit has focus, a press neither ends a preview nor sets m_userActed.
    if (focus && qstrcmp(focus->metaObject()->className(), "QTextEdit") == 0)
        return;
    const QPoint globalPos = static_cast<QMouseEvent*>(event)->globalPos();
    QSharedPointer<CTNTimeline> main = m_engineManager ? m_engineManager->getMainTimeline() : nullptr;
    if (main) {
        // The play button must not end the preview, or the previewed item could not be played.
        if (m_playerPanel && containsGlobal(m_playerPanel->playButton(), globalPos))
            return;
        if (main->isPreviewMode()) {
            // A press in the current list may pick another item, so the preview stays until that
            // choice is handled.
            if (m_browserPanel && m_browserPanel->isOverCurrentList(globalPos))
                return;
            endItemPreview();
        }
    }
    updateEditActions();
    // Pressing the close button alone does not count as the user having worked on the draft.
    if (!containsGlobal(m_btnClose, globalPos))
        m_userActed = true;
    // Also reached by the press that has just ended a preview. With the asset page in front, a
    // press outside its list drops the list's selection.
    if (main && !main->isPreviewMode() && m_browserPanel && m_browserPanel->assetPage()
        && m_browserPanel->currentPage() == m_browserPanel->assetPage()) {
        if (m_browserPanel->isOverCurrentList(globalPos))
            return;
        if (QListWidget* list = m_browserPanel->assetPage()->getCurrentListWidget())
            list->clearSelection();
    }
}
