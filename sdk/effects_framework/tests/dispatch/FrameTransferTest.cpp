// Host frames onto the GPU and GPU frames back on llvmpipe: the picture survives both ways, the
// geometry goes with it, formats the copier does not take are converted on the host, and YUV420P
// planes come back as they went up while nothing has drawn over them.
#include "DispatchTest.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxDownloadVideoFrame.h"
#include "VxDuplicateGpuVideoFrame.h"
#include "VxFrameColorProperties.h"
#include "VxUploadHostVideoFrame.h"
#include "VxUploadVideoFrameToGpu.h"
#include "VxcConvertImage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using FrameTransferTest = DispatchTest;

// Both sides are even, so a row holds three whole 4:2:2 pairs and no chroma sample is shared
// unevenly.
constexpr SVxImagePosition kTransferSize { 6, 4, 0, 0 };

// Puts a frame returned through an out parameter into a smart pointer, so the tests need not
// release it by hand.
CVxComPtr<IVxVideoFrame> adopt(IVxVideoFrame* frame)
{
    return CVxComPtr<IVxVideoFrame>(frame);
}

// The three planes of a YUV420P host frame, rows without padding, one after another.
std::vector<std::uint8_t> planeBytes(IVxVideoFrame* frame)
{
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    SVxImagePlanes planes {};
    frame->GetHostPlanes(&planes);
    // Chroma sides are halved and rounded up: 7 x 5 has chroma planes of 4 x 3, which makes 35 +
    // 12 + 12 = 59 bytes.
    const int widths[] = { int(position.width), int(position.width + 1) / 2, int(position.width + 1) / 2 };
    const int heights[] = { int(position.height), int(position.height + 1) / 2, int(position.height + 1) / 2 };
    std::vector<std::uint8_t> bytes;
    for (int plane = 0; plane < 3; ++plane) {
        for (int y = 0; y < heights[plane]; ++y) {
            // Rows are found by lineSize but copied by width, so padding cannot make two equal
            // pictures differ.
            const std::uint8_t* row = planes.data[plane] + std::ptrdiff_t(y) * planes.lineSize[plane];
            bytes.insert(bytes.end(), row, row + widths[plane]);
        }
    }
    return bytes;
}

} // namespace

