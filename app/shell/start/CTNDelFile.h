#pragma once

#include <QByteArrayList>
#include <QDateTime>
#include <QEvent>
#include <QObject>

// The start window's clean-up worker, on a thread of its own, fed only by posted events: event
// kRemoveOldLogs removes the files of the log folder older than 7 days, kRemoveOldCache everything
// in the cache folder once the retention period has passed since the last clean-up. Each pass
// reads the settings anew through QSettings objects of its own.
//
// Threads: the thread it was moved to.
class CTNDelFile : public QObject {
    Q_OBJECT

public:
    static constexpr QEvent::Type kRemoveOldLogs = QEvent::Type(1000);
    static constexpr QEvent::Type kRemoveOldCache = QEvent::Type(1001);

    using QObject::QObject;

    // Hands the worker a kRemoveOldCache pass that keeps what these documents name.
    static void postCacheCleanUp(CTNDelFile* worker, QByteArrayList openDocuments);

protected:
    void customEvent(QEvent* event) override;
};

// The files directly in the folder last modified more than 7 whole days before now.
int removeOldLogFiles(const QString& folder, const QDateTime& now);
// Everything in the folder, its sub-folders' files included (links removed, never followed), but
// for what a draft or one of the open documents names (cleanCacheFolder), when
// more days than the retention setting ("RetainCacheDays", 30 when 0) have passed since
// "strDelCacheTime"; that time becomes now after a pass that removed a file. Without a stored
// time, now is stored and nothing removed, so that clean-up starts counting. The number of files
// and links removed.
int removeOldCacheFiles(const QString& folder, const QDateTime& now, const QByteArrayList& openDocuments = {});
