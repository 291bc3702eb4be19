#include "TemplateExportTesting.h"

#include "BridgeTesting.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTrack.h"
#include "CTNVideoTrack.h"

void CPreviewOpener::onPlaybackTimelinePosition(CVxProjTimeline*, std::int64_t position)
{
    post([position](CTNTemplateExportDialog* target) { target->onPlaybackTimelinePosition(position); });
}

void CPreviewOpener::onPlaybackStopped(CVxProjTimeline*)
{
    post([](CTNTemplateExportDialog* target) { target->onPlaybackStopped(); });
}

void CPreviewOpener::onPlaybackEOF(CVxProjTimeline*)
{
    QMetaObject::invokeMethod(&m_context, [this] { ++ends; }, Qt::QueuedConnection);
    post([](CTNTemplateExportDialog* target) { target->onPlaybackEOF(); });
}

void CPreviewOpener::post(const std::function<void(CTNTemplateExportDialog*)>& call)
{
    QMetaObject::invokeMethod(
        &m_context, [this, call] { if (dialog) call(dialog); }, Qt::QueuedConnection);
}

CTNTrack* makeTemplateDraft(CTNEngineManager& bridge, const QString& clipPath, int clipCount,
    const QStringList& furtherRatios)
{
    if (!writeQuarterClip(clipPath, 25))
        return nullptr;
    const QSharedPointer<CTNTimeline> main = bridge.createMainTimeline(true);
    CTNTrack* track = main ? main->appendVideoTrack() : nullptr;
    for (int index = 0; track && index < clipCount; ++index)
        if (!track->appendClip(clipPath))
            return nullptr;
    bridge.setDefaultRatio(QStringLiteral("16v9"));
    for (const QString& ratio : QStringList { QStringLiteral("16v9") } + furtherRatios)
        bridge.saveRatioTimelineData(ratio, main.data(), 0, {}, {});
    return track;
}
