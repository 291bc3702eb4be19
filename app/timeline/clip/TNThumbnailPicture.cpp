#include "TNThumbnailPicture.h"

#include "CTNClipData.h"
#include "CVxString.h"
#include "VxImageReading.h"

#include <QTransform>

QImage readThumbnailPicture(const QString& path, int displayRotation)
{
    const bool quarterTurn = displayRotation == 1 || displayRotation == 3;
    // Decoded to cover the thumbnail as it stands before the turn: a picture of a few bytes may
    // declare a canvas of gigabytes, and a photo holds far more pixels than a thumbnail shows.
    const QSize cover = quarterTurn ? QSize(CTNClipData::kThumbnailHeight, CTNClipData::kThumbnailWidth)
                                    : QSize(CTNClipData::kThumbnailWidth, CTNClipData::kThumbnailHeight);
    QImage image = VxReadImageFromFile(CVxString::fromQString(path), false, cover, VxImageScaleCover);
    if (!image.isNull() && quarterTurn)
        image = image.transformed(QTransform().rotate(displayRotation == 1 ? 90 : 270), Qt::SmoothTransformation);
    return CTNClipData::scaleThumbnail(image, CTNClipData::kThumbnailWidth, CTNClipData::kThumbnailHeight);
}
