#include "CVxFaceContextImpl.h"

#include "VxPixelFormat.h"
#include "VxcDetectionPixelFormats.h"

bool VxcFaceAcceptsPixelFormat(int pixelFormat, int runMode)
{
    if (pixelFormat == VxPixelFormatYUYV422 || pixelFormat == VxPixelFormatUYVY422)
        return runMode == 2;
    return VxcIsDetectionPixelFormat(pixelFormat);
}

int CVxFaceContextImpl::detectFaces(const SVxImagePlanes& /*image*/, int /*width*/, int /*height*/, int pixelFormat,
    int /*degrees*/, std::vector<SVxcFaceResult>* results)
{
    if (!VxcFaceAcceptsPixelFormat(pixelFormat, config.runMode))
        return 5;
    results->clear();
    return 0;
}
