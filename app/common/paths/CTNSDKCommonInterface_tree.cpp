#include "CTNSDKCommonInterface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// An empty path would be the current folder, a relative one depends on it, and the root is never
// the folder a caller means to empty or measure.
bool isWalkableRoot(const QString& path)
{
    return !path.isEmpty() && QDir::isAbsolutePath(path) && QDir::cleanPath(path) != QLatin1String("/");
}

// The folder's entries that are neither hidden nor system entries, without "." and "..".
QFileInfoList listedEntries(const QString& path)
{
    return QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

int deleteTree(const QString& path, bool keepRoot, const QSet<QString>& kept)
{
    int removed = 0;
    for (const QFileInfo& entry : listedEntries(path)) {
        const QString entryPath = entry.absoluteFilePath();
        if (entry.isDir() && !entry.isSymLink()) {
            removed += deleteTree(entryPath, false, kept);
            continue;
        }
        if (kept.contains(entryPath))
            continue;
        // Permissions of a link would be those of its target.
        if (!entry.isSymLink())
            QFile::setPermissions(entryPath, QFile::WriteOwner);
        removed += QFile::remove(entryPath) ? 1 : 0;
    }
    // A folder that still holds something stays: rmdir takes only an empty one.
    if (!keepRoot)
        QDir().rmdir(path);
    return removed;
}

quint64 treeSize(const QString& path)
{
    quint64 size = 0;
    for (const QFileInfo& entry : listedEntries(path)) {
        if (entry.isSymLink())
            continue;
        size += entry.isDir() ? treeSize(entry.absoluteFilePath()) : quint64(entry.size());
    }
    return size;
}

} // namespace

int CTNSDKCommonInterface::deleteDirectory(const QString& path, bool keepRoot)
{
    if (!isWalkableRoot(path))
        return 0;
    // A final "/" would make the link's target the entry asked about.
    const QString folder = QDir::cleanPath(path);
    if (QFileInfo(folder).isSymLink())
        return !keepRoot && QFile::remove(folder) ? 1 : 0;
    return deleteTree(folder, keepRoot, {});
}

int CTNSDKCommonInterface::deleteDirectoryKeeping(const QString& path, const QSet<QString>& kept)
{
    if (!isWalkableRoot(path))
        return 0;
    const QString folder = QDir::cleanPath(path);
    return QFileInfo(folder).isSymLink() ? 0 : deleteTree(folder, true, kept);
}

quint64 CTNSDKCommonInterface::getDirSize(const QString& path)
{
    if (!isWalkableRoot(path))
        return 0;
    const QString folder = QDir::cleanPath(path);
    return QFileInfo(folder).isSymLink() ? 0 : treeSize(folder);
}

QString CTNSDKCommonInterface::getDirSizeText(const QString& path)
{
    static const char* const units[] = { "B", "K", "M", "G" };
    quint64 size = getDirSize(path);
    int unit = 0;
    while (size > 1024 && unit < 3) {
        size >>= 10;
        ++unit;
    }
    return QStringLiteral("%1%2").arg(size).arg(QLatin1String(units[unit]));
}
