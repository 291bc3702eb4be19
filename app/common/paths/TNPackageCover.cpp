#include "TNPackageCover.h"

#include "CTNSDKCommonInterface.h"
#include "TNMediaSizeCheck.h"
#include "TNSingleName.h"
#include "TNSuffixLists.h"
#include "VxImageReading.h"

#include <QDir>

QPixmap getPackageCoverPixmap(const QString& packageId, int assetType)
{
    if (!isSingleName(packageId))
        return QPixmap();
    const QDir folder(CTNSDKCommonInterface::getEffectCacheDir() + QLatin1Char('/') + QString::number(assetType)
        + QLatin1Char('/') + packageId);
    for (const QString& name : folder.entryList(coverNameFilters(), QDir::Files, QDir::Name)) {
        const QPixmap cover = QPixmap::fromImage(readPictureForBox(folder.filePath(name), QSize(), VxImageScaleFit));
        if (!cover.isNull())
            return cover;
    }
    return QPixmap();
}
