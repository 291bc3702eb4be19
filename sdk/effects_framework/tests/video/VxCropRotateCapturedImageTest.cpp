/*
 * Cuts a centred window of a wanted aspect ratio out of synthetic captured images, optionally
 * turned, mirrored or flipped, and checks where each output byte came from. The source images
 * carry a value computed from plane, byte column and row, so a test can name the expected source
 * position and compute the byte to look for. The first two tests share this image type and a
 * helper that runs the crop and collects the resulting frame, planes and size. The last one calls
 * the function directly, as it checks that the output pointer becomes or stays null.
 */
#include "VxCropRotateCapturedImage.h"
#include "VxFrameTesting.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A captured image in its own buffer, every byte telling its plane, column and row.
struct SCapturedImage {
    SCapturedImage(int formatOf, int widthOf, int heightOf)
        : format(formatOf)
        , width(widthOf)
        , height(heightOf)
    {
        // The size calculation and the plane layout below must get the same format, size and final
        // argument. Otherwise the planes could reach past the end of the buffer.
        bytes.resize(VxImageBufferSize(format, width, height, 32));
        VxFillImagePlanes(&planes, bytes.data(), format, width, height, 32);
        for (int plane = 0; plane < VxPlaneCountOfPixelFormat(format); ++plane) {
            for (int row = 0; row < VxPlaneHeightOfPixelFormat(format, height, plane); ++row) {
                // The whole line is filled, not just the visible pixels, so any padding carries
                // marks too and columns are counted in bytes.
                for (int column = 0; column < planes.lineSize[plane]; ++column)
                    planes.data[plane][row * planes.lineSize[plane] + column] = Mark(plane, column, row);
            }
        }
    }
    static std::uint8_t Mark(int plane, int column, int row)
    {
        // Plane 1, column 2, row 3 gives 97 + 14 + 93 = 204. Sums above 255 wrap, so a mark is not
        // unique over a large image: column 31 of row 0 and column 0 of row 7 are both 217.
        // Neighbouring columns and rows still differ, which exposes a shifted window.
        return std::uint8_t(plane * 97 + column * 7 + row * 31);
    }

    int format;
    int width;
    int height;
    std::vector<std::uint8_t> bytes;
    // Points into the bytes of this same object. A copied object would still refer to the buffer
    // of the first one, so the images are used in place.
    SVxImagePlanes planes;
};

// The frame is held next to its planes because the planes point at the frame's memory. Planes and
// size are filled in only if a frame was made.
struct SCropResult {
    CVxComPtr<IVxVideoFrame> frame;
    SVxImagePlanes planes;
    unsigned width = 0;
    unsigned height = 0;
};

SCropResult cropCaptured(const SCapturedImage& image, int rotation, bool mirror, bool flip, SVxRational aspect)
{
    const auto allocator = makeHostAllocator(16);
    IVxVideoFrame* made = nullptr;
    VxCropRotateCapturedImage(
        image.planes, image.format, image.width, image.height, rotation, mirror, flip, aspect, allocator.get(), &made);
    SCropResult result;
    // Takes over the reference that the crop handed out, so it is released together with the
    // result.
    result.frame.reset(made);
    // Without a frame, the result goes back empty and the caller's assertion on the frame stops
    // the test before the planes are read.
    if (!made)
        return result;
    SVxImagePosition position {};
    EXPECT_EQ(made->GetImagePosition(&position), VxResultSuccess);
    EXPECT_EQ(made->GetPixelFormat(), image.format);
    EXPECT_EQ(made->GetHostPlanes(&result.planes), VxResultSuccess);
    result.width = position.width;
    result.height = position.height;
    return result;
}

} // namespace

