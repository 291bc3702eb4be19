#include "CTNClipData.h"
#include "CTNPlayerPanel.h"
#include "TNPreviewConstants_p.h"

#include "CTNEngineManager.h"
#include "CTNGraphicsScene.h"
#include "CTNIconPushBtn.h"
#include "CTNTimeline.h"
#include "CVxLiveWindowWidget.h"
#include "STNAssetItemInfo.h"

#include <QAbstractButton>
#include <QDebug>
#include <QGraphicsView>
#include <QLayout>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kRemoveItemAfterPlayMs = 50;
constexpr int kRemoveItemAfterFullScreenMs = 500;
constexpr int kFullScreenBarBottom = 50;
// The streaming engine's state while it plays.
constexpr std::int32_t kEnginePlaying = 3;

} // namespace

void CTNPlayerPanel::on_btnClicked()
{
    if (m_duration <= 0 || !m_timeline)
        return;
    m_sliderPressed = false;
    m_playing = !m_playing;
    if (!m_playing) {
        m_engineManager->stop(0);
    } else {
        std::int64_t end = m_duration;
        if (m_timeline->isPreviewMode()) {
            const std::int64_t start = m_timeline->getPreviewStart();
            if (m_curTime < start || m_curTime >= start + TNPreview::kMaterialPreviewLength)
                m_curTime = start;
            end = start + TNPreview::kMaterialPreviewLength;
        }
        if (!m_engineManager->playbackTimeline(m_timeline, m_curTime, end, 0, true, TNPreview::kPlayFlags)) {
            m_playing = false;
            return;
        }
    }
    setPlayingIcon(m_playing);
    if (!m_playing) {
        updateGraphicsItem(m_clipData, false);
        return;
    }
    QTimer::singleShot(kRemoveItemAfterPlayMs, this, [this] {
        if (m_playing)
            removeGraphicsItem();
    });
    emit hidePreviewLineAndSeekOldTime();
    emit btnPlayClicked();
}

void CTNPlayerPanel::loadPreviewAsset(const STNAssetItemInfo& info, bool templatePreview)
{
    m_timeline = (templatePreview ? m_engineManager->createTemplatePreviewTimeline(info)
                                  : m_engineManager->createPreviewTimeline(info))
                     .data();
    if (!m_timeline) {
        qWarning() << "loadPreviewAsset timeline is null!";
        return;
    }
    if (!m_engineManager->connectTimelineWithLiveWindow(m_timeline, m_liveWindow)) {
        qWarning() << "loadPreviewAsset connect timeline failed!";
        return;
    }
    m_playing = false;
    const QString kind = info.type == ITEM_VIDEO ? tr("Video")
        : info.type == ITEM_AUDIO                ? tr("Audio")
        : info.type == ITEM_IMAGE                ? tr("Image")
                                                 : QString();
    updateTitle(tr("Previewing") + QStringLiteral(":") + kind);
    m_duration = info.duration;
    resetTime(0);
    if (!btnPlay->isEnabled()) {
        btnPlay->setEnabled(true);
        m_previewingAsset = true;
    }
    on_btnClicked();
}

void CTNPlayerPanel::on_fullScreenClicked()
{
    emit signalFullscreenClicked();
}

void CTNPlayerPanel::on_pause()
{
    m_sliderPressed = true;
}

void CTNPlayerPanel::on_prograssValueChanged(int64_t value)
{
    m_curTime = value;
    m_engineManager->seekTimeline(m_timeline, m_curTime, 0, TNPreview::kSeekFlags);
    // The counter follows the handle: the engine tells positions of playback only.
    showTime(m_curTime);
    btnPlay->click();
}

void CTNPlayerPanel::setCurrentTimeline(CTNTimeline* timeline, int64_t curTime)
{
    if (!timeline || m_playing)
        return;
    updateTitle(m_title);
    if (timeline != m_timeline)
        connectShownTimeline(timeline);
    m_duration = timeline->getMaxOutPointExceptBackgroundTrack();
    resetTime(curTime);
    m_engineManager->seekTimeline(timeline, curTime, 0, TNPreview::kSeekFlags);
    handOverlayToLiveWindow();
}

void CTNPlayerPanel::connectShownTimeline(CTNTimeline* timeline)
{
    m_timeline = timeline;
    m_engineManager->connectTimelineWithLiveWindow(timeline, m_liveWindow);
}

void CTNPlayerPanel::handOverlayToLiveWindow()
{
    if (!m_graphicsView)
        return;
    m_liveWindow->setOverlayWidget(m_graphicsView);
    fitSceneToOverlay();
}

bool CTNPlayerPanel::isShowingMainTimeline() const
{
    return m_timeline && m_timeline == m_engineManager->getMainTimeline().data();
}

void CTNPlayerPanel::detachTimeline()
{
    m_timeline.clear();
    m_engineManager->disconnectLiveWindow(m_liveWindow);
}

