// The download of rendered pictures with known values into every host format, against the CPU
// conversion of the same picture and, for 10-bit and HDR outputs, the ITU formulas; both by the
// downloader's draws and, as on a renderer that draws on the processor, by the conversion kernels.
#include "CVxGpuToHostDownloader.h"
#include "CTestTextureFrame.h"
#include "CTestVideoFrame.h"
#include "CVxSharedDrawPrograms.h"
#include "CVxVariant.h"
#include "OglDrawTest.h"
#include "QelSoftwareRenderer.h"
#include "VxFrameColorProperties.h"
#include "VxPixelFormat.h"
#include "VxTestHostFrame.h"
#include "VxcConvertImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Half floats of values with few mantissa bits (normal numbers only).
std::uint16_t toHalf(float value)
{
    // Zero needs its own way out: frexp gives it exponent 0 and mantissa 0, which the formula
    // below would turn into 0x3800, the half float for 0.5.
    if (value == 0.0f)
        return 0;
    int exponent = 0;
    const float mantissa = std::frexp(value, &exponent);
    // frexp returns a mantissa from 0.5 up to 1, while a half float stores one from 1 up to 2,
    // hence the doubling and the bias of 14 in place of 15. For 2.0 it gives 0.5 and exponent 2,
    // so (2 + 14) << 10 = 0x4000. No sign bit is written, so the value must not be negative.
    return std::uint16_t(((exponent + 14) << 10) | (int(std::lround((mantissa * 2.0f - 1.0f) * 1024.0f)) & 0x3FF));
}

// The Y, U, V or A sample of pixel (x, y) of a host YUV image.
int sampleOf(const SVxImagePlanes& planes, int format, int channel, int x, int y)
{
    // Rows are found through the line size and not the width, because a plane may be padded at the
    // end of its rows.
    const auto byteAt = [&](int plane, int column, int row) {
        return int(planes.data[plane][row * planes.lineSize[plane] + column]);
    };
    // The column counts 16-bit words. The two bytes are put together by hand, low byte first, so
    // the result depends neither on the alignment nor on the byte order of the machine.
    const auto wordAt = [&](int plane, int column, int row) {
        const std::uint8_t* at = planes.data[plane] + row * planes.lineSize[plane] + 2 * column;
        return int(at[0] | (at[1] << 8));
    };
    switch (format) {
    case VxPixelFormatYUYV422:
        // Two pixels share four bytes, Y U Y V. For x = 5 the luma is byte 10, and the chroma of
        // the pair sits at 4 * 2 + 1 = 9 for U and 11 for V.
        return channel == 0 ? byteAt(0, 2 * x, y) : byteAt(0, 4 * (x / 2) + (channel == 1 ? 1 : 3), y);
    case VxPixelFormatYUV422P:
        // Chroma is halved across but not down, so the row stays y.
        return channel == 0 ? byteAt(0, x, y) : byteAt(channel, x / 2, y);
    case VxPixelFormatYUV420P10LE:
        return channel == 0 ? wordAt(0, x, y) : wordAt(channel, x / 2, y / 2);
    case VxPixelFormatYUV422P10LE:
        return channel == 0 ? wordAt(0, x, y) : wordAt(channel, x / 2, y);
    case VxPixelFormatP010LE:
        // U and V words alternate in plane 1: for x = 5 they are words 4 and 5. The ten bits sit
        // at the top of the word, and the shift brings them to the same scale as the planar 10-bit
        // formats.
        return (channel == 0 ? wordAt(0, x, y) : wordAt(1, 2 * (x / 2) + channel - 1, y / 2)) >> 6;
    default:
        // 8-bit planar 4:2:0. Alpha, in plane 3, has the full size like luma, so its coordinates
        // are not halved.
        return channel == 0 || channel == 3 ? byteAt(channel, x, y) : byteAt(channel, x / 2, y / 2);
    }
}

