// The draft settings edited in the blank panel, the documents of the other aspect ratios, and the
// notice of an automatic save.
#include "CTNMainEditWindow.h"

#include "CTNBrowserPanel.h"
#include "CTNEngineManager.h"
#include "CTNPageAsset.h"
#include "CTNPlayerPanel.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"

#include <QDebug>
#include <QLabel>

void CTNMainEditWindow::on_DraftSettingChanged(QJsonObject json)
{
    if (json.contains(QLatin1String("ProjectName")) && m_projectNameLabel)
        setProjectName(json.value(QLatin1String("ProjectName")).toString());
    if (m_engineManager && json.contains(QLatin1String("KeepOriginal")))
        m_engineManager->setImportType(json.value(QLatin1String("KeepOriginal")).toBool(false));
    if (m_engineManager && json.contains(QLatin1String("HDR"))) {
        const QString text = json.value(QLatin1String("HDR")).toString();
        const QString spaces[]
            = { tr("Standard SDR-Rec.709"), tr("HighDynamic HDR-Rec.2020 HLG"), tr("HighDynamic HDR-Rec.2020 PQ") };
        for (int space = 0; space < 3; ++space) {
            if (text == spaces[space])
                m_engineManager->setMediaType(space);
        }
        if (QSharedPointer<CTNTimeline> main = m_engineManager->getMainTimeline())
            m_engineManager->updateTimelineBitDepth(main.data());
    }
    autoSaveDraft();
}

// The first clip has just reshaped the timeline. The document kept under the ratio it had while
// empty is of this same timeline: kept, that empty edit would stand for the user's in the saved
// draft. The player may still show a browser item here; once it shows the timeline again it names
// the new shape's ratio, which then becomes the default and the current one.
void CTNMainEditWindow::on_addFirstClipFinished()
{
    if (!m_engineManager)
        return;
    const QString before = m_engineManager->getCurrentRatio();
    if (!before.isEmpty())
        m_engineManager->removeRatioTimelineData(before);
    m_engineManager->setDefaultRatio(QString());
    m_engineManager->setCurrentRatio(QString());
}

void CTNMainEditWindow::on_updateRatioTimelineData(QString ratioStr)
{
    on_updateRatioTimelineData(ratioStr, true);
}

void CTNMainEditWindow::on_updateRatioTimelineData(QString ratioStr, bool copyMainRatio)
{
    if (ratioStr.isEmpty() || !m_engineManager)
        return;
    CTNEngineManager& bridge = *m_engineManager;
    CTNPageAsset* media = m_browserPanel ? m_browserPanel->assetPage() : nullptr;
    const QStringList footages = media ? media->getAssetList() : QStringList();
    // The browser has no audio page yet, so a draft's documents name no audio footage.
    const QStringList audioFootages;
    const std::int64_t rulerDuration = m_timelineWidget ? m_timelineWidget->rulerDuration() : 0;
    QSharedPointer<CTNTimeline> timeline = bridge.getMainTimeline();
    if (!copyMainRatio) {
        timeline = bridge.createAspectRatioTimelineByData(
            ratioStr, bridge.getRatioTimelineData().value(ratioStr).projectXml);
    }
    if (!timeline)
        return;
    bridge.saveRatioTimelineData(ratioStr, timeline.data(), rulerDuration, footages, audioFootages);
    // A timeline rebuilt only to be written again must not stay in the SDK.
    if (!copyMainRatio)
        bridge.destroyVxsTimeline(timeline.data());
}

void CTNMainEditWindow::onSaveDraftFinished(bool success)
{
    showSaveResult(success);
}

void CTNMainEditWindow::on_reloadAssetFile(QString) { }

void CTNMainEditWindow::saveGrabImage()
{
    qDebug() << "=======================save grab image=======================";
    if (!m_engineManager || !m_engineManager->getMainTimeline())
        return;
    CTNTimeline* main = m_engineManager->getMainTimeline().data();
    std::int64_t time = 3000000;
    const std::int64_t content = main->getMaxOutPointExceptBackgroundTrack();
    if (content <= 3000000)
        time = content / 2 < 1 ? 0 : content / 2;
    if (m_engineManager->grabImageFromTimeline_test(main, time, 1, 1, 0))
        qDebug() << "grabImageFromTimeline_test success!";
    else
        qDebug() << "grabImageFromTimeline_test failed!";
}
