#include "CTNProjectDocument.h"

#include "CTNEngineManager.h"
#include "TNProInfoFile.h"
#include "TNProjectDocument.h"

void CTNProjectDocument::writeProject(CVxXmlStreamWriter& writer, CTNTimeline* timeline, std::int64_t rulerDuration,
    const QStringList& footages, const QStringList& audioFootages) const
{
    ::writeProject(*CTNEngineManager::instance(), writer, timeline, rulerDuration, footages, audioFootages);
}

QSharedPointer<CTNTimeline> CTNProjectDocument::readProject(const QByteArray& xml,
    const QSharedPointer<CTNTimeline>& timeline, QStringList* footages, QStringList* audioFootages) const
{
    return ::readProject(*CTNEngineManager::instance(), xml, timeline, footages, audioFootages);
}

QList<STNFootageGroup> CTNProjectDocument::draftFootageGroups(const QString& draftFolder) const
{
    return readProInfo(draftFolder).footageInfos;
}