// The parameter: whether the downloader takes the renderer for one that draws on the processor.
class CVxGpuToHostDownloaderTest : public OglDrawTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        OglDrawTest::SetUp();
        // The override has to be in force while the downloader is constructed and is lifted
        // straight after, so that nothing else made by the test is told about a different
        // renderer.
        QelOverrideRendererIsSoftware(GetParam());
        downloader = std::make_unique<CVxGpuToHostDownloader>();
        QelOverrideRendererIsSoftware(std::nullopt);
    }
    void TearDown() override
    {
        // Both hold objects of the graphics context, so they go before the base class tears down
        // what SetUp made.
        downloader.reset();
        programs.reset();
        OglDrawTest::TearDown();
    }

    // Constant over each 2 x 2 block, so that chroma sits wherever a format samples it; alpha 255
    // unless asked for.
    static std::vector<std::uint8_t> Picture(int width, int height, bool varyAlpha = false)
    {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int bx = x / 2;
                const int by = y / 2;
                // Alpha runs from 255 down to 70 in steps of 37, so it does not reach 0 and the
                // colours are not wiped out by the premultiplication.
                const int alpha = varyAlpha ? 255 - 37 * ((bx + by) % 6) : 255;
                // Premultiplied, like everything on the GPU.
                const auto premultiplied = [&](int value) { return std::uint8_t(value * alpha / 255); };
                // The block at bx = 1, by = 0 has the colour 53, 137, 103. With varied alpha its
                // alpha is 218, and the stored bytes are 45, 117, 88, 218. The differing factors
                // give the channels different patterns, so swapped channels or rows show up.
                rgba.insert(rgba.end(),
                    { premultiplied((bx * 53 + by * 31) % 256), premultiplied((bx * 97 + 40) % 256),
                        premultiplied((by * 71 + bx * 13 + 90) % 256), std::uint8_t(alpha) });
            }
        }
        return rgba;
    }
    // The picture in a texture of exactly its size: uploaded (rows top-down) or drawn (bottom-up).
    CVxComPtr<IVxVideoFrame> Source(const std::vector<std::uint8_t>& rgba, int width, int height, bool rendered)
    {
        const SQelSize size { width, height };
        auto uploaded = MakeTarget(size);
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a frame.
        EXPECT_TRUE(context->UploadTextureImage(
            uploaded.get(), rgba.data(), width * 4, 0, 0, std::uint32_t(width), std::uint32_t(height), 0, 0));
        if (!rendered)
            return CTestTextureFrame::create(uploaded.get(), width, height);
        // The second way draws the uploaded texture into another one of the same size, which
        // leaves its rows in the order a rendered effect output has.
        auto drawn = MakeTarget(size);
        const SVxDrawProgramEntry* copy = programs->GetCopyProgram(0);
        const SQelResourceBinding binding
            = SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, uploaded.get(), copy->sampler.get());
        // The bindings are passed as a begin and an end pointer, here a range of one.
        CVxRefPtr<CQelShaderResourceBindings> bindings(context->CreateShaderResourceBindings(&binding, &binding + 1));
        CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
        CVxRefPtr<CQelGraphicsRenderTarget> target(
            CQelGraphicsRenderTarget::Create(SQelColorAttachment(drawn.get()), nullptr, 0));
        commands->BeginGraphicsPass(target.get(), 0);
        commands->SetGraphicsPipelineState(copy->pipeline.get());
        // Origin and size in pixels, then the depth range 0 to 1. It covers the target exactly, so
        // each texel of the source lands on one pixel.
        const float viewport[6] = { 0, 0, float(width), float(height), 0, 1 };
        commands->SetViewport(viewport);
        // Quad 0 keeps the picture upright in the bottom-up rows.
        const SQelVertexBufferEntry vertices { copy->quads[0].get(), 0 };
        commands->SetVertexBuffers(&vertices, 1, nullptr, 0, false);
        commands->SetShaderResourceBindings(bindings.get());
        commands->Draw(4, 0, 1, 0);
        commands->EndGraphicsPass();
        commands->Commit();
        // Guards the premise of the rendered cases: if the texture were not marked as flipped,
        // they would test the top-down way a second time.
        EXPECT_EQ(drawn->IsFlipped(), 1);
        return CTestTextureFrame::create(drawn.get(), width, height);
    }
    // A half-float texture of the colours, one row.
    CVxComPtr<IVxVideoFrame> HalfFloatSource(const std::vector<std::array<float, 4>>& colors)
    {
        std::vector<std::uint16_t> halves;
        for (const auto& color : colors) {
            // The colours go in as they are, not premultiplied here, and may lie above 1, which is
            // the reason for a half-float texture.
            for (const float channel : color)
                halves.push_back(toHalf(channel));
        }
        const int width = int(colors.size());
        CVxRefPtr<CQelTexture> texture(
            context->CreateTexture(QelFormatRGBA16F, { width, 1 }, 1, QelTextureRenderTarget));
        // A row takes 8 bytes per pixel: four channels of two bytes.
        EXPECT_TRUE(
            context->UploadTextureImage(texture.get(), halves.data(), width * 8, 0, 0, std::uint32_t(width), 1, 0, 0));
        return CTestTextureFrame::create(texture.get(), width, 1);
    }

    // Made together with the fixture, whereas the downloader waits for SetUp, where the renderer
    // override can be put around its construction.
    std::unique_ptr<CVxSharedDrawPrograms> programs = std::make_unique<CVxSharedDrawPrograms>();
    std::unique_ptr<CVxGpuToHostDownloader> downloader;
};