// Saturated BT.709 video-range samples, many of them outside what RGBA8 holds (a red beyond 255, a
// blue below 0), as cameras and other matrices' pictures give them.
class UploadedPlanesTest : public DispatchTest {
protected:
    CVxComPtr<IVxVideoFrame> YuvPicture(unsigned width, unsigned height)
    {
        auto frame = Allocate(hostAllocator.get(), VxPixelFormatYUV420P, { width, height, 0, 0 });
        // The matrix is recorded on the frame before the upload; a later download in the same
        // matrix can then return the planes.
        VxSetYuvColorSpace(frame.get(), VxYuvMatrixBt709, 0);
        SVxImagePlanes planes {};
        frame->GetHostPlanes(&planes);
        for (unsigned y = 0; y < height; ++y) {
            // Luma stays between 60 and 179: x = 3, y = 2 gives 60 + (69 + 82) % 120 = 91.
            for (unsigned x = 0; x < width; ++x)
                planes.data[0][y * unsigned(planes.lineSize[0]) + x] = std::uint8_t(60 + (x * 23 + y * 41) % 120);
        }
        for (unsigned y = 0; y < (height + 1) / 2; ++y) {
            for (unsigned x = 0; x < (width + 1) / 2; ++x) {
                // Cb jumps between 200 and 40 from column to column, and Cr between about 90 and
                // 250 from row to row. Such strong chroma at medium luma is what leaves the RGB
                // range.
                planes.data[1][y * unsigned(planes.lineSize[1]) + x] = std::uint8_t(x % 2 ? 40 : 200);
                planes.data[2][y * unsigned(planes.lineSize[2]) + x] = std::uint8_t(y % 2 ? 250 : 90 + x * 7);
            }
        }
        return frame;
    }
    CVxComPtr<IVxVideoFrame> Upload(IVxVideoFrame* host)
    {
        IVxVideoFrame* made = nullptr;
        // Does not stop the test on failure, so callers assert that the returned pointer is set.
        EXPECT_EQ(UploadVideoFrameToGpu(host, manager.get(), &made), VxResultSuccess);
        return adopt(made);
    }
    std::vector<std::uint8_t> DownloadedPlanes(IVxVideoFrame* gpu, int matrix)
    {
        IVxVideoFrame* made = nullptr;
        EXPECT_EQ(
            DownloadVideoFrame(gpu, manager.get(), VxPixelFormatYUV420P, matrix, 0, nullptr, &made), VxResultSuccess);
        // A failed download gives an empty list, which cannot equal a real picture's planes.
        return made ? planeBytes(adopt(made).get()) : std::vector<std::uint8_t>();
    }
    // The texture's RGBA picture converted to YUV420P by the kernels, as a download without its
    // source planes makes it.
    std::vector<std::uint8_t> ConvertedPlanes(IVxVideoFrame* gpu, int matrix)
    {
        SVxImagePosition position {};
        gpu->GetImagePosition(&position);
        std::vector<std::uint8_t> rgba;
        // Packs the pixels without padding, which is why the line size below is exactly four bytes
        // times the width.
        for (const Pixel& p : GpuPixels(gpu))
            rgba.insert(rgba.end(), { std::uint8_t(p[0]), std::uint8_t(p[1]), std::uint8_t(p[2]), std::uint8_t(p[3]) });
        SVxImagePlanes source {};
        source.data[0] = rgba.data();
        source.lineSize[0] = int(position.width) * 4;
        const auto yuv = Allocate(hostAllocator.get(), VxPixelFormatYUV420P, position);
        SVxImagePlanes target {};
        yuv->GetHostPlanes(&target);
        VxcConvertContext convert;
        // Uses the matrix the download is asked for, so that the two results can be compared byte
        // for byte.
        EXPECT_TRUE(VxcConvertImage(&convert, &source, VxPixelFormatRGBA, int(position.width), int(position.height),
            &target, VxPixelFormatYUV420P, matrix, 0));
        return planeBytes(yuv.get());
    }
};

TEST_F(UploadedPlanesTest, PlanesNothingDrewOverComeBackAsTheyWentUp)
{
    // The odd size covers the rounded-up chroma planes, whose last column and row stand for a
    // single column and row of luma.
    for (const SVxImagePosition size : { SVxImagePosition { 8, 6, 0, 0 }, SVxImagePosition { 7, 5, 0, 0 } }) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        const auto host = YuvPicture(size.width, size.height);
        const auto gpu = Upload(host.get());
        ASSERT_TRUE(gpu);
        const std::vector<std::uint8_t> source = planeBytes(host.get());
        // The way back through RGBA8 loses the colours it clipped.
        EXPECT_NE(ConvertedPlanes(gpu.get(), VxYuvMatrixBt709), source);
        // Since the conversion just above gave other bytes, an exact match can only come from the
        // planes that were uploaded.
        EXPECT_EQ(DownloadedPlanes(gpu.get(), VxYuvMatrixBt709), source);
    }
}

