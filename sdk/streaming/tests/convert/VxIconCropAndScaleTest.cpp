#include "VxIconCropAndScale_p.h"

#include "CVxHostVideoFrameAllocator.h"
#include "VxPixelFormat.h"
#include "VxcConvertImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr QRgb kBand = qRgb(250, 20, 20);
constexpr QRgb kOutside = qRgb(20, 20, 250);

CVxComPtr<IVxVideoFrame> hostFrame(int format, int width, int height, SVxRational pixelAspect = { 1, 1 })
{
    IVxVideoFrameAllocator* made = nullptr;
    EXPECT_EQ(VxCreateHostVideoFrameAllocator(nullptr, 0, &made), VxResultSuccess);
    const CVxComPtr<IVxVideoFrameAllocator> allocator(made);
    IVxVideoFrame* frame = nullptr;
    EXPECT_EQ(allocator->AllocateVideoFrame(
                  format, { unsigned(width), unsigned(height), 0, 0 }, pixelAspect, { 1, 1 }, 0, &frame),
        VxResultSuccess);
    return CVxComPtr<IVxVideoFrame>(frame);
}

// An RGBA picture whose pixels inside the box are the band's colour and the others not; the box
// edges lie on even pixels, so that subsampled formats keep them sharp.
QImage boxPicture(int width, int height, const QRect& box)
{
    QImage picture(width, height, QImage::Format_RGBA8888);
    picture.fill(QColor(kOutside));
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            picture.setPixel(x, y, kBand);
    }
    return picture;
}

// The picture in a host frame of the format, through the SDK's own conversion.
CVxComPtr<IVxVideoFrame> frameOf(const QImage& picture, int format, SVxRational pixelAspect = { 1, 1 })
{
    CVxComPtr<IVxVideoFrame> frame = hostFrame(format, picture.width(), picture.height(), pixelAspect);
    SVxImagePlanes source;
    source.data[0] = const_cast<std::uint8_t*>(picture.constBits());
    source.lineSize[0] = picture.bytesPerLine();
    SVxImagePlanes target;
    frame->GetHostPlanes(&target);
    VxcConvertContext conversion;
    EXPECT_TRUE(VxcConvertImage(
        &conversion, &source, VxPixelFormatRGBA, picture.width(), picture.height(), &target, format, 0, 0));
    VxcReleaseConvertContext(&conversion);
    return frame;
}

struct SYuv {
    std::uint8_t y;
    std::uint8_t u;
    std::uint8_t v;
};

// The colour in BT.709 video-range YUV, through the SDK's own conversion.
SYuv yuvOf(QRgb colour)
{
    QImage picture(2, 2, QImage::Format_RGBA8888);
    picture.fill(QColor(colour));
    const CVxComPtr<IVxVideoFrame> converted = frameOf(picture, VxPixelFormatYUV420P);
    SVxImagePlanes planes;
    converted->GetHostPlanes(&planes);
    return { planes.data[0][0], planes.data[1][0], planes.data[2][0] };
}

// A 4:2:2 frame whose columns [left, right) are of the band's colour and the others not.
CVxComPtr<IVxVideoFrame> yuv422BoxFrame(int format, int width, int height, int left, int right)
{
    const SYuv band = yuvOf(kBand);
    const SYuv outside = yuvOf(kOutside);
    CVxComPtr<IVxVideoFrame> frame = hostFrame(format, width, height);
    SVxImagePlanes planes;
    frame->GetHostPlanes(&planes);
    for (int y = 0; y < height; ++y) {
        for (int pair = 0; pair < width / 2; ++pair) {
            const SYuv& c = 2 * pair >= left && 2 * pair < right ? band : outside;
            if (format == VxPixelFormatYUV422P) {
                planes.data[0][y * planes.lineSize[0] + 2 * pair] = c.y;
                planes.data[0][y * planes.lineSize[0] + 2 * pair + 1] = c.y;
                planes.data[1][y * planes.lineSize[1] + pair] = c.u;
                planes.data[2][y * planes.lineSize[2] + pair] = c.v;
                continue;
            }
            std::uint8_t* bytes = planes.data[0] + y * planes.lineSize[0] + 4 * pair;
            const bool yFirst = format == VxPixelFormatYUYV422;
            const std::uint8_t order[4]
                = { yFirst ? c.y : c.u, yFirst ? c.u : c.y, yFirst ? c.y : c.v, yFirst ? c.v : c.y };
            std::copy(order, order + 4, bytes);
        }
    }
    return frame;
}

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40
        && std::abs(qBlue(a) - qBlue(b)) < 40;
}

// The pixels of the thumbnail that are not of the band's colour.
int pixelsOutsideTheBand(const QImage& thumbnail)
{
    int outside = 0;
    for (int y = 0; y < thumbnail.height(); ++y) {
        for (int x = 0; x < thumbnail.width(); ++x)
            outside += near(thumbnail.pixel(x, y), kBand) ? 0 : 1;
    }
    return outside;
}

} // namespace