// Hable filmic curve normalised at the peak, on linear light of value^2.4.
double hableSdr(double value, double peak = 10.0)
{
    // The constant taken off at the end is 0.004 / 0.06, the value of the fraction at x = 0, so
    // that black stays black.
    const auto h
        = [](double x) { return (x * (0.15 * x + 0.05) + 0.004) / (x * (0.15 * x + 0.5) + 0.06) - 0.06666667; };
    // The division makes a linear light of 10 come out as 1. A value of 1 gives h(1) / h(10) =
    // 0.2207 / 0.7062 = 0.312, which the inverse power below turns into 0.616, or about 157 of
    // 255.
    const double mapped = h(std::pow(value, 2.4)) / h(peak);
    // Rounding in the subtracted constant can leave a tiny negative number near black, and a
    // negative base with a fractional power would give NaN.
    return mapped <= 0 ? 0 : std::pow(mapped, 1 / 2.4);
}

} // namespace

// Runs each test twice, with the suffix Draws for false and Kernels for true, so a failure tells
// by its name which way it took.
INSTANTIATE_TEST_SUITE_P(Ways, CVxGpuToHostDownloaderTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Kernels" : "Draws"; });

TEST_P(CVxGpuToHostDownloaderTest, YuvDownloadsMatchTheCpuConversion)
{
    // Three matrices and both ranges, so that a downloader which ignores the frame's colour space
    // cannot match all the references.
    const struct {
        int matrix;
        int fullRange;
    } spaces[] = { { VxYuvMatrixBt601, 0 }, { VxYuvMatrixBt709, 1 }, { VxYuvMatrixBt2020, 0 } };
    const int formats[] = { VxPixelFormatYUV420P, VxPixelFormatYUYV422, VxPixelFormatYUV422P, VxPixelFormatYUVA420P };
    // Both sizes are odd, so the last chroma sample in a row or column stands for a single pixel
    // and not a pair.
    const int width = 13;
    const int height = 7;
    const std::vector<std::uint8_t> rgba = Picture(width, height, true);
    for (const bool rendered : { false, true }) {
        const auto source = Source(rgba, width, height, rendered);
        for (const auto& space : spaces) {
            // The CPU reference of the same picture in the same colour space.
            auto reference = VxMakeTestHostFrame(VxPixelFormatYUV420P, width, height);
            SVxImagePlanes pictureAsPlanes;
            // The plane struct holds writable pointers for sources and targets alike. The picture
            // is the source here, so the cast is there for the type.
            pictureAsPlanes.data[0] = const_cast<std::uint8_t*>(rgba.data());
            pictureAsPlanes.lineSize[0] = width * 4;
            SVxImagePlanes expected = VxTestFramePlanes(reference.get());
            VxcConvertContext scratch;
            ASSERT_TRUE(VxcConvertImage(&scratch, &pictureAsPlanes, VxPixelFormatRGBA, width, height, &expected,
                VxPixelFormatYUV420P, space.matrix, space.fullRange));
            for (const int format : formats) {
                SCOPED_TRACE(::testing::Message() << "format " << format << " matrix " << space.matrix << " full "
                                                  << space.fullRange << (rendered ? " rendered" : " uploaded"));
                auto host = VxMakeTestHostFrame(format, width, height);
                // Has to be set before the download, since the frame itself carries the matrix and
                // range it wants to be filled in.
                VxSetYuvColorSpace(host.get(), space.matrix, space.fullRange);
                ASSERT_EQ(downloader->Download(source.get(), host.get()), VxResultSuccess);
                const SVxImagePlanes got = VxTestFramePlanes(host.get());
                const int channels = format == VxPixelFormatYUVA420P ? 4 : 3;
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < width; ++x) {
                        for (int channel = 0; channel < channels; ++channel) {
                            // The reference has no alpha plane, so alpha is compared with the
                            // picture's own bytes, in which pixel (x, y) starts at (y * 13 + x) *
                            // 4.
                            const int want = channel == 3 ? rgba[std::size_t((y * width + x) * 4 + 3)]
                                                          : sampleOf(expected, VxPixelFormatYUV420P, channel, x, y);
                            // Two codes of room for the different rounding of the two conversions.
                            // The assertion ends the test at the first miss, which keeps a wrong
                            // plane from printing hundreds of lines.
                            ASSERT_NEAR(sampleOf(got, format, channel, x, y), want, 2)
                                << "channel " << channel << " at " << x << "," << y;
                        }
                    }
                }
            }
        }
    }
}

