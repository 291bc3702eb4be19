/*
 * Takes a short plain suffix from an address and tests by resolved paths whether a file lies
 * inside a folder.
 */
#include "TNCloudFileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

bool isPlainSuffix(const QString& suffix)
{
    if (suffix.isEmpty() || suffix.size() > 8)
        return false;
    for (const QChar c : suffix)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    return true;
}

} // namespace

QString safeCloudSuffix(const QString& addressOrExtension)
{
    if (isPlainSuffix(addressOrExtension))
        return addressOrExtension;
    // path() leaves out the query, so only the last path segment counts; clip.tar.gz gives gz.
    const QString name = QUrl(addressOrExtension).path().section(QLatin1Char('/'), -1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot >= 0 ? name.mid(dot + 1) : QString();
    return isPlainSuffix(suffix) ? suffix : QString();
}

bool isInsideFolder(const QString& filePath, const QString& folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    // The parent is resolved rather than the file, which may not exist yet; a missing folder
    // resolves to an empty path and gives false.
    const QString parent = QFileInfo(QFileInfo(filePath).absolutePath()).canonicalFilePath();
    if (root.isEmpty() || parent.isEmpty())
        return false;
    // The added slash keeps /a/bc from passing as a folder below /a/b.
    return parent == root || parent.startsWith(root + QLatin1Char('/'));
}
