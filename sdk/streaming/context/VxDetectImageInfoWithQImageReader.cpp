#include "VxGetAVFileInfo.h"

#include "CVxMediaInput_p.h"
#include "CVxMessageLogger.h"
#include "VxImageReading.h"

bool VxDetectImageInfoWithQImageReader(const CVxString& path, SVxAVFileInfo* info)
{
    *info = {};
    SVxImageInfo image;
    if (!VxDetectImageInfoFromFile(VxStripFileScheme(path), &image)) {
        CVxMessageLogger().error() << "VxDetectImageInfoWithQImageReader() failed for image file " << path;
        return false;
    }
    info->avFileType = VxAVFileTypeImage;
    info->videoStreamCount = 1;
    SVxVideoStreamInfo& video = info->videoStreamInfo;
    video.width = image.width;
    video.height = image.height;
    video.pixelAspectRatio = { 1, 1 };
    video.frameRate = { 0, 0 };
    video.profile = -1;
    video.level = -1;
    video.displayRotation = image.displayRotation;
    return true;
}