TEST_P(CVxGpuToHostDownloaderTest, RgbDownloadsKeepTheBytesTheRightWayUp)
{
    const int width = 5;
    const int height = 3;
    const std::vector<std::uint8_t> rgba = Picture(width, height, true);
    for (const bool rendered : { false, true }) {
        const auto source = Source(rgba, width, height, rendered);
        for (const int format : { VxPixelFormatRGBA, VxPixelFormatBGRA }) {
            auto host = VxMakeTestHostFrame(format, width, height);
            // Set to the opposite of what the download delivers: the bytes stay premultiplied, so
            // the check at the end shows that the downloader corrected the mark and did not just
            // leave it.
            host->SetProperty(kVxNonPremultipliedKey, CVxVariant(true));
            ASSERT_EQ(downloader->Download(source.get(), host.get()), VxResultSuccess);
            const SVxImagePlanes got = VxTestFramePlanes(host.get());
            const bool swapped = format == VxPixelFormatBGRA;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width * 4; ++x) {
                    // For BGRA bytes 0 and 2 of a pixel trade places while green and alpha stay.
                    // Byte x = 6 is the third of the second pixel, so it is compared with channel
                    // 0 of that pixel, source byte 4 of the row.
                    const int channel = swapped && x % 4 != 1 && x % 4 != 3 ? 2 - x % 4 : x % 4;
                    // Compared exactly: no colour conversion takes place, so there is no rounding
                    // to allow for.
                    EXPECT_EQ(
                        got.data[0][y * got.lineSize[0] + x], rgba[std::size_t(y * width * 4 + x / 4 * 4 + channel)])
                        << format << (rendered ? " rendered" : " uploaded") << " at byte " << x << ", row " << y;
                }
            }
            EXPECT_FALSE(host->GetProperty(kVxNonPremultipliedKey).toBool());
        }
    }
}

