/*
 * Presents a QImage as a video frame in host memory. VxCreateQImageVideoFrame looks up a layout
 * for the image's format, converts the image if there is none, builds the frame and then sets the
 * property for straight alpha. The frame holds the image as a member, which keeps the plane
 * pointer it hands out valid for as long as the frame lives.
 */
#include "CVxQImageVideoFrame.h"

#include "CVxMessageLogger.h"
#include "VxVideoFrameProperties.h"

namespace {

// Lets the constructor pass the rotation to the base class within its initialiser list; the other
// metadata keep their defaults.
SVxVideoFrameMetadata metadataOf(int displayRotation)
{
    SVxVideoFrameMetadata metadata;
    metadata.displayRotation = displayRotation;
    return metadata;
}

struct SFrameLayout {
    int pixelFormat;
    bool nonPremultiplied;
};

// The frame layout of an image that needs no conversion; pixelFormat None for the others.
SFrameLayout layoutOf(QImage::Format format)
{
    // Qt's RGB32 and ARGB32 pixels are 32-bit words with alpha or filler on top, which lie in
    // memory as B, G, R, A on a little-endian host. The RGBA8888 family is defined by byte order
    // instead. The formats with a filler byte in place of alpha are opaque, so they need no
    // straight-alpha mark.
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return { VxPixelFormatBGRA, false };
    case QImage::Format_ARGB32:
        return { VxPixelFormatBGRA, true };
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return { VxPixelFormatRGBA, false };
    case QImage::Format_RGBA8888:
        return { VxPixelFormatRGBA, true };
    case QImage::Format_Grayscale8:
        return { VxPixelFormatGRAY8, true };
    default:
        return { VxPixelFormatNone, false };
    }
}

} // namespace

CVxQImageVideoFrame::CVxQImageVideoFrame(const QImage& image, int pixelFormat, int displayRotation)
    : CVxBaseVideoFrame(
        { pixelFormat, VxMemoryLocationHost, { unsigned(image.width()), unsigned(image.height()), 0, 0 }, { 1, 1 } },
        metadataOf(displayRotation))
    , m_image(image)
{
}

CVxQImageVideoFrame::~CVxQImageVideoFrame() = default;

VxResult CVxQImageVideoFrame::GetHostPlanes(SVxImagePlanes* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = SVxImagePlanes();
    // constBits returns the shared pixels without detaching. The cast is only there to fit the
    // plane's pointer type.
    out->data[0] = const_cast<std::uint8_t*>(m_image.constBits());
    // Not always width times pixel size: QImage pads its rows to 4 bytes, so a grey image 5 pixels
    // wide has rows of 8.
    out->lineSize[0] = m_image.bytesPerLine();
    return VxResultSuccess;
}

CQelTexture* CVxQImageVideoFrame::GetTexture()
{
    // The pixels exist only in host memory, so there is no texture to give.
    return nullptr;
}

void VxCreateQImageVideoFrame(const QImage& image, int rotation, IVxVideoFrame** out)
{
    if (!out)
        return;
    *out = nullptr;
    // A null image returns here, before the warning below, with *out already null.
    if (image.isNull())
        return;
    if (image.format() == QImage::Format_Invalid || image.width() <= 0 || image.height() <= 0) {
        CVxMessageLogger().warning() << "Invalid QImage!";
        return;
    }
    SFrameLayout layout = layoutOf(image.format());
    // Shares the caller's pixels; new ones are made only when the format has to be converted.
    QImage kept = image;
    if (layout.pixelFormat == VxPixelFormatNone) {
        kept = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        // The conversion gives a null image when its memory cannot be allocated; *out then stays
        // null.
        if (kept.isNull())
            return;
        layout = { VxPixelFormatRGBA, false };
    }
    auto* frame = new CVxQImageVideoFrame(kept, layout.pixelFormat, rotation);
    if (layout.nonPremultiplied)
        frame->SetProperty(VxPropertyNonPremultiplied, CVxVariant(true));
    *out = frame;
}
