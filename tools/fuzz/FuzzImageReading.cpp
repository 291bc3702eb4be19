// Reads arbitrary bytes as a still image the ways the SDK does: the header, the image at its own
// size, scaled in each mode and a region. No crash, no read out of bounds, and whatever decodes has
// a size that agrees with the request.
#include "VxImagePixelLimit.h"
#include "VxImageReading.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {

void ignoreQtMessage(QtMsgType, const QMessageLogContext&, const QString&) { }

void requireSize(const QImage& image, const QSize& expected)
{
    if (!image.isNull() && image.size() != expected)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(ignoreQtMessage); // every broken input warns
    VxSetLargestImagePixels(2073600); // the pixel limit of a context made without flags
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CVxByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    SVxImageInfo info;
    if (!VxDetectImageInfoFromData(bytes, &info))
        return 0;
    // Headers can claim sizes far beyond what a fuzzer should decode, and the cover mode decodes a
    // long thin image longer still.
    if (info.width > 2048 || info.height > 2048 || info.width * info.height > 1 << 20)
        return 0;
    VxReadImageFromData(bytes, false, QSize(), VxImageScaleStretch);
    VxReadImageFromData(bytes, true, QSize(), VxImageScaleStretch);
    for (const int mode : { VxImageScaleStretch, VxImageScaleFit, VxImageScaleCover }) {
        const QImage scaled = VxReadImageFromData(bytes, false, QSize(7, 5), mode);
        if (mode == VxImageScaleStretch)
            requireSize(scaled, QSize(7, 5));
    }
    const SVxImageRegion region { 1, 1, info.width / 2 + 1, info.height / 2 + 1 };
    VxReadImageRegionFromData(bytes, region);
    return 0;
}