TEST_F(UploadedPlanesTest, AnyOtherPictureOrColourSpaceIsConvertedFromTheTexture)
{
    const auto host = YuvPicture(8, 6);
    // Has the same size as host, so it can be copied over the uploaded frame.
    const auto other = HostPicture({ 8, 6, 0, 0 }, Gradient);
    // One way in which the source planes stop being the right answer, with the matrix that the
    // download then asks for.
    struct SCase {
        const char* what;
        // The frame the download reads, made from a fresh upload of host.
        std::function<CVxComPtr<IVxVideoFrame>(const CVxComPtr<IVxVideoFrame>&)> make;
        int matrix;
    };
    // The first two cases change the texture of the same frame. The third leaves the frame alone
    // and asks for BT.601 although the planes are BT.709. The last reads a duplicate, which shows
    // the same picture but does not bring the source planes along.
    const SCase cases[] = {
        { "drawn over in place",
            [&](const CVxComPtr<IVxVideoFrame>& gpu) {
                // The other picture goes up into a frame of its own and is then drawn over gpu, so
                // the frame returned is the one that was uploaded from YUV.
                const auto picture = Upload(other.get());
                CopyGpuVideoFrame(picture.get(), gpu.get(), manager.get());
                return gpu;
            },
            VxYuvMatrixBt709 },
        { "uploaded into again from RGBA",
            [&](const CVxComPtr<IVxVideoFrame>& gpu) {
                EXPECT_EQ(CopyHostFrameToGpu(other.get(), manager.get(), gpu.get()), VxResultSuccess);
                return gpu;
            },
            VxYuvMatrixBt709 },
        { "read in another matrix", [](const CVxComPtr<IVxVideoFrame>& gpu) { return gpu; }, VxYuvMatrixBt601 },
        { "a copy",
            [&](const CVxComPtr<IVxVideoFrame>& gpu) { return DuplicateGpuVideoFrame(gpu.get(), manager.get()); },
            VxYuvMatrixBt709 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh upload, because the first two change the frame they are given.
        const auto read = c.make(Upload(host.get()));
        ASSERT_TRUE(read);
        const std::vector<std::uint8_t> downloaded = DownloadedPlanes(read.get(), c.matrix);
        // The first check shows where the bytes came from. The second makes sure that the source
        // planes would have been a different answer.
        EXPECT_EQ(downloaded, ConvertedPlanes(read.get(), c.matrix));
        EXPECT_NE(downloaded, planeBytes(host.get()));
    }
}

TEST_F(FrameTransferTest, AnUploadKeepsThePictureAndTheGeometryAtTheAskedDepth)
{
    // Centre, aspect, proxy scale and rotation all differ from the neutral values used elsewhere,
    // so a property lost on the way shows up.
    auto host = HostPicture({ 6, 4, 3, -2 }, Gradient, VxPixelFormatRGBA, { 3, 2 });
    host->SetProxyScale({ 1, 2 });
    host->SetDisplayRotation(1);
    for (const bool halfFloat : { false, true }) {
        SCOPED_TRACE(halfFloat);
        // Set again on the same host frame in each pass; the value alone decides the depth of the
        // texture.
        host->SetProperty(kVxUploadToGpuHalfFloatKey, CVxVariant(halfFloat));
        IVxVideoFrame* made = nullptr;
        ASSERT_EQ(UploadVideoFrameToGpu(host.get(), manager.get(), &made), VxResultSuccess);
        const auto gpu = adopt(made);
        EXPECT_EQ(gpu->GetMemoryLocation(), VxMemoryLocationGpu);
        EXPECT_EQ(gpu->GetPixelFormat(), halfFloat ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8);
        SVxImagePosition position {};
        SVxRational aspect {};
        SVxRational proxy {};
        gpu->GetImagePosition(&position);
        gpu->GetPixelAspectRatio(&aspect);
        gpu->GetProxyScale(&proxy);
        EXPECT_EQ(position.width, 6u);
        EXPECT_EQ(position.centerX, 3);
        EXPECT_EQ(position.centerY, -2);
        EXPECT_EQ(aspect.num, 3);
        EXPECT_EQ(proxy.den, 2);
        EXPECT_EQ(gpu->GetDisplayRotation(), 1);
        // The half-float pass checks format and geometry only; the contents of such textures are
        // covered by the gain test.
        if (!halfFloat)
            ExpectNearPictures(GpuPixels(gpu.get()), Picture(6, 4, Gradient), 1);
    }
}

TEST_F(FrameTransferTest, TheSdrGainBrightensOnlyHalfFloatUploads)
{
    // One flat colour lets each pixel be checked against the same numbers, and it is dark enough
    // that doubling it stays below 1.
    const auto flat = [](int, int) { return Pixel { 64, 32, 16, 255 }; };
    struct SCase {
        float gain;
        bool halfFloat;
        // The factor expected in the texture, which differs from gain where the gain is not
        // applied.
        float scale;
    };
    // A gain of 2 counts on half float and is ignored on 8 bits. A gain of 0.5 is ignored even on
    // half float, so the upload never darkens here.
    const SCase cases[] = { { 2.0f, true, 2.0f }, { 2.0f, false, 1.0f }, { 0.5f, true, 1.0f } };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gain << " " << c.halfFloat);
        auto host = HostPicture(kTransferSize, flat);
        host->SetProperty(kVxSdrToHdrRgbGainKey, CVxVariant(c.gain));
        host->SetProperty(kVxUploadToGpuHalfFloatKey, CVxVariant(c.halfFloat));
        IVxVideoFrame* made = nullptr;
        ASSERT_EQ(UploadVideoFrameToGpu(host.get(), manager.get(), &made), VxResultSuccess);
        const auto gpu = adopt(made);
        if (!c.halfFloat) {
            ExpectNearPictures(GpuPixels(gpu.get()), Picture(6, 4, flat), 1);
            continue;
        }
        for (const auto& pixel : GpuHalfFloatPixels(gpu.get())) {
            // With gain 2 red should be 2 * 64 / 255, about 0.502. The tolerance of 0.01 clearly
            // separates that from the 0.251 of an unscaled upload.
            EXPECT_NEAR(pixel[0], c.scale * 64 / 255.0f, 0.01f);
            EXPECT_NEAR(pixel[2], c.scale * 16 / 255.0f, 0.01f);
        }
    }
}

