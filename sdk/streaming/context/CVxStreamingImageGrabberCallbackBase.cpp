#include "CVxStreamingImageGrabberCallbackBase.h"

#include "CVxMessageLogger.h"
#include "IVxVideoFrame.h"
#include "VxPixelFormat.h"

#include <cstring>

namespace {

QImage imageOfFrame(IVxVideoFrame* frame)
{
    const CVxMessageLogger log;
    if (!frame) {
        log.error("Input grabbed video frame is null!");
        return QImage();
    }
    const int format = frame->GetPixelFormat();
    if (format != VxPixelFormatRGBA) {
        log.error("Unexpected pixel format(%d)!", format);
        return QImage();
    }
    SVxImagePosition position {};
    SVxImagePlanes planes;
    if (frame->GetImagePosition(&position) != VxResultSuccess || frame->GetHostPlanes(&planes) != VxResultSuccess
        || !planes.data[0])
        return QImage();
    QImage image(int(position.width), int(position.height), QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull())
        return QImage();
    const std::size_t rowBytes = std::size_t(position.width) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), planes.data[0] + std::ptrdiff_t(y) * planes.lineSize[0], rowBytes);
    return image;
}

} // namespace

CVxStreamingImageGrabberCallbackBase::~CVxStreamingImageGrabberCallbackBase() = default;

int CVxStreamingImageGrabberCallbackBase::getRequiredPixelFormat()
{
    return VxPixelFormatRGBA;
}

void CVxStreamingImageGrabberCallbackBase::onVideoFrameGrabbed(IVxVideoFrame* frame, std::int64_t time)
{
    onImageGrabbed(imageOfFrame(frame), time);
}