TEST_P(CVxGpuToHostDownloaderTest, TenBitDownloadsGiveTheItuCodes)
{
    const int width = 11;
    const int height = 5;
    // Opaque, so the bytes are the plain colours and the formula below needs no alpha.
    const std::vector<std::uint8_t> rgba = Picture(width, height);
    const auto source = Source(rgba, width, height, true);
    // BT.709 limited range of 10-bit codes from the 8-bit R'G'B'.
    const auto itu = [&](int channel, int x, int y) {
        const std::uint8_t* pixel = &rgba[std::size_t((y * width + x) * 4)];
        const double r = pixel[0] / 255.0, g = pixel[1] / 255.0, b = pixel[2] / 255.0;
        const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
        if (channel == 0)
            return 64 + 876 * luma;
        // The divisors are 2 * (1 - 0.0722) and 2 * (1 - 0.2126), which bring the differences into
        // -0.5 to 0.5. Pure blue gives 0.9278 / 1.8556 = 0.5 and so the code 512 + 448 = 960, the
        // top of the range; luma runs from 64 to 940.
        return 512 + 896 * (channel == 1 ? (b - luma) / 1.8556 : (r - luma) / 1.5748);
    };
    for (const int format : { VxPixelFormatYUV420P10LE, VxPixelFormatYUV422P10LE, VxPixelFormatP010LE }) {
        auto host = VxMakeTestHostFrame(format, width, height);
        VxSetYuvColorSpace(host.get(), VxYuvMatrixBt709, 0);
        ASSERT_EQ(downloader->Download(source.get(), host.get()), VxResultSuccess) << format;
        const SVxImagePlanes got = VxTestFramePlanes(host.get());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Four 10-bit codes are one step of 8 bits. P010 is held to the same numbers as
                // the planar formats because sampleOf has already shifted it down.
                for (int channel = 0; channel < 3; ++channel)
                    ASSERT_NEAR(sampleOf(got, format, channel, x, y), itu(channel, x, y), 4)
                        << format << " channel " << channel << " at " << x << "," << y;
            }
        }
    }
}

TEST_P(CVxGpuToHostDownloaderTest, TenBitCodesDoNotDependOnTheTargetFormat)
{
    // A desktop context packs into RGBA16, an OpenGL ES one into RGBA16F.
    const int width = 31;
    const int height = 6;
    const std::vector<std::uint8_t> rgba = Picture(width, height);
    // Downloads the picture in a context of its own with the given flags and returns the samples,
    // three per pixel. On failure the list comes back empty, which the size checks below turn into
    // a test failure.
    const auto p010Of = [&](std::int32_t contextFlags) {
        std::vector<int> codes;
        const std::unique_ptr<CQelOglContext> own = MakeOglContext(contextFlags);
        EXPECT_NE(own, nullptr);
        if (!own || !own->MakeCurrent())
            return codes;
        {
            CVxRefPtr<CQelTexture> texture(
                own->CreateTexture(QelFormatRGBA8, { width, height }, 1, QelTextureRenderTarget));
            EXPECT_TRUE(own->UploadTextureImage(
                texture.get(), rgba.data(), width * 4, 0, 0, std::uint32_t(width), std::uint32_t(height), 0, 0));
            const auto source = CTestTextureFrame::create(texture.get(), width, height);
            auto host = VxMakeTestHostFrame(VxPixelFormatP010LE, width, height);
            VxSetYuvColorSpace(host.get(), VxYuvMatrixBt709, 0);
            // Made while the new context is current, not taken from the fixture, whose downloader
            // belongs to the fixture's context.
            CVxGpuToHostDownloader own10Bit;
            EXPECT_EQ(own10Bit.Download(source.get(), host.get()), VxResultSuccess) << contextFlags;
            const SVxImagePlanes got = VxTestFramePlanes(host.get());
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    for (int channel = 0; channel < 3; ++channel)
                        codes.push_back(sampleOf(got, VxPixelFormatP010LE, channel, x, y));
                }
            }
        }
        // Follows the inner block, so the texture, the frames and the downloader were destroyed
        // while their context was still current.
        own->DoneCurrent();
        return codes;
    };
    const std::vector<int> desktop = p010Of(0);
    const std::vector<int> embedded = p010Of(VxOpenGLES2);
    // The lambda leaves its own context released, so the fixture's has to be made current again
    // before TearDown frees the objects that live in it.
    ASSERT_TRUE(context->MakeCurrent());
    // 31 * 6 * 3 = 558 samples. Without this check two empty lists would compare as equal and the
    // test would pass on nothing.
    ASSERT_EQ(desktop.size(), std::size_t(width * height * 3));
    ASSERT_EQ(embedded.size(), desktop.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < desktop.size(); ++i) {
        // The increment runs for each differing sample, so the total stays right while just the
        // first three are printed.
        if (embedded[i] != desktop[i] && differing++ < 3)
            ADD_FAILURE() << "sample " << i << ": " << embedded[i] << " through RGBA16F, " << desktop[i]
                          << " through RGBA16";
    }
    EXPECT_EQ(differing, 0u);
}

