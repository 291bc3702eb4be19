/*
 * Switches the shape of the timeline that the monitor shows and keeps the ratio box, the engine's
 * current and default ratio and the saved per-ratio timelines in step with it. A choice in the box
 * runs through on_ratioBoxChange, which either reshapes the timeline on screen or lets it go and
 * asks through the relay for another. A ratio without saved data, chosen away from the default,
 * takes two steps joined by m_ratioSwitchPending and m_pendingRatioIndex: the default's timeline
 * is requested, then onFinishedTimelineCrateAfterSwitchRatio reshapes it. In the other direction,
 * syncRatioFromTimeline sets the box from the timeline's size.
 */
#include "CTNClipData.h"
#include "CTNPlayerPanel.h"
#include "TNPreviewConstants_p.h"

#include "CTNClip.h"
#include "CTNCommandManager.h"
#include "CTNEngineManager.h"
#include "CTNGeneralLogicClass.h"
#include "CTNMsgDialog.h"
#include "CTNPlayerWidgetManager.h"
#include "CTNRaioComboBox.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNCanvasGeometry.h"
#include "TNRatioTable.h"

#include <QDebug>
#include <QTimer>

namespace {

constexpr std::int32_t kResizeMode = 1;
constexpr int kRefreshAfterSwitchMs = 200;

using BaseData = CTNEngineManager::TimelineBaseData;

bool sameTracks(const QList<CTNEngineManager::TrackBaseData>& a, const QList<CTNEngineManager::TrackBaseData>& b)
{
    // Equal sizes, here and for the clip lists below, are what allow one index to address both
    // sides in the loops.
    if (a.size() != b.size())
        return false;
    for (int track = 0; track < a.size(); ++track) {
        const auto& left = a[track];
        const auto& right = b[track];
        if (left.isVideo != right.isVideo || left.duration != right.duration || left.trackIndex != right.trackIndex
            || left.clipCount != right.clipCount || left.clips.size() != right.clips.size())
            return false;
        for (int clip = 0; clip < left.clips.size(); ++clip) {
            const auto& x = left.clips[clip];
            const auto& y = right.clips[clip];
            if (x.inPoint != y.inPoint || x.trimIn != y.trimIn || x.trimOut != y.trimOut
                || QString::localeAwareCompare(x.filePath, y.filePath) != 0)
                return false;
        }
    }
    return true;
}

bool compareBaseData(const BaseData& a, const BaseData& b)
{
    return a.duration == b.duration && sameTracks(a.videoTracks, b.videoTracks)
        && sameTracks(a.audioTracks, b.audioTracks);
}

// Expects a value of zero or more and a positive multiple: 1081 with 4 gives 1084 / 4 * 4 = 1084,
// while 1080 stays 1080, as 1083 / 4 drops to 270.
int roundUpTo(int value, int multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

} // namespace

// Goes by m_ratioIndex and not by the box's own selection, so on_ratioBoxChange can still read the
// old name until it stores the new index. A code without a table entry gives an empty name.
QString CTNPlayerPanel::currentRatioName() const
{
    const STNAspectRatio* ratio = aspectRatioOfCode(m_ratioBox->ratioAt(m_ratioIndex));
    return ratio ? QString::fromLatin1(ratio->name) : QString();
}

int CTNPlayerPanel::currentRatioType() const
{
    return m_ratioBox->currentCode();
}

QSize CTNPlayerPanel::getRatioSize(int type)
{
    const STNAspectRatio* ratio = aspectRatioOfCode(type);
    // (0, 0) is a valid but empty QSize, whereas getOriginalSize fails with an invalid one;
    // resizeTimelineToRatio turns both away.
    return ratio ? ratio->size : QSize(0, 0);
}

QSize CTNPlayerPanel::getOriginalSize() const
{
    CTNVideoTrack* mainTrack = m_timeline ? m_timeline->getVideoTrackByIndex(TNPreview::kMainTrack) : nullptr;
    const CTNClip* first = mainTrack ? mainTrack->getClipByIndex(0) : nullptr;
    if (!first)
        return QSize();
    const QSizeF media = TNCanvasGeometry::getMediaSize(m_engineManager, first->getFilePath());
    if (!media.isValid() || media.isEmpty())
        return QSize();
    // The media size is upright already.
    const QSize size
        = CTNTrackWidget::timelineSizeForMedia(static_cast<int>(media.width()), static_cast<int>(media.height()), 0);
    // Both sides are only ever rounded up, so 1081 x 607 becomes 1084 x 608.
    return QSize(roundUpTo(size.width(), 4), roundUpTo(size.height(), 2));
}

// A type without a size (the original shape of a timeline without a clip on its main track)
// leaves the timeline as it is: sized to nothing it would show nothing.
void CTNPlayerPanel::resizeTimelineToRatio(int type)
{
    // Type 0 is worked out anew from the first clip on the main track; other types have a fixed
    // size in the table.
    const QSize size = type == 0 ? getOriginalSize() : getRatioSize(type);
    if (m_timeline && size.isValid() && !size.isEmpty()
        && m_timeline->changeVideoSize(size.width(), size.height(), kResizeMode))
        emit signalFrameChanged();
    m_engineManager->seekTimeline(m_timeline, m_curTime, 0, TNPreview::kSeekFlags);
    // With this as the context, the waiting refresh is dropped if the panel is destroyed within
    // the delay.
    QTimer::singleShot(kRefreshAfterSwitchMs, this, &CTNPlayerPanel::refreshAfterRatioSwitch);
}

void CTNPlayerPanel::refreshAfterRatioSwitch()
{
    applyCropAnchor(m_clipData);
    refreshGraphicsItem(false);
}

void CTNPlayerPanel::on_ratioBoxChange(int index)
{
    if (!m_timeline || !m_engineManager)
        return;
    CTNCommandManager::instance()->clear();
    CTNPlayerWidgetManager* relay = CTNPlayerWidgetManager::getInstance();
    // The old name and showsMain have to be read before m_ratioIndex changes and before
    // detachTimeline clears m_timeline; afterwards the name would be the new one and the main
    // timeline would no longer count as shown.
    const QString oldName = currentRatioName();
    const bool showsMain = isShowingMainTimeline();
    if (!oldName.isEmpty() && showsMain)
        emit relay->signal_updateTimelineData(oldName, true);
    m_ratioIndex = index;
    const QString newName = currentRatioName();
    // A timeline other than the main one is only reshaped: no saved data is touched and the
    // engine's current ratio stays as it was.
    if (!showsMain) {
        resizeTimelineToRatio(currentRatioType());
        return;
    }
    const QString defaultName = m_engineManager->getDefaultRatio();
    CTNTimelineWidgetManager* editor = CTNTimelineWidgetManager::getInstance();
    if (m_engineManager->getRatioTimelineData().contains(newName)) {
        // Copying is offered only when leaving the default ratio; from another ratio the saved
        // timeline is simply requested.
        if (oldName != defaultName) {
            detachTimeline();
            emit relay->signal_changeTimelineRatio(newName);
        } else {
            CTNTimeline* main = m_engineManager->getMainTimeline().data();
            CTNVideoTrack* mainTrack = main->getVideoTrackByIndex(TNPreview::kMainTrack);
            // The cheap conditions come first, so the two timelines are compared only when they
            // hold. With a single video track, for example, nothing is compared and no question
            // appears.
            const bool ask = main->getVideoTrackCount() > 1 && mainTrack && mainTrack->getClipCount() > 0
                && needCopyMainTimelineData(newName);
            if (!ask) {
                detachTimeline();
                emit relay->signal_changeTimelineRatio(newName);
                emit relay->signal_updateTimelineData(newName, false);
            } else {
                CTNMsgDialog question(QString(), tr("do you want to copy master timeline?"), this, true, false);
                // The dialog lives on the stack, so Qt must not delete it when it closes.
                question.setAttribute(Qt::WA_DeleteOnClose, false);
                question.setFixedSize(310, 140);
                if (question.exec() == QDialog::Accepted) {
                    // On consent the main timeline stays connected, is itself reshaped and is then
                    // announced under the new name. A refusal requests the saved one instead.
                    resizeTimelineToRatio(currentRatioType());
                    emit relay->signal_updateTimelineData(newName, true);
                    editor->copyFootageIds(defaultName, newName);
                } else {
                    detachTimeline();
                    emit relay->signal_changeTimelineRatio(newName);
                }
            }
        }
    } else {
        // Raised before the branches, because onFinishedTimelineCrateAfterSwitchRatio returns at
        // once without it.
        m_ratioSwitchPending = true;
        if (defaultName.isEmpty() && !newName.isEmpty()) {
            m_engineManager->setDefaultRatio(newName);
            onFinishedTimelineCrateAfterSwitchRatio();
        } else if (oldName == defaultName) {
            onFinishedTimelineCrateAfterSwitchRatio();
        } else {
            detachTimeline();
            // Stored before the signal goes out: a directly connected slot runs inside the emit,
            // so the default's timeline may be reported ready before the emit returns.
            m_pendingRatioIndex = m_ratioIndex;
            emit relay->signal_changeTimelineRatio(defaultName);
        }
        editor->copyFootageIds(defaultName, newName);
    }
    m_engineManager->setCurrentRatio(currentRatioName());
    if (m_ratioIndex > 0)
        m_ratioBox->setRatioExists(m_ratioIndex, true);
}

void CTNPlayerPanel::onFinishedTimelineCrateAfterSwitchRatio()
{
    if (!m_ratioSwitchPending)
        return;
    // Cleared first, so that a later report of a finished timeline does not reshape it again.
    m_ratioSwitchPending = false;
    // A switch from a ratio other than the default one reloads the default's timeline first, and
    // the timeline panel reports it ready before it hands it to the monitor: the new shape belongs
    // to that timeline, not to the one the monitor let go of.
    CTNTimeline* main = m_engineManager->getMainTimeline().data();
    if (!m_timeline && main)
        connectShownTimeline(main);
    int type = currentRatioType();
    // -1 means that no choice is waiting and the box's current code applies. Otherwise the waiting
    // choice is put back into the box and m_ratioIndex, whatever loading the default's timeline
    // has selected meanwhile.
    if (m_pendingRatioIndex != -1) {
        type = m_ratioBox->ratioAt(m_pendingRatioIndex);
        m_ratioBox->setCurrentIndex(m_pendingRatioIndex);
        m_ratioIndex = m_pendingRatioIndex;
        m_pendingRatioIndex = -1;
    }
    resizeTimelineToRatio(type);
    emit CTNPlayerWidgetManager::getInstance()->signal_updateTimelineData(currentRatioName(), true);
}

// True when the timeline saved for this ratio differs from the main one in its durations, tracks
// or clips. Missing input or a failed read gives false, so on_ratioBoxChange then asks nothing and
// requests the saved timeline.
bool CTNPlayerPanel::needCopyMainTimelineData(const QString& ratio)
{
    if (ratio.isEmpty() || !m_timeline || !m_engineManager)
        return false;
    BaseData main;
    if (!m_engineManager->getTimelineBaseData(main, true, QString())) {
        qDebug() << "needCopyMainTimelineData::getMainTimelineBaseData failed!";
        return false;
    }
    BaseData saved;
    if (!m_engineManager->getTimelineBaseData(saved, false, ratio)) {
        qDebug() << "needCopyMainTimelineData::getNewRatioTimelineBaseData failed!";
        return false;
    }
    return !compareBaseData(main, saved);
}

void CTNPlayerPanel::markExistingRatios(const QStringList& ratios)
{
    for (const QString& name : ratios) {
        const int type = CTNGeneralLogicClass::getRatioCode(name);
        if (type > 0)
            m_ratioBox->setRatioExists(type, true);
    }
}

// Selects the first entry with this code. Without a match the box and m_ratioIndex stay as they
// were, and the engine is given the name that belongs to the old index.
void CTNPlayerPanel::selectRatio(int type)
{
    for (int index = 0; index < m_ratioBox->count(); ++index) {
        if (m_ratioBox->ratioAt(index) != type)
            continue;
        m_ratioBox->setCurrentIndex(index);
        m_ratioIndex = index;
        if (!m_ratioBox->isEnabled())
            m_ratioBox->setEnabled(true);
        // The first named ratio selected becomes the default; an existing default is not replaced.
        if (m_engineManager->getDefaultRatio().isEmpty() && !currentRatioName().isEmpty())
            m_engineManager->setDefaultRatio(currentRatioName());
        break;
    }
    m_engineManager->setCurrentRatio(currentRatioName());
}

void CTNPlayerPanel::syncRatioFromTimeline()
{
    if (!m_timeline)
        return;
    // The casts come before the division: 1920 / 1080 gives about 1.78, where integers would give
    // 1.
    const float aspect = static_cast<float>(m_timeline->getVideoResolution().width)
        / static_cast<float>(m_timeline->getVideoResolution().height);
    const STNAspectRatio* ratio = aspectRatioOfValue(aspect);
    // Mirroring the timeline must not look like a choice made in the box, so its signals are held
    // back. The earlier blocking state is restored rather than cleared, as a caller may hold a
    // block of its own.
    const bool blocked = m_ratioBox->blockSignals(true);
    selectRatio(ratio ? ratio->code : 0);
    m_ratioBox->blockSignals(blocked);
}

void CTNPlayerPanel::updateRatioBoxEnabled()
{
    m_ratioBox->setEnabled(!CTNTimelineWidgetManager::getInstance()->m_templateEditMode);
}

void CTNPlayerPanel::on_defaultRatioChanged(QString ratioStr)
{
    const int type = CTNGeneralLogicClass::getRatioCode(ratioStr);
    if (type > 0) {
        m_ratioBox->setMasterIndex(type);
        return;
    }
    // Without a usable name the default is taken away. The former one loses its exists mark only
    // if no timeline is saved for it, so its index is read before it is reset to 0.
    const int master = m_ratioBox->masterIndex();
    const STNAspectRatio* ratio = aspectRatioOfCode(master);
    if (master > 0 && !(ratio && m_engineManager->getRatioTimelineData().contains(QString::fromLatin1(ratio->name))))
        m_ratioBox->setRatioExists(master, false);
    m_ratioBox->setMasterIndex(0);
}

void CTNPlayerPanel::on_updateRatioState(QString ratioStr, bool bExist)
{
    if (!ratioStr.isEmpty()) {
        const int type = CTNGeneralLogicClass::getRatioCode(ratioStr);
        if (type > 0)
            m_ratioBox->setRatioExists(type, bExist);
        return;
    }
    // An empty name addresses codes 1 to 5 together but spares the master: with master 2, codes 1,
    // 3, 4 and 5 are set.
    for (int type = 1; type <= 5; ++type)
        if (type != m_ratioBox->masterIndex())
            m_ratioBox->setRatioExists(type, bExist);
}
