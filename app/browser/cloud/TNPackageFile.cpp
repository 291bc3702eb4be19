/*
 * Picks a material's unpacked package file and tests, on resolved paths, whether a file lies under
 * the material cache.
 */
#include "TNPackageFile.h"

#include "CTNSDKCommonInterface.h"
#include "TNAssetFilePatterns.h"
#include "TNNetUtils.h"

#include <QDir>
#include <QFileInfo>

QString findPackageFile(const STNEffectInfo& info)
{
    if (info.packagePath.isEmpty())
        return QString();
    const QString folder = unpackFolderFor(info.packagePath);
    const QStringList names = QDir(folder).entryList(assetFilePatternList(), QDir::Files, QDir::Name);
    return names.isEmpty() ? QString() : folder + QLatin1Char('/') + names.first();
}

bool isInsideMaterialFolder(const QString& path)
{
    const QString root = QFileInfo(CTNSDKCommonInterface::getEffectCacheDir()).canonicalFilePath();
    const QString target = QFileInfo(path).canonicalFilePath();
    // Canonical paths have links and ".." resolved and are empty for missing files; the slash
    // keeps "/cache2/a" from matching "/cache".
    return !root.isEmpty() && !target.isEmpty() && target.startsWith(root + QLatin1Char('/'));
}
