#include "CTNSDKCommonInterface.h"

#include "CTNMediaTypeUtils.h"
#include "TNPathNames_p.h"
#include "TNSingleName.h"

#include <QFileInfo>

QString CTNSDKCommonInterface::getCloudProjectFilePath(
    const QString& folder, const QString& name, const QString& url, bool toCache)
{
    const QString base = getCloudProjectDir();
    const QString file = lastUrlSegment(url);
    if (base.isEmpty() || !isSingleName(file))
        return QString();
    const QFileInfo parts(file);
    const QString stem = parts.baseName();
    const QString suffix = parts.suffix();
    QString relative;
    if (CTNMediaTypeUtils::isImageFileType(file)) {
        if (toCache)
            return getCloudProjectCacheDir() + folder + QLatin1Char('/') + name + QLatin1Char('.') + suffix;
        relative = QStringLiteral("image/") + stem + QLatin1Char('.') + suffix;
    } else if (CTNMediaTypeUtils::isVideoFileType(file)) {
        relative = QStringLiteral("video/") + stem + QLatin1Char('.') + suffix;
    } else if (CTNMediaTypeUtils::isAudioFileType(file)) {
        relative = QStringLiteral("audio/") + stem + QLatin1Char('.') + suffix;
    } else if (suffix == QLatin1String("project") || suffix == QLatin1String("template")) {
        relative = name + QStringLiteral(".project");
    } else if (suffix == QLatin1String("json")) {
        relative = QStringLiteral("info.json");
    } else {
        relative = file;
    }
    return base + folder + QLatin1Char('/') + relative;
}

QString CTNSDKCommonInterface::getDraftFilePath(
    const QString& folder, const QString& url, const QString& subFolder, const QString& localFile, bool isCover)
{
    const QString file = lastUrlSegment(url);
    const QString infoName = QFileInfo(localFile.isEmpty() ? file : localFile).fileName();
    if (!isSingleName(file) || !isSingleName(infoName))
        return QString();
    QString relative = file;
    if (!subFolder.isEmpty())
        relative = subFolder + QLatin1Char('/') + infoName;
    else if (CTNMediaTypeUtils::isImageFileType(file))
        relative = isCover ? QStringLiteral("cover.jpg") : infoName;
    else if (CTNMediaTypeUtils::isVideoFileType(file) || CTNMediaTypeUtils::isAudioFileType(file))
        relative = infoName;
    return getProjectsDir() + QLatin1Char('/') + folder + QLatin1Char('/') + relative;
}
