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

void deleteTree(const QString& path, bool keepRoot)
{
    for (const QFileInfo& entry : listedEntries(path)) {
        const QString entryPath = entry.absoluteFilePath();
        if (entry.isDir() && !entry.isSymLink()) {
            deleteTree(entryPath, false);
            continue;
        }
        // Permissions of a link would be those of its target.
        if (!entry.isSymLink())
            QFile::setPermissions(entryPath, QFile::WriteOwner);
        QFile::remove(entryPath);
    }
    if (!keepRoot)
        QDir().rmdir(path);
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

void CTNSDKCommonInterface::deleteDirectory(const QString& path, bool keepRoot)
{
    if (!isWalkableRoot(path))
        return;
    const QFileInfo root(path);
    if (root.isSymLink()) {
        if (!keepRoot)
            QFile::remove(path);
        return;
    }
    deleteTree(path, keepRoot);
}

quint64 CTNSDKCommonInterface::getDirSize(const QString& path)
{
    if (!isWalkableRoot(path) || QFileInfo(path).isSymLink())
        return 0;
    return treeSize(path);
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
