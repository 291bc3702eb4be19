#include "TNWriteFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<TNFreeBytesProbe> g_freeBytesProbe { nullptr };

QString text(const char* source)
{
    return QCoreApplication::translate("TNWriteFailure", source);
}

// The folder, or the nearest of its parents that exists: a disk answers for paths on it only.
QString existingFolderOf(const QString& folder)
{
    QFileInfo info(QDir::cleanPath(QDir(folder).absolutePath()));
    while (!info.exists() && !info.isRoot() && info.absolutePath() != info.absoluteFilePath())
        info = QFileInfo(info.absolutePath());
    return info.exists() ? info.absoluteFilePath() : QString();
}

bool isWritableFolder(const QString& folder)
{
    return QFileInfo(folder).isWritable() && !QStorageInfo(folder).isReadOnly();
}

} // namespace

STNWriteFailure lookAtFailedWrite(const QString& folder, std::int64_t bytesNeeded, const QString& systemText)
{
    STNWriteFailure failure;
    failure.folder = folder;
    failure.systemText = systemText;
    if (!QFileInfo(folder).isDir()) {
        // A folder the write was to make in one that takes no files is not gone: its parent refuses.
        const QString parent = QFileInfo(QDir::cleanPath(QDir(folder).absolutePath())).absolutePath();
        const bool refused = QFileInfo(parent).isDir() && !isWritableFolder(parent);
        failure.kind = refused ? ETNWriteFailure::NotWritable : ETNWriteFailure::FolderGone;
        if (refused)
            failure.folder = parent;
        return failure;
    }
    if (!isWritableFolder(folder)) {
        failure.kind = ETNWriteFailure::NotWritable;
        return failure;
    }
    const std::int64_t free = freeBytesAt(folder);
    if (free >= 0 && free < std::max(bytesNeeded, kFullDiskMargin)) {
        failure.kind = ETNWriteFailure::NoSpace;
        // The figures only when they show the lack; a disk nearly full fails small writes too.
        if (bytesNeeded > free) {
            failure.bytesNeeded = bytesNeeded;
            failure.bytesFree = free;
        }
        return failure;
    }
    failure.kind = ETNWriteFailure::Other;
    return failure;
}

std::int64_t freeBytesAt(const QString& folder)
{
    if (const TNFreeBytesProbe probe = g_freeBytesProbe.load())
        return probe(folder);
    const QString existing = existingFolderOf(folder);
    if (existing.isEmpty())
        return -1;
    const QStorageInfo disk(existing);
    return disk.isValid() ? disk.bytesAvailable() : -1;
}

void setFreeBytesProbe(TNFreeBytesProbe probe)
{
    g_freeBytesProbe.store(probe);
}

QString writeFailureText(const STNWriteFailure& failure)
{
    const QString folder = QDir::toNativeSeparators(failure.folder);
    switch (failure.kind) {
    case ETNWriteFailure::None:
        return QString();
    case ETNWriteFailure::NoSpace:
        if (failure.bytesNeeded > 0 && failure.bytesFree >= 0) {
            return text("There is not enough space on the disk of %1: about %2 are needed and %3 are free.")
                .arg(folder, byteSizeText(failure.bytesNeeded), byteSizeText(failure.bytesFree));
        }
        return text("There is no space left on the disk of %1.").arg(folder);
    case ETNWriteFailure::NotWritable:
        return text("The folder %1 cannot be written: there is no permission, or its disk is read-only.").arg(folder);
    case ETNWriteFailure::FolderGone:
        return text("The folder %1 is gone: was its disk removed?").arg(folder);
    case ETNWriteFailure::Other:
        break;
    }
    if (failure.systemText.isEmpty())
        return text("Writing into %1 failed.").arg(folder);
    return text("Writing into %1 failed: %2.").arg(folder, failure.systemText);
}

QString byteSizeText(std::int64_t bytes)
{
    return QLocale().formattedDataSize(std::max<std::int64_t>(bytes, 0), 1, QLocale::DataSizeTraditionalFormat);
}