TEST_F(FrameTransferTest, AFormatTheCopierRefusesIsConvertedOnTheHostFirst)
{
    // The same 4:2:2 samples as UYVY (refused by the copier) and YUYV (taken as it is); chroma
    // changes only every second row so that the host's way through 4:2:0 keeps it.
    auto uyvy = Allocate(hostAllocator.get(), VxPixelFormatUYVY422, kTransferSize);
    // Both frames get the same size and samples, so any difference in the textures comes from the
    // path taken.
    auto yuyv = Allocate(hostAllocator.get(), VxPixelFormatYUYV422, kTransferSize);
    SVxImagePlanes u {};
    SVxImagePlanes y {};
    uyvy->GetHostPlanes(&u);
    yuyv->GetHostPlanes(&y);
    for (int row = 0; row < 4; ++row) {
        for (int pair = 0; pair < 3; ++pair) {
            // Runs from 40 up to 40 + 90 + 40 = 170 for the last pair of the last row, so luma1
            // ends at 180.
            const std::uint8_t luma0 = std::uint8_t(40 + row * 30 + pair * 20);
            const std::uint8_t luma1 = std::uint8_t(luma0 + 10);
            // row / 2 gives rows 0 and 1 the same chroma, and rows 2 and 3 another: for pair 0, Cb
            // is 90 and then 140.
            const std::uint8_t cb = std::uint8_t(90 + (row / 2) * 50 + pair * 10);
            const std::uint8_t cr = std::uint8_t(170 - (row / 2) * 40);
            // Each group of four bytes holds two pixels with shared chroma; UYVY puts chroma first
            // and YUYV luma first.
            const std::uint8_t packedU[] = { cb, luma0, cr, luma1 };
            const std::uint8_t packedY[] = { luma0, cb, luma1, cr };
            std::memcpy(u.data[0] + row * u.lineSize[0] + pair * 4, packedU, 4);
            std::memcpy(y.data[0] + row * y.lineSize[0] + pair * 4, packedY, 4);
        }
    }
    IVxVideoFrame* made = nullptr;
    ASSERT_EQ(UploadVideoFrameToGpu(uyvy.get(), manager.get(), &made), VxResultSuccess);
    const auto fromUyvy = adopt(made);
    // made can be reused, because the first frame already belongs to fromUyvy.
    ASSERT_EQ(UploadVideoFrameToGpu(yuyv.get(), manager.get(), &made), VxResultSuccess);
    const auto fromYuyv = adopt(made);
    // The tolerance of 3 leaves room for rounding in the additional host conversion.
    ExpectNearPictures(GpuPixels(fromUyvy.get()), GpuPixels(fromYuyv.get()), 3);
}

