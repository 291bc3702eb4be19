// Reads arbitrary bytes as a still image held in memory, the way web images are read: the creation
// checks, then requests that decode whole, scaled, and as the centre crop of an image beyond the
// size limit, each twice so that the kept frame answers the second. No crash, and every frame
// agrees with what the reader measured and keeps to the pixel limit.
#include "CVxImageReaderFactoryQt_p.h"
#include "CVxMessageLogger.h"
#include "VxImagePixelLimit.h"
#include "VxVideoFrameProperties.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uint64_t kLimit = 2073600; // the pixel limit of a context made without flags

void ignoreQtMessage(QtMsgType, const QMessageLogContext&, const QString&) { }

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void checkFrame(CVxImageReader& reader, IVxVideoFrame* frame)
{
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    require(std::uint64_t(position.width) * std::uint64_t(position.height) <= kLimit);
    SVxRational scale = { 0, 0 };
    frame->GetProxyScale(&scale);
    require(scale.num > 0 && scale.den > 0);
    const CVxVariant crop = frame->GetProperty(VxPropertySubImageRect);
    if (!crop.isValid())
        return;
    const SVxVector4 edges = crop.toVector4();
    require(edges.x >= 0 && edges.y >= 0 && edges.x < edges.z && edges.y < edges.w);
    require(edges.z <= reader.width() && edges.w <= reader.height());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(ignoreQtMessage); // every broken input warns
    VxSetLargestImagePixels(kLimit);
    VxSetLogLevel(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CVxByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    // A small limit sends most images through the crop, a large one through the scaled decode.
    for (const int maxImageSize : { 24, 4096 }) {
        CVxImageReaderFactoryQt factory(maxImageSize);
        const auto reader = factory.createCheckedImageReader(CVxString("https://host/still"), 0, bytes);
        require(reader != nullptr);
        // Decoding smaller still reads the whole declared image: keep the time of one input bounded.
        if (!reader->isValid() || std::uint64_t(reader->width()) * std::uint64_t(reader->height()) > 4 * kLimit)
            return 0;
        for (const SVxVideoSize requested : { SVxVideoSize { -1, -1 }, SVxVideoSize { 16, 9 }, SVxVideoSize { 16, 9 },
                 SVxVideoSize { 9, 16 }, SVxVideoSize { 1, 1 } }) {
            IVxVideoFrame* frame = nullptr;
            if (reader->readImage(requested, 1, &frame) != 0) {
                require(frame == nullptr);
                continue;
            }
            require(frame != nullptr);
            checkFrame(*reader, frame);
            frame->Release();
        }
    }
    return 0;
}