// The centre of a wide frame is what a square thumbnail shows, whatever the frame's layout: each
// plane's origin moves to the crop's corner by that layout's own steps.
TEST(VxIconCropAndScaleTest, EveryLayoutIsCroppedAtItsCentre)
{
    const QImage picture = boxPicture(96, 32, QRect(32, 0, 32, 32));
    std::vector<CVxComPtr<IVxVideoFrame>> frames;
    // ARGB, RGB24 and BGR24 are left out: the conversion table has no way from them to RGBA.
    for (const int format :
        { VxPixelFormatYUV420P, VxPixelFormatNV12, VxPixelFormatNV21, VxPixelFormatRGBA, VxPixelFormatBGRA })
        frames.push_back(frameOf(picture, format));
    // The conversion layer makes no 4:2:2 images out of RGBA; these are written by hand.
    for (const int format : { VxPixelFormatYUV422P, VxPixelFormatYUYV422, VxPixelFormatUYVY422 })
        frames.push_back(yuv422BoxFrame(format, 96, 32, 32, 64));
    for (const CVxComPtr<IVxVideoFrame>& frame : frames) {
        QImage thumbnail(32, 32, QImage::Format_RGBA8888_Premultiplied);
        VxcScaleContext scaling;
        ASSERT_TRUE(VxIconCropAndScale(frame.get(), &thumbnail, &scaling)) << frame->GetPixelFormat();
        EXPECT_EQ(pixelsOutsideTheBand(thumbnail), 0) << frame->GetPixelFormat();
        VxcReleaseScaleContext(&scaling);
    }
}

TEST(VxIconCropAndScaleTest, GreyFramesAreCroppedToo)
{
    const CVxComPtr<IVxVideoFrame> frame = hostFrame(VxPixelFormatGRAY8, 96, 32);
    SVxImagePlanes planes;
    frame->GetHostPlanes(&planes);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 96; ++x)
            planes.data[0][y * planes.lineSize[0] + x] = x >= 32 && x < 64 ? 235 : 16;
    }
    QImage thumbnail(32, 32, QImage::Format_RGBA8888_Premultiplied);
    VxcScaleContext scaling;
    ASSERT_TRUE(VxIconCropAndScale(frame.get(), &thumbnail, &scaling));
    EXPECT_GT(qGray(thumbnail.pixel(0, 0)), 230);
    EXPECT_GT(qGray(thumbnail.pixel(31, 31)), 230);
    VxcReleaseScaleContext(&scaling);
}

// Crops start on a multiple of 16 columns and keep even sizes; the pixel aspect ratio counts.
TEST(VxIconCropAndScaleTest, CropEdgesAreAligned)
{
    const struct {
        int width;
        int height;
        SVxRational pixelAspect;
        QRect box; // where the crop falls, in frame pixels
    } cases[] = {
        // A centred crop at column 4 starts at 0.
        { 40, 32, { 1, 1 }, QRect(0, 0, 32, 32) },
        // Tall frames lose rows top and bottom.
        { 32, 96, { 1, 1 }, QRect(0, 32, 32, 32) },
        // Pixels twice as wide: half as many columns fill the square; their start, 8, goes down to 0.
        { 32, 32, { 2, 1 }, QRect(0, 0, 16, 32) },
    };
    for (const auto& c : cases) {
        const CVxComPtr<IVxVideoFrame> frame
            = frameOf(boxPicture(c.width, c.height, c.box), VxPixelFormatRGBA, c.pixelAspect);
        QImage thumbnail(32, 32, QImage::Format_RGBA8888_Premultiplied);
        VxcScaleContext scaling;
        ASSERT_TRUE(VxIconCropAndScale(frame.get(), &thumbnail, &scaling)) << c.width << "x" << c.height;
        EXPECT_EQ(pixelsOutsideTheBand(thumbnail), 0) << c.width << "x" << c.height;
        VxcReleaseScaleContext(&scaling);
    }
}

TEST(VxIconCropAndScaleTest, RefusesOddThumbnailsAndLayoutsItDoesNotCrop)
{
    VxcScaleContext scaling;
    const CVxComPtr<IVxVideoFrame> rgba = frameOf(boxPicture(64, 32, QRect(0, 0, 64, 32)), VxPixelFormatRGBA);
    QImage odd(33, 32, QImage::Format_RGBA8888_Premultiplied);
    EXPECT_FALSE(VxIconCropAndScale(rgba.get(), &odd, &scaling));
    QImage tiny(2, 64000, QImage::Format_RGBA8888_Premultiplied);
    EXPECT_FALSE(VxIconCropAndScale(rgba.get(), &tiny, &scaling)) << "a crop of no columns";

    for (const int format : { VxPixelFormatYUVA420P, VxPixelFormatYUV420P10LE, VxPixelFormatYUV422P10LE,
             VxPixelFormatP010LE, VxPixelFormatTextureRGBA8 }) {
        const CVxComPtr<IVxVideoFrame> frame = hostFrame(format, 64, 32);
        QImage thumbnail(32, 32, QImage::Format_RGBA8888_Premultiplied);
        EXPECT_FALSE(VxIconCropAndScale(frame.get(), &thumbnail, &scaling)) << format;
    }
    VxcReleaseScaleContext(&scaling);
}