TEST_F(FrameTransferTest, CopiesIntoTheGpuRefuseFramesThatDoNotFit)
{
    const auto host = HostPicture(kTransferSize, Gradient);
    // Differs from host in width alone, so its refusal can only be about the size.
    const auto wider = HostPicture({ 8, 4, 0, 0 }, Gradient);
    auto turned = HostPicture(kTransferSize, Gradient);
    // Keeps the size and differs in rotation; it also serves below as an output that is not on the
    // GPU.
    turned->SetDisplayRotation(2);
    const auto gpu = Allocate(gpuAllocator.get(), VxPixelFormatTextureRGBA8, kTransferSize);
    // A second texture, so that the GPU input is refused for its location and not for being the
    // output itself.
    const auto otherGpu = Allocate(gpuAllocator.get(), VxPixelFormatTextureRGBA8, kTransferSize);
    struct SCase {
        const char* what;
        std::vector<IVxVideoFrame*> inputs;
        IVxVideoFrame* output;
        VxResult expected;
    };
    const SCase cases[] = {
        { "no inputs", {}, gpu.get(), VxResultInvalidArgument },
        { "three inputs", { host.get(), host.get(), host.get() }, gpu.get(), VxResultInvalidArgument },
        { "host output", { host.get() }, turned.get(), VxResultInvalidArgument },
        { "GPU input", { otherGpu.get() }, gpu.get(), VxResultInvalidArgument },
        { "null input", { host.get(), nullptr }, gpu.get(), VxResultInvalidArgument },
        { "other width", { wider.get() }, gpu.get(), VxResultInvalidArgument },
        { "other rotation", { turned.get() }, gpu.get(), VxResultInvalidArgument },
        { "other alpha width", { host.get(), wider.get() }, gpu.get(), VxResultInvalidArgument },
        { "null output", { host.get() }, nullptr, VxResultNullPointer },
    };
    // An empty vector may give a null data pointer, and a null array is answered with
    // VxResultNullPointer, as checked below. This valid array lets the case without inputs reach
    // the check of the count.
    IVxVideoFrame* const placeholder[] = { host.get() };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        IVxVideoFrame* const* inputs = c.inputs.empty() ? placeholder : c.inputs.data();
        EXPECT_EQ(CopyHostFramesToGpu(inputs, std::uint32_t(c.inputs.size()), manager.get(), c.output), c.expected);
    }
    // The count says 1 here, so the null array itself is what gets refused.
    EXPECT_EQ(CopyHostFramesToGpu(nullptr, 1, manager.get(), gpu.get()), VxResultNullPointer);
    EXPECT_EQ(CopyHostFrameToGpu(host.get(), nullptr, gpu.get()), VxResultNullPointer);

    // Points at itself merely to be non-null, which shows that a failed upload clears the pointer.
    IVxVideoFrame* made = reinterpret_cast<IVxVideoFrame*>(&made);
    EXPECT_EQ(UploadVideoFrameToGpu(gpu.get(), manager.get(), &made), VxResultInvalidArgument);
    EXPECT_EQ(made, nullptr);
}

TEST_F(FrameTransferTest, AnUploadWithoutAGpuAllocatorSaysThereIsNoGpuContext)
{
    IVxVideoEffectResourceManager* madeManager = nullptr;
    // The null in the place of the GPU allocator is what leaves this manager without a GPU; the
    // fixture's own manager has one.
    ASSERT_EQ(
        CreateVideoEffectResourceManager(hostAllocator.get(), nullptr, nullptr, true, &madeManager), VxResultSuccess);
    const CVxComPtr<IVxVideoEffectResourceManager> hostOnly(madeManager);
    const auto host = HostPicture(kTransferSize, Gradient);
    IVxVideoFrame* made = nullptr;
    // The host frame itself is fit for upload, so the result reports the missing context and not a
    // bad argument.
    EXPECT_EQ(UploadVideoFrameToGpu(host.get(), hostOnly.get(), &made), VxResultNoGpuContext);
    EXPECT_EQ(made, nullptr);
    // Called while hostOnly still holds the manager, as this test made it and the fixture knows
    // nothing of it.
    hostOnly->Cleanup();
}

