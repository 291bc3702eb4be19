#include "TNCacheCleanUp.h"

#include "CTNEngineManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "TNFilesNamedByDrafts.h"

QByteArrayList openTimelineDocuments(CTNEngineManager* bridge)
{
    QByteArrayList documents;
    if (!bridge)
        return documents;
    for (const QSharedPointer<CTNTimeline>& timeline : { bridge->getMainTimeline(), bridge->getTemplateTimeline() }) {
        if (timeline)
            documents.append(bridge->getTimelineXmlData(timeline.data(), 0, {}, {}));
    }
    for (const CTNEngineManager::RatioTimelineData& ratio : bridge->getRatioTimelineData())
        documents.append(ratio.projectXml);
    return documents;
}

int cleanCacheFolder(const QString& cacheFolder, const QByteArrayList& openDocuments)
{
    QSet<QString> kept = filesDraftsNameUnder(CTNSDKCommonInterface::getProjectsDir(), cacheFolder);
    for (const QByteArray& document : openDocuments)
        addFilesNamedUnder(document, cacheFolder, &kept);
    return CTNSDKCommonInterface::deleteDirectoryKeeping(cacheFolder, kept);
}
