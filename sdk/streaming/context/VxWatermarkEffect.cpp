#include "VxWatermarkEffect.h"

#include "CVxCafFile.h"
#include "CVxFileInfo.h"
#include "CVxLatin1String.h"
#include "CVxStreamingContextResources.h"
#include "SVxAVFileInfo.h"
#include "VxWatermarkDescription.h"

#include <algorithm>

namespace {

struct SPictureSize {
    int width = 0;
    int height = 0;
};

SPictureSize pictureSizeOf(CVxStreamingContextResources* resources, const CVxString& path)
{
    if (CVxFileInfo(path).suffix() == CVxLatin1String("caf")) {
        const CVxCafFile file(path, VxCafOpenHeaderOnly);
        return file.isOpen() ? SPictureSize { file.width(), file.height() } : SPictureSize {};
    }
    SVxAVFileInfo info {};
    if (!resources->getAVFileInfo(path, &info) || info.avFileType != VxAVFileTypeImage)
        return {};
    return { info.videoStreamInfo.width, info.videoStreamInfo.height };
}

int rounded(float value)
{
    return int(value + 0.5f);
}

} // namespace

CVxRefPtr<CVxAppFxInstance> buildWatermarkEffect(
    CVxStreamingContextResources* resources, int outputWidth, int outputHeight, const SVxWatermarkSettings& watermark)
{
    const SPictureSize picture = pictureSizeOf(resources, watermark.path);
    if (picture.width <= 0 || picture.height <= 0)
        return nullptr;
    CVxString fileName;
    CVxString folder;
    if (watermark.path.startsWith(CVxLatin1String("assets:/"))) {
        const int slash = watermark.path.lastIndexOf(CVxChar('/'));
        fileName = watermark.path.mid(slash + 1);
        folder = watermark.path.left(slash);
    } else {
        const CVxFileInfo info(watermark.path);
        fileName = info.fileName();
        folder = info.path();
    }

    const float pictureWidth = float(picture.width);
    const float pictureHeight = float(picture.height);
    int width = watermark.width;
    int height = watermark.height;
    if (width < 1 && height > 0) {
        width = rounded(float(height) * pictureWidth / pictureHeight);
    } else if (width < 1) {
        width = picture.width;
        height = picture.height;
    } else if (height < 1) {
        height = rounded(float(width) / (pictureWidth / pictureHeight));
    }
    int transX = (outputWidth - width) / 2 - std::max(watermark.marginX, 0);
    int transY = (outputHeight - height) / 2 - std::max(watermark.marginY, 0);
    if (watermark.corner == 1 || watermark.corner == 2)
        transX = -transX;
    if (watermark.corner == 2 || watermark.corner == 3)
        transY = -transY;

    CVxRefPtr<CVxAppFxInstance> instance = resources->createVideoAppFx(CVxByteArray("Storyboard"));
    if (!instance)
        return nullptr;
    instance->setFloatParam("Track Opacity", double(std::clamp(watermark.opacity, 0.0f, 1.0f)));
    instance->setStringParam("Description String",
        VxWatermarkDescription(outputWidth, outputHeight, fileName, width, height, float(transX), float(transY)));
    instance->setStringParam("Resource Dir", folder);
    return instance;
}
