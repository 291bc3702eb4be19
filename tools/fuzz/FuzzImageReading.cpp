// Reads arbitrary bytes as a still image the ways the SDK does: the header, the image at its own
// size, scaled in each mode and a region. No crash, no read out of bounds, whatever decodes has a
// size that agrees with the request, and nothing read whole is above the pixel limit.
#include "VxImagePixelLimit.h"
#include "VxImageReading.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {

void ignoreQtMessage(QtMsgType, const QMessageLogContext&, const QString&) { }

constexpr std::uint64_t kLimit = 2073600; // the pixel limit of a context made without flags

void requireSize(const QImage& image, const QSize& expected)
{
    if (!image.isNull() && image.size() != expected)
        std::abort();
}

void requireWithinLimit(const QImage& image)
{
    if (std::uint64_t(image.width()) * std::uint64_t(image.height()) > kLimit)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(ignoreQtMessage); // every broken input warns
    VxSetLargestImagePixels(kLimit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CVxByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    SVxImageInfo info;
    if (!VxDetectImageInfoFromData(bytes, &info))
        return 0;
    // Decoding smaller still reads the whole declared image: keep the time of one input bounded.
    if (std::uint64_t(info.width) * std::uint64_t(info.height) > 4 * kLimit
        && info.reducedDecode != EVxReducedDecode::None)
        return 0;
    requireWithinLimit(VxReadImageFromData(bytes, false, QSize(), VxImageScaleStretch));
    requireWithinLimit(VxReadImageFromData(bytes, true, QSize(), VxImageScaleStretch));
    const SVxImageRegion region { 1, 1, info.width / 2 + 1, info.height / 2 + 1 };
    requireWithinLimit(VxReadImageRegionFromData(bytes, region));
    // The cover mode decodes a long thin image longer still.
    if (info.width > 2048 || info.height > 2048)
        return 0;
    for (const int mode : { VxImageScaleStretch, VxImageScaleFit, VxImageScaleCover }) {
        const QImage scaled = VxReadImageFromData(bytes, false, QSize(7, 5), mode);
        if (mode == VxImageScaleStretch)
            requireSize(scaled, QSize(7, 5));
    }
    return 0;
}