TEST_F(FrameTransferTest, ADownloadGivesThePictureInEveryAskedFormat)
{
    IVxVideoFrame* made = nullptr;
    const auto host = HostPicture(kTransferSize, Gradient);
    ASSERT_EQ(UploadVideoFrameToGpu(host.get(), manager.get(), &made), VxResultSuccess);
    const auto gpu = adopt(made);
    // Set on the GPU frame after the upload. The host frame does not have these values, so the
    // download must have taken them from the GPU frame.
    gpu->SetProxyScale({ 1, 3 });
    gpu->SetDisplayRotation(3);

    const std::vector<Pixel> expected = Picture(6, 4, Gradient);
    // Both formats are checked against the same expected picture, which is kept in RGBA order.
    for (const int format : { VxPixelFormatRGBA, VxPixelFormatBGRA }) {
        SCOPED_TRACE(format);
        ASSERT_EQ(ConvertVideoFrameFormat(gpu.get(), manager.get(), format, &made), VxResultSuccess);
        const auto downloaded = adopt(made);
        ASSERT_EQ(downloaded->GetPixelFormat(), format);
        SVxRational proxy {};
        downloaded->GetProxyScale(&proxy);
        EXPECT_EQ(proxy.den, 3);
        EXPECT_EQ(downloaded->GetDisplayRotation(), 3);
        std::vector<Pixel> pixels = HostPixels(downloaded.get());
        // BGRA stores blue first, so red and blue are swapped back before the comparison.
        if (format == VxPixelFormatBGRA) {
            for (Pixel& p : pixels)
                std::swap(p[0], p[2]);
        }
        ExpectNearPictures(pixels, expected, 1);
    }

    // RGB24 is read back as RGBA and repacked on the host.
    ASSERT_EQ(ConvertVideoFrameFormat(gpu.get(), manager.get(), VxPixelFormatRGB24, &made), VxResultSuccess);
    const auto rgb = adopt(made);
    SVxImagePlanes planes {};
    rgb->GetHostPlanes(&planes);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Three bytes per pixel, with rows found by the line size because they may be padded.
            const std::uint8_t* at = planes.data[0] + y * planes.lineSize[0] + x * 3;
            const Pixel& want = expected[std::size_t(y * 6 + x)];
            // Red and blue are the two channels that a wrong byte order would exchange.
            EXPECT_NEAR(at[0], want[0], 1) << x << "," << y;
            EXPECT_NEAR(at[2], want[2], 1) << x << "," << y;
        }
    }
}

