/*
 * Empties the cache folder while sparing the files that drafts still use. The paths and names to
 * keep are gathered from the drafts on disk, then from the open timelines' documents; package
 * folders are matched against those names, and the deletion runs last, on the finished set.
 */
#include "TNCacheCleanUp.h"

#include "CTNEngineManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "TNFilesNamedByDrafts.h"

#include <QDir>
#include <QDirIterator>

QByteArrayList openTimelineDocuments(CTNEngineManager* bridge)
{
    QByteArrayList documents;
    if (!bridge)
        return documents;
    for (const QSharedPointer<CTNTimeline>& timeline : { bridge->getMainTimeline(), bridge->getTemplateTimeline() }) {
        if (timeline)
            documents.append(bridge->getTimelineXmlData(timeline.data(), 0, {}, {}));
    }
    // These documents are held by the bridge as text already, so they are added without asking a
    // timeline for its XML.
    for (const CTNEngineManager::RatioTimelineData& ratio : bridge->getRatioTimelineData())
        documents.append(ratio.projectXml);
    return documents;
}

namespace {

// The files of the downloaded packages whose ids the documents name: the cache keeps each package
// in a folder of its id, in the folder of its kind (effect/<kind>/<id>/).
void addNamedPackages(const QString& cacheFolder, const QSet<QString>& names, QSet<QString>* kept)
{
    const QString effects = QDir::cleanPath(cacheFolder) + QStringLiteral("/effect");
    for (const QFileInfo& kind : QDir(effects).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        for (const QFileInfo& package :
            QDir(kind.filePath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
            if (!names.contains(package.fileName()))
                continue;
            // A document gives only the package's id, so every file below its folder is kept, at
            // whatever depth.
            QDirIterator files(package.filePath(), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
            while (files.hasNext())
                kept->insert(QDir::cleanPath(files.next()));
        }
    }
}

} // namespace

int cleanCacheFolder(const QString& cacheFolder, const QByteArrayList& openDocuments)
{
    STNNamedByDrafts named = namedByDrafts(CTNSDKCommonInterface::getProjectsDir(), cacheFolder);
    for (const QByteArray& document : openDocuments)
        addNamedBy(document, cacheFolder, &named);
    // Comes after the loop above: a package named only by an open document would otherwise be
    // missing from the names and lose its files.
    addNamedPackages(cacheFolder, named.names, &named.files);
    return CTNSDKCommonInterface::deleteDirectoryKeeping(cacheFolder, named.files);
}