TEST(VxCropRotateCapturedImageTest, TurnsMirrorsAndFlipsTheCentredWindow)
{
    // RGBA: each output pixel must be the source pixel the mapping names (window origin included).
    using Mapping = std::function<std::pair<int, int>(int u, int v)>;
    // The mapping takes an output pixel (u, v) and returns the source pixel expected there, so
    // every case spells out its window origin and orientation.
    struct SCase {
        const char* what;
        int sourceWidth;
        int sourceHeight;
        int rotation;
        bool mirror;
        bool flip;
        SVxRational aspect;
        unsigned width;
        unsigned height;
        Mapping source;
    };
    // Cutting 12 x 8 to 1:1 leaves 4 spare columns, so the window starts at column 2, and
    // mirroring reads columns 9 down to 2. For the quarter turns the aspect applies to the turned
    // picture: 8 wide at 3:2 gives 5.33 rows, which comes out as 6. Of the 6 spare source columns
    // half is 3, and the start is rounded down to the even column 2.
    const SCase cases[] = {
        { "plain, cropped across", 12, 8, 0, false, false, { 1, 1 }, 8, 8,
            [](int u, int v) { return std::make_pair(2 + u, v); } },
        { "plain, cropped down", 8, 12, 0, false, false, { 1, 1 }, 8, 8,
            [](int u, int v) { return std::make_pair(u, 2 + v); } },
        { "odd excess rounds the start down to even", 12, 9, 0, false, false, { 1, 1 }, 10, 9,
            [](int u, int v) { return std::make_pair(u, v); } },
        { "mirrored", 12, 8, 0, true, false, { 1, 1 }, 8, 8, [](int u, int v) { return std::make_pair(9 - u, v); } },
        { "flipped", 12, 8, 0, false, true, { 1, 1 }, 8, 8, [](int u, int v) { return std::make_pair(2 + u, 7 - v); } },
        { "half turn", 12, 8, 2, false, false, { 1, 1 }, 8, 8,
            [](int u, int v) { return std::make_pair(9 - u, 7 - v); } },
        { "quarter turn", 12, 8, 1, false, false, { 3, 2 }, 8, 6,
            [](int u, int v) { return std::make_pair(2 + v, 7 - u); } },
        { "three quarter turns", 12, 8, 3, false, false, { 3, 2 }, 8, 6,
            [](int u, int v) { return std::make_pair(7 - v, u); } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SCapturedImage image(VxPixelFormatRGBA, c.sourceWidth, c.sourceHeight);
        const SCropResult result = cropCaptured(image, c.rotation, c.mirror, c.flip, c.aspect);
        ASSERT_NE(result.frame.get(), nullptr);
        ASSERT_EQ(result.width, c.width);
        ASSERT_EQ(result.height, c.height);
        for (int v = 0; v < int(c.height); ++v) {
            for (int u = 0; u < int(c.width); ++u) {
                const auto [x, y] = c.source(u, v);
                for (int channel = 0; channel < 4; ++channel) {
                    // Marks count bytes while the mapping counts pixels, hence the factor 4 on
                    // both sides. In the first case, channel 1 of output pixel (0, 0) comes from
                    // source pixel (2, 0), byte column 9, and must be 63.
                    ASSERT_EQ(result.planes.data[0][v * result.planes.lineSize[0] + 4 * u + channel],
                        SCapturedImage::Mark(0, 4 * x + channel, y))
                        << u << "," << v;
                }
            }
        }
    }
}

TEST(VxCropRotateCapturedImageTest, ChromaPlanesStartAtTheWindowsChromaSample)
{
    // A 20 x 16 source cut to 16 x 16 starts at column 2; a 16 x 20 one at row 2.
    struct SCase {
        int format;
        int sourceWidth;
        int sourceHeight;
        // Counted in bytes, not samples, so that it can be passed to Mark directly.
        int columnBytes[3]; // where each plane's window starts
        int rows[3];
        // Zero for planes that the format does not have.
        int rowBytes[3]; // of the 16 x 16 result
    };
    // The luma start of 2 becomes chroma sample 1. That is byte 1 in the planar format, byte 2
    // where two chroma values are interleaved, and byte 2 again for 10-bit samples of two bytes
    // each, whose luma starts at byte 4. BGRA has 4 bytes per pixel and starts at byte 8.
    const SCase cases[] = {
        { VxPixelFormatYUV420P, 20, 16, { 2, 1, 1 }, { 0, 0, 0 }, { 16, 8, 8 } },
        { VxPixelFormatYUV420P, 16, 20, { 0, 0, 0 }, { 2, 1, 1 }, { 16, 8, 8 } },
        { VxPixelFormatNV12, 20, 16, { 2, 2, 0 }, { 0, 0, 0 }, { 16, 16, 0 } },
        { VxPixelFormatNV21, 16, 20, { 0, 0, 0 }, { 2, 1, 0 }, { 16, 16, 0 } },
        { VxPixelFormatYUV420P10LE, 20, 16, { 4, 2, 2 }, { 0, 0, 0 }, { 32, 16, 16 } },
        { VxPixelFormatBGRA, 20, 16, { 8, 0, 0 }, { 0, 0, 0 }, { 64, 0, 0 } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.sourceWidth << "x" << c.sourceHeight);
        const SCapturedImage image(c.format, c.sourceWidth, c.sourceHeight);
        const SCropResult result = cropCaptured(image, 0, false, false, { 1, 1 });
        ASSERT_NE(result.frame.get(), nullptr);
        ASSERT_EQ(result.width, 16u);
        ASSERT_EQ(result.height, 16u);
        // The plane count of the format bounds the loop, so the filler entries of the case table
        // are not used.
        for (int plane = 0; plane < VxPlaneCountOfPixelFormat(c.format); ++plane) {
            for (int row = 0; row < VxPlaneHeightOfPixelFormat(c.format, 16, plane); ++row) {
                for (int column = 0; column < c.rowBytes[plane]; ++column) {
                    // For NV12 the first chroma byte of the result must be the mark of plane 1,
                    // byte column 2, row 0, which is 97 + 14 = 111.
                    ASSERT_EQ(result.planes.data[plane][row * result.planes.lineSize[plane] + column],
                        SCapturedImage::Mark(plane, c.columnBytes[plane] + column, c.rows[plane] + row))
                        << "plane " << plane << " at " << column << "," << row;
                }
            }
        }
    }
}

TEST(VxCropRotateCapturedImageTest, OtherFormatsAndMissingPartsGiveNoFrame)
{
    const auto allocator = makeHostAllocator(16);
    for (const int format : { VxPixelFormatYUYV422, VxPixelFormatGRAY8, VxPixelFormatP010LE, VxPixelFormatARGB }) {
        const SCapturedImage image(format, 8, 4);
        // Starts as a non-null value, the variable's own address, so the null expected afterwards
        // shows that the function clears the output even when it refuses the format.
        IVxVideoFrame* made = reinterpret_cast<IVxVideoFrame*>(&made);
        VxCropRotateCapturedImage(image.planes, format, 8, 4, 0, false, false, { 1, 1 }, allocator.get(), &made);
        EXPECT_EQ(made, nullptr) << format;
    }
    const SCapturedImage image(VxPixelFormatRGBA, 8, 4);
    IVxVideoFrame* made = nullptr;
    // The format is one that the earlier tests crop successfully, so the missing allocator is the
    // only reason left for getting no frame.
    VxCropRotateCapturedImage(image.planes, VxPixelFormatRGBA, 8, 4, 0, false, false, { 1, 1 }, nullptr, &made);
    EXPECT_EQ(made, nullptr);
    // The planes are still those of a real 8 x 4 image, so only the width of zero can be what
    // prevents the frame.
    VxCropRotateCapturedImage(image.planes, VxPixelFormatRGBA, 0, 4, 0, false, false, { 1, 1 }, allocator.get(), &made);
    EXPECT_EQ(made, nullptr);
}
