#include "CTNDelFile.h"

#include "CTNSDKCommonInterface.h"
#include "TNAppSettings.h"
#include "TNCacheCleanUp.h"
#include "VxHandOffAnnotations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

constexpr int kLogKeepDays = 7;

QFileInfoList folderFiles(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
}

} // namespace

int removeOldLogFiles(const QString& folder, const QDateTime& now)
{
    int removed = 0;
    for (const QFileInfo& file : folderFiles(folder)) {
        if (file.lastModified().daysTo(now) > kLogKeepDays && QFile::remove(file.filePath()))
            ++removed;
    }
    return removed;
}

int removeOldCacheFiles(const QString& folder, const QDateTime& now, const QByteArrayList& openDocuments)
{
    const QDateTime last = getDelCacheTime();
    if (!last.isValid()) {
        setDelCacheTime(now);
        return 0;
    }
    const int stored = getRetainCacheDays();
    const int retain = stored == 0 ? kDefaultRetainCacheDays : stored;
    if (last.daysTo(now) <= retain)
        return 0;
    // The downloads sit in sub-folders ("effect", "RecordFile", a cloud project's folder); a link
    // there goes itself, never what it leads to.
    const int removed = cleanCacheFolder(folder, openDocuments);
    if (removed > 0)
        setDelCacheTime(now);
    return removed;
}

void CTNDelFile::postCacheCleanUp(CTNDelFile* worker, QByteArrayList openDocuments)
{
    // Qt orders the post with a lock ThreadSanitizer cannot see: the documents' hand-over is
    // announced to it, and Qt's own bookkeeping of the post left unrecorded.
    auto* cleanUp = new CTNCacheCleanUpEvent(kRemoveOldCache, std::move(openDocuments));
    VxAnnounceHandOff(cleanUp);
    const CVxUnrecordedAccesses unrecorded;
    QCoreApplication::postEvent(worker, cleanUp);
}

void CTNDelFile::customEvent(QEvent* event)
{
    if (event->type() == kRemoveOldLogs) {
        removeOldLogFiles(
            CTNSDKCommonInterface::getDocumentsDir() + QStringLiteral("/Tarnelo/log"), QDateTime::currentDateTime());
    } else if (event->type() == kRemoveOldCache) {
        const auto* cleanUp = dynamic_cast<const CTNCacheCleanUpEvent*>(event);
        VxAcceptHandOff(cleanUp);
        removeOldCacheFiles(CTNSDKCommonInterface::getCacheDir(), QDateTime::currentDateTime(),
            cleanUp ? cleanUp->openDocuments() : QByteArrayList());
    }
}