void CTNPlayerPanel::showNoTimeline()
{
    if (m_playing)
        m_engineManager->stop(0);
    setPlayingIcon(false);
    detachTimeline();
    m_liveWindow->clearVideoFrame();
    m_duration = 0;
    resetTime(0);
    setPlayEnabled(false);
    updateTitle(m_title);
}

void CTNPlayerPanel::onTimelineSeekChange(int64_t curTime)
{
    if (curTime >= m_duration) {
        m_engineManager->stop(0);
        onPlaybackEOF();
    }
    m_curTime = curTime < 0 ? 0 : curTime;
    showTime(m_curTime);
}

void CTNPlayerPanel::onPreviewLineSeekChange(int64_t curTime, int64_t needlePos)
{
    m_curTime = curTime < m_duration ? curTime : needlePos;
    showTime(curTime);
    updateGraphicsItem(m_clipData, false);
}

void CTNPlayerPanel::onPlaybackPosition(std::int64_t position)
{
    if (m_sliderPressed || !m_timeline)
        return;
    if (position >= m_duration && !m_timeline->isPreviewMode()) {
        m_engineManager->stop(0);
        onPlaybackEOF();
        return;
    }
    if (!m_playing)
        setPlayingIcon(true);
    m_curTime = position;
    if (position == 0)
        qDebug() << "start ...";
    showTime(position);
}

void CTNPlayerPanel::onPlaybackStopped()
{
    setPlayingIcon(false);
    updateGraphicsItem(m_clipData, false);
    showFrameAtNeedle();
}

// Playback stops on the last frame it showed, a part of a millisecond past the needle, which takes
// the position in whole milliseconds and where every edit acts: the picture goes to the needle's
// frame. The notice comes after the positions that playback sent before it.
void CTNPlayerPanel::showFrameAtNeedle()
{
    if (!m_timeline || m_timeline->isPreviewMode() || m_engineManager->getStreamingEngineState() == kEnginePlaying)
        return;
    m_curTime = m_curTime / 1000 * 1000;
    m_engineManager->seekTimeline(m_timeline, m_curTime, 0, TNPreview::kSeekFlags);
}

void CTNPlayerPanel::onPlaybackEOF()
{
    setPlayingIcon(false);
    m_curTime = m_timeline && m_timeline->isPreviewMode() ? m_timeline->getPreviewStart() : 0;
    showTime(m_duration);
}

void CTNPlayerPanel::prepareFullScreen()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    m_titleBar->hide();
    m_buttonRow->hide();
    m_fsControls->show();
    if (QLayout* column = m_liveWindow->parentWidget()->parentWidget()->layout())
        column->setContentsMargins(0, 0, 0, 0);
}

void CTNPlayerPanel::showFullScreenPanel(QScreen* screen)
{
    // Without a window manager a full-screen window keeps the size it had: it is given the
    // screen's own first.
    if (QScreen* target = screen ? screen : this->screen())
        setGeometry(target->geometry());
    showFullScreen();
    m_liveWindow->resize(size());
    placeFullScreenBar();
    QTimer::singleShot(kRemoveItemAfterFullScreenMs, this, &CTNPlayerPanel::removeGraphicsItem);
}

CTNPlayerPanel* CTNPlayerPanel::createFullScreenCopy(QObject* owner, const std::function<void()>& back)
{
    auto* copy = new CTNPlayerPanel(nullptr);
    copy->prepareFullScreen();
    copy->hide();
    connect(copy->normalButton(), &QAbstractButton::clicked, owner, back);
    connect(copy, &CTNPlayerPanel::signalPlayNormal, owner, back);
    return copy;
}

void CTNPlayerPanel::handToFullScreen(CTNPlayerPanel* copy, QScreen* screen)
{
    const bool playing = m_playing;
    // In full-screen mode before it is shown, so that its control bar is placed at the first size.
    copy->setFullScreenMode(true);
    copy->showFullScreenPanel(screen);
    CTNTimeline* shown = timeline();
    const std::int64_t time = m_curTime;
    // A timeline draws into one live window at a time, and showing the timeline already held
    // connects nothing anew: this panel lets it go, so that it connects it again when it is back.
    setPlayingIcon(false);
    detachTimeline();
    copy->setCurrentTimeline(shown, time);
    if (playing)
        copy->fullScreenPlayButton()->click();
}

void CTNPlayerPanel::takeBackFromFullScreen(CTNPlayerPanel* copy)
{
    const bool playing = copy->isPlaying();
    CTNTimeline* shown = copy->timeline();
    const std::int64_t time = copy->currentTime();
    copy->detachTimeline();
    setCurrentTimeline(shown, time);
    copy->close();
    copy->deleteLater();
    if (playing)
        btnPlay->click();
}

// Kept at the bottom centre whenever the copy's size changes: the window system sizes a full-screen
// window after the call that asked for it.
void CTNPlayerPanel::placeFullScreenBar()
{
    if (!m_fullScreenMode || !m_fsControls->isVisible())
        return;
    m_fsControls->move((width() - m_fsControls->width()) / 2, height() - m_fsControls->height() - kFullScreenBarBottom);
    m_fsControls->raise();
}