TEST_P(CVxGpuToHostDownloaderTest, HalfFloatPicturesAreToneMappedOrEncodedForTheirTransfer)
{
    // Values below, at and above 1, all grey, and a last one with half alpha, which shows whether
    // the curve is applied to the stored colour or to one divided by its alpha.
    const std::vector<std::array<float, 4>> colors
        = { { 0.5f, 0.5f, 0.5f, 1 }, { 1, 1, 1, 1 }, { 2, 2, 2, 1 }, { 0.25f, 0.25f, 0.25f, 0.5f } };
    const auto source = HalfFloatSource(colors);

    // Into RGBA: the filmic curve at peak 10, top-down, alpha as it is.
    auto rgba = VxMakeTestHostFrame(VxPixelFormatRGBA, 4, 1);
    ASSERT_EQ(downloader->Download(source.get(), rgba.get()), VxResultSuccess);
    const SVxImagePlanes got = VxTestFramePlanes(rgba.get());
    for (int x = 0; x < 4; ++x) {
        for (int c = 0; c < 4; ++c) {
            // Alpha skips the curve: 0.5 * 255 = 127.5, so with the tolerance of 1.5 both 127 and
            // 128 pass. The colour of that pixel is expected as the curve of its stored 0.25.
            const double want = c == 3 ? colors[std::size_t(x)][3] : hableSdr(colors[std::size_t(x)][std::size_t(c)]);
            EXPECT_NEAR(got.data[0][4 * x + c], want * 255, 1.5) << x << "," << c;
        }
    }

    // Into YUV: grey stays grey, its luma the tone-mapped (SDR) or the PQ-encoded level.
    const auto pqCode = [](double nits) {
        // The constants of the PQ curve of SMPTE ST 2084, which takes absolute light up to 10000
        // nits to the range 0 to 1.
        const double m1 = 0.1593017578125, m2 = 78.84375, c1 = 0.8359375, c2 = 18.8515625, c3 = 18.6875;
        const double p = std::pow(nits / 10000.0, m1);
        return std::pow((c1 + c2 * p) / (1 + c3 * p), m2);
    };
    for (const int transfer : { 0, 1 }) {
        auto yuv = VxMakeTestHostFrame(VxPixelFormatYUV420P, 4, 1);
        // Full range, so the expected luma is simply the level times 255, without an offset.
        VxSetYuvColorSpace(yuv.get(), VxYuvMatrixBt709, 1);
        yuv->SetProperty(kVxColorTransferKey, CVxVariant(transfer));
        ASSERT_EQ(downloader->Download(source.get(), yuv.get()), VxResultSuccess);
        const SVxImagePlanes planes = VxTestFramePlanes(yuv.get());
        // Leaves out the fourth pixel, the one with half alpha; the YUV target has no plane to
        // keep alpha in.
        for (int x = 0; x < 3; ++x) {
            const double grey = colors[std::size_t(x)][0];
            // For PQ a value of 1 stands for 100 nits, which encodes to about 0.51. A value of 2
            // is 2^2.4 = 5.28 times as bright, 528 nits, and is encoded rather than rolled off.
            const double level = transfer == 0 ? hableSdr(grey) : pqCode(std::pow(grey, 2.4) * 100.0);
            EXPECT_NEAR(planes.data[0][x], level * 255, 2) << "transfer " << transfer << " at " << x;
        }
        // The first chroma sample covers pixels 0 and 1, both grey, so U and V must sit at the
        // neutral 128.
        EXPECT_NEAR(planes.data[1][0], 128, 2);
        EXPECT_NEAR(planes.data[2][0], 128, 2);
    }
}

