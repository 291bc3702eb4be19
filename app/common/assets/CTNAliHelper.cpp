#include "CTNAliHelper.h"

#include "CTNMediaTypeUtils.h"

QString CTNAliHelper::getResourceFolderName(const QString& filePath)
{
    if (CTNMediaTypeUtils::isAudioFileType(filePath))
        return QStringLiteral("resource_audio");
    if (CTNMediaTypeUtils::isVideoFileType(filePath))
        return QStringLiteral("resource_video");
    if (CTNMediaTypeUtils::isImageFileType(filePath))
        return QStringLiteral("resource_image");
    if (CTNMediaTypeUtils::isDocumentFileType(filePath))
        return QStringLiteral("multi_project");
    return QStringLiteral("temp");
}