TEST_F(FrameTransferTest, NV12IsReadBackThroughYuyvWithTheAskedMatrixAndHdrRecord)
{
    IVxVideoFrame* made = nullptr;
    const auto host = HostPicture(kTransferSize, Gradient);
    ASSERT_EQ(UploadVideoFrameToGpu(host.get(), manager.get(), &made), VxResultSuccess);
    const auto gpu = adopt(made);
    // The record is compared as raw bytes further down, so its values only need to survive
    // unchanged.
    const float hdrInfo[3] = { 1000.0f, 0.05f, 400.0f };

    // Uses the same matrix as the NV12 download below, since the luma of both frames is compared
    // for equality.
    ASSERT_EQ(DownloadVideoFrame(gpu.get(), manager.get(), VxPixelFormatYUYV422, VxYuvMatrixBt601, 0, nullptr, &made),
        VxResultSuccess);
    const auto yuyv = adopt(made);
    ASSERT_EQ(DownloadVideoFrame(gpu.get(), manager.get(), VxPixelFormatNV12, VxYuvMatrixBt601, 0, hdrInfo, &made),
        VxResultSuccess);
    const auto nv12 = adopt(made);
    ASSERT_EQ(nv12->GetPixelFormat(), VxPixelFormatNV12);
    // The matrix asked for is recorded on the new frame, so a later reader can tell how to convert
    // it back.
    EXPECT_EQ(nv12->GetProperty(kVxYuvColorMatrixKey).toInt(), VxYuvMatrixBt601);
    const CVxByteArray record = nv12->GetProperty(kVxHdrInfoKey).toByteArray();
    // Three floats of four bytes each. Asserted first, because the comparison reads 12 bytes.
    ASSERT_EQ(record.size(), 12);
    EXPECT_EQ(std::memcmp(record.constData(), hdrInfo, 12), 0);

    // The luma of the NV12 frame is the luma the YUYV read-back packed.
    SVxImagePlanes packed {};
    SVxImagePlanes planar {};
    yuyv->GetHostPlanes(&packed);
    nv12->GetHostPlanes(&planar);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // YUYV keeps luma in every second byte, so x = 3 is at byte 6. No tolerance is needed,
            // as the values are moved and not computed again.
            EXPECT_EQ(planar.data[0][y * planar.lineSize[0] + x], packed.data[0][y * packed.lineSize[0] + x * 2])
                << x << "," << y;
        }
    }
}

TEST_F(FrameTransferTest, CopiesIntoAHostFrameRefuseAnyOtherGeometry)
{
    // The arguments after the size are pixel aspect ratio, proxy scale and rotation, the same
    // fields that the cases vary.
    const auto gpu = Allocate(gpuAllocator.get(), VxPixelFormatTextureRGBA8, kTransferSize, { 1, 1 }, { 1, 1 }, 0);
    struct SCase {
        const char* what;
        SVxImagePosition position;
        SVxRational aspect;
        SVxRational proxy;
        int rotation;
        VxResult expected;
    };
    // The first case matches in every field and succeeds. Each later one changes a single field,
    // so its refusal can be put down to that field.
    const SCase cases[] = {
        { "same", kTransferSize, { 1, 1 }, { 1, 1 }, 0, VxResultSuccess },
        { "other height", { 6, 2, 0, 0 }, { 1, 1 }, { 1, 1 }, 0, VxResultInvalidArgument },
        { "other aspect", kTransferSize, { 4, 3 }, { 1, 1 }, 0, VxResultInvalidArgument },
        { "other proxy", kTransferSize, { 1, 1 }, { 1, 2 }, 0, VxResultInvalidArgument },
        { "other rotation", kTransferSize, { 1, 1 }, { 1, 1 }, 1, VxResultInvalidArgument },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new host frame per case carries exactly the geometry under test.
        const auto host = Allocate(hostAllocator.get(), VxPixelFormatRGBA, c.position, c.aspect, c.proxy, c.rotation);
        EXPECT_EQ(CopyGpuFrameToHostFrame(gpu.get(), manager.get(), 0, nullptr, host.get()), c.expected);
    }
    const auto host = Allocate(hostAllocator.get(), VxPixelFormatRGBA, kTransferSize);
    // The host frame fits itself in geometry, so what is refused is a source that is not on the
    // GPU.
    EXPECT_EQ(CopyGpuFrameToHostFrame(host.get(), manager.get(), 0, nullptr, host.get()), VxResultInvalidArgument);
    EXPECT_EQ(CopyGpuFrameToHostFrame(gpu.get(), manager.get(), 0, nullptr, nullptr), VxResultNullPointer);
    // Starts non-null, so the check after the failed download proves that the pointer was cleared.
    IVxVideoFrame* made = reinterpret_cast<IVxVideoFrame*>(&made);
    EXPECT_EQ(DownloadVideoFrame(nullptr, manager.get(), VxPixelFormatRGBA, 0, 0, nullptr, &made), VxResultNullPointer);
    EXPECT_EQ(made, nullptr);
}