TEST_P(CVxGpuToHostDownloaderTest, OddAndWideSizesPackTheirLastPixel)
{
    // A wide row with an odd width, a picture of a single pixel, and one that is odd both ways: in
    // all three the last column has no right neighbour.
    const std::pair<int, int> sizes[] = { { 1921, 2 }, { 1, 1 }, { 3, 5 } };
    for (const auto& [width, height] : sizes) {
        std::vector<std::uint8_t> rgba(std::size_t(width * height * 4), 255);
        // The last column is black, so a right pixel read from the wrong place would show.
        for (int y = 0; y < height; ++y)
            std::fill_n(rgba.begin() + (y * width + width - 1) * 4, 3, 0);
        const auto source = Source(rgba, width, height, true);
        auto host = VxMakeTestHostFrame(VxPixelFormatYUV420P, width, height);
        VxSetYuvColorSpace(host.get(), VxYuvMatrixBt709, 1);
        ASSERT_EQ(downloader->Download(source.get(), host.get()), VxResultSuccess) << width;
        const SVxImagePlanes planes = VxTestFramePlanes(host.get());
        for (int y = 0; y < height; ++y) {
            // Black in full range is exactly 0, so even a small share of the white neighbour would
            // show.
            EXPECT_EQ(planes.data[0][y * planes.lineSize[0] + width - 1], 0) << width << " row " << y;
            // The kernels' full-range BT.709 luma weights add up to 255/256: white is 254 there.
            if (width > 1) {
                // The column before the last, which a picture one pixel wide does not have; there
                // the index would point before the row.
                EXPECT_NEAR(planes.data[0][y * planes.lineSize[0] + width - 2], 255, 1) << width << " row " << y;
            }
        }
    }
}

TEST_P(CVxGpuToHostDownloaderTest, BadFramesAreRefusedWithoutWriting)
{
    const auto source = Source(Picture(8, 4), 8, 4, false);
    // Formats the downloader has no way to fill. The frames have the size of the source, so the
    // format is the one reason to refuse them.
    for (const int format : { VxPixelFormatNV12, VxPixelFormatARGB, VxPixelFormatGRAY8 }) {
        auto host = VxMakeTestHostFrame(format, 8, 4);
        VxResult result = VxResultSuccess;
        const std::string log = debugOutputOf([&] { result = downloader->Download(source.get(), host.get()); });
        EXPECT_EQ(result, VxResultInvalidArgument) << format;
        EXPECT_NE(log.find("Can't download host frame(pixfmt=" + std::to_string(format) + ")!"), std::string::npos);
    }

    // A format that is taken, but twice as wide as the source picture.
    auto larger = VxMakeTestHostFrame(VxPixelFormatRGBA, 16, 4);
    EXPECT_EQ(downloader->Download(source.get(), larger.get()), VxResultInvalidArgument);
    // A picture that claims more than its texture holds.
    auto texture = MakeTarget({ 4, 4 });
    // The frame says 8 x 4 over a 4 x 4 texture. The host frame matches the claimed size, so
    // comparing the two frames finds nothing wrong and the texture itself has to be looked at.
    const auto overstated = CTestTextureFrame::create(texture.get(), 8, 4);
    auto host = VxMakeTestHostFrame(VxPixelFormatRGBA, 8, 4);
    EXPECT_EQ(downloader->Download(overstated.get(), host.get()), VxResultInvalidArgument);
    // A host frame without planes.
    STestFrameShape planeless;
    // Format, location and size are those of a valid target, so that the missing planes are what
    // the refusal is about.
    planeless.pixelFormat = VxPixelFormatYUV420P;
    planeless.memoryLocation = VxMemoryLocationHost;
    planeless.imagePosition = { 8, 4, 0, 0 };
    auto empty = CTestVideoFrame::create(planeless);
    EXPECT_EQ(downloader->Download(source.get(), empty.get()), VxResultInvalidArgument);
    // A missing frame on either side has its own code, distinct from that of a frame that is
    // present but unsuitable.
    EXPECT_EQ(downloader->Download(nullptr, host.get()), VxResultNullPointer);
    EXPECT_EQ(downloader->Download(source.get(), nullptr), VxResultNullPointer);
}
