// Timelines built from installed templates and projects.
#include "CTNEngineManager.h"

#include "CTNTemplatePackage.h"
#include "CVxMessageLogger.h"

QSharedPointer<CTNTimeline> CTNEngineManager::createProjectTimelineFromTemplate(
    const QString& templateId, const QString& resourceFolder, std::int32_t flags)
{
    if (!m_streamingContext) {
        CVxMessageLogger().error("streaming context is null");
        return QSharedPointer<CTNTimeline>();
    }
    if (templateId.isEmpty() || resourceFolder.isEmpty() || m_projectFootageInfos.isEmpty())
        return QSharedPointer<CTNTimeline>();
    if (!getTemplatePackage()) {
        CVxMessageLogger().error("get template package manager failed!");
        return QSharedPointer<CTNTimeline>();
    }
    // The streaming context builds no timeline from an installed project yet.
    CVxMessageLogger().error(
        "failed to create project timeline! %s (flags %d)", templateId.toUtf8().constData(), flags);
    return QSharedPointer<CTNTimeline>();
}
