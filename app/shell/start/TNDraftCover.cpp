#include "TNDraftCover.h"

#include "CVxString.h"
#include "VxImageReading.h"

QImage readDraftCover(const QString& path, const QSize& box)
{
    // The SDK's reading keeps to its pixel limit: a few bytes of a picture that declares a huge
    // canvas would otherwise cost the start window gigabytes for one tile.
    return VxReadImageFromFile(CVxString::fromQString(path), false, box, VxImageScaleFit);
}
