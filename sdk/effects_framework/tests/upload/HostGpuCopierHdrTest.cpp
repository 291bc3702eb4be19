// "host_gpu_copier" uploading PQ and HLG host frames on llvmpipe, checked against a CPU model of
// the YUV decoding and the HDR transfer of the same samples.
#include "CVxQelTextureVideoFrameWrapper.h"
#include "HostGpuCopierTest.h"
#include "IVxVideoEffect.h"
#include "SVxHdrModel.h"
#include "VxFrameColorProperties.h"
#include "VxFrameTesting.h"
#include "VxHalfFloat.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// These are the values stored under kVxColorTransferKey and also given to SHdrModel::transfer, so
// frame and model must agree on them.
constexpr int kPq = 1;
constexpr int kHlg = 2;
// "hdr-info": mastering maximum, minimum, content light level.
constexpr float kHdrInfo[3] = { 600.0f, 0.001f, 400.0f };

// 10-bit samples that change from pixel to pixel, away from black where the transfer curves
// would magnify rounding and from the edges where BT.2020 primaries go negative.
int hdrLumaAt(int x, int y)
{
    // Gives 400 to 879. Pixel (1, 0) gets 400 + 53 = 453.
    return 400 + (x * 53 + y * 31) % 480;
}
int hdrChromaAt(int x, int y, int plane)
{
    // Gives 440 to 579, a band around the neutral value 512 that keeps colours moderate. The plane
    // term separates U from V: at (0, 0) plane 1 gets 481 and plane 2 gets 522, so swapped chroma
    // is noticed.
    return 440 + (x * 17 + y * 29 + plane * 41) % 140;
}

bool isTenBitHdr(int format)
{
    return format == VxPixelFormatYUV420P10LE || format == VxPixelFormatYUV422P10LE || format == VxPixelFormatP010LE;
}

bool isTwoPlane(int format)
{
    // P010 is in this group and in isTenBitHdr as well: its chroma is interleaved and its samples
    // take two bytes.
    return format == VxPixelFormatNV12 || format == VxPixelFormatNV21 || format == VxPixelFormatP010LE;
}

// Stores a 10-bit sample as the format keeps it: 8-bit formats drop the low bits, P010 keeps the
// sample in the high bits.
void storeSample(std::uint8_t* row, int index, int value, int format)
{
    // The index counts samples, not bytes. An 8-bit format stores 453 as 453 >> 2 = 113.
    if (!isTenBitHdr(format)) {
        row[index] = std::uint8_t(value >> 2);
        return;
    }
    // P010 stores 453 as 453 << 6 = 28992, while the planar 10-bit formats store 453 itself.
    const std::uint16_t stored = std::uint16_t(format == VxPixelFormatP010LE ? value << 6 : value);
    // The row is a byte pointer, so copying the two bytes avoids writing through a cast pointer.
    std::memcpy(row + 2 * index, &stored, 2);
}

// Frame and expectation come from the same two sample functions: MakeHdrFrame writes them into the
// planes, and DecodedPixel computes them again for a pixel without reading the frame.
// ExpectMatchesModel uploads the frame through UploadHdr, passes the decoded pixel through
// SHdrModel and compares the two. A change to the stored layout or rounding therefore has to be
// made in both storeSample and DecodedPixel.
class HostGpuCopierHdrTest : public HostGpuCopierTest {
protected:
    // A BT.2020 limited-range frame of the transfer with the samples above.
    CVxComPtr<IVxVideoFrame> MakeHdrFrame(int format, int width, int height, int transfer)
    {
        auto frame = allocateFrame(allocator.get(), format, unsigned(width), unsigned(height));
        SVxImagePlanes planes;
        EXPECT_EQ(frame->GetHostPlanes(&planes), VxResultSuccess);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                storeSample(planes.data[0] + std::ptrdiff_t(y) * planes.lineSize[0], x, hdrLumaAt(x, y), format);
        }
        // Chroma sizes round up so that the last odd column and row have a sample: a 9 x 7 picture
        // has 5 x 4 chroma samples in 4:2:0 and 5 x 7 in 4:2:2.
        const int chromaWidth = (width + 1) / 2;
        const int chromaHeight = format == VxPixelFormatYUV422P10LE ? height : (height + 1) / 2;
        for (int y = 0; y < chromaHeight; ++y) {
            for (int x = 0; x < chromaWidth; ++x) {
                for (int plane = 1; plane <= 2; ++plane) {
                    const int value = hdrChromaAt(x, y, plane);
                    // NV21 interleaves V before U.
                    const int interleaved = format == VxPixelFormatNV21 ? 2 - plane : plane - 1;
                    // In two-plane formats both chroma values go into plane 1 at sample index 2 *
                    // x + interleaved. For NV21 U (plane 1) lands at offset 1 and V (plane 2) at
                    // offset 0; for the others it is the reverse.
                    if (isTwoPlane(format))
                        storeSample(planes.data[1] + std::ptrdiff_t(y) * planes.lineSize[1], 2 * x + interleaved, value,
                            format);
                    else
                        storeSample(planes.data[plane] + std::ptrdiff_t(y) * planes.lineSize[plane], x, value, format);
                }
            }
        }
        // The zero marks limited range, which the offsets of 16 and 64 in DecodedPixel rely on.
        VxSetYuvColorSpace(frame.get(), VxYuvMatrixBt2020, 0);
        frame->SetProperty(kVxColorTransferKey, CVxVariant(transfer));
        // The three floats are stored as their raw 12 bytes. ShortHdrPropertiesCountAsMissing
        // later replaces them with a value too short to hold even one.
        frame->SetProperty(
            kVxHdrInfoKey, CVxVariant(CVxByteArray(reinterpret_cast<const char*>(kHdrInfo), int(sizeof(kHdrInfo)))));
        return frame;
    }

    // The non-linear BT.2020 RGB the frame's pixel decodes to, from the BT.2020 limited-range
    // coefficients.
    static std::array<double, 3> DecodedPixel(int format, int x, int y)
    {
        const bool tenBit = isTenBitHdr(format);
        // A pixel takes the chroma sample that covers it, with no interpolation: pixel (5, 3)
        // reads chroma (2, 1) in 4:2:0 and (2, 3) in 4:2:2.
        const int cy = format == VxPixelFormatYUV422P10LE ? y : y / 2;
        const double levels = tenBit ? 1023.0 : 255.0;
        // Repeats the loss of storeSample: 453 becomes 453 / 1023 in a 10-bit format but 113 / 255
        // in an 8-bit one. Without the shift the model would be more precise than the stored
        // frame.
        const auto sample = [&](int value) { return (tenBit ? value : value >> 2) / levels; };
        // Limited-range black is 16 in 8 bits and 64 in 10 bits. For the 10-bit sample 453 this
        // leaves 389 / 1023, about 0.380, which the luma factor below turns into about 0.443.
        const double luma = sample(hdrLumaAt(x, y)) - (tenBit ? 64.0 : 16.0) / levels;
        const double u = sample(hdrChromaAt(x / 2, cy, 1)) - (tenBit ? 512.0 : 128.0) / levels;
        const double v = sample(hdrChromaAt(x / 2, cy, 2)) - (tenBit ? 512.0 : 128.0) / levels;
        return { 1.16438 * luma + 1.67867 * v, 1.16438 * luma - 0.18733 * u - 0.65042 * v,
            1.16438 * luma + 2.14177 * u };
    }

    // Uploads into a GPU frame of the pixel format and reads its colours back as floats.
    std::vector<std::array<float, 4>> UploadHdr(IVxVideoFrame* host, int gpuFormat)
    {
        SVxImagePosition position {};
        host->GetImagePosition(&position);
        const int width = int(position.width);
        const int height = int(position.height);
        // The texture's own format and the pixel format given to the wrapper must name the same
        // depth, so both follow from gpuFormat.
        const bool half = gpuFormat == VxPixelFormatTextureRGBA16F;
        CVxRefPtr<CQelTexture> texture(context->CreateTexture(
            half ? QelFormatRGBA16F : QelFormatRGBA8, { width, height }, 1, QelTextureRenderTarget));
        CVxComPtr<CVxQelTextureVideoFrameWrapper> gpu(
            new CVxQelTextureVideoFrameWrapper(texture.get(), gpuFormat, { 1, 1 }, { 1, 1 }, 0));
        IVxVideoFrame* const inputs[] = { host };
        EXPECT_EQ(copier->Render(inputs, 1, gpu.get(), nullptr, nullptr, 0), VxResultSuccess);
        std::vector<std::array<float, 4>> colours(std::size_t(width * height));
        if (half) {
            std::vector<std::uint16_t> halves(colours.size() * 4);
            // The stride is in bytes: four 16-bit channels make 8 bytes a pixel, so a row of 9
            // pixels takes 72.
            EXPECT_TRUE(context->DownloadTextureImage(
                texture.get(), halves.data(), width * 8, 0, 0, unsigned(width), unsigned(height), 0, 0));
            // The halves run channel by channel, so halves[37] is channel 1 of pixel 9.
            for (std::size_t i = 0; i < halves.size(); ++i)
                colours[i / 4][i % 4] = VxHalfToFloat(halves[i]);
            return colours;
        }
        const std::vector<Pixel> pixels = Download(texture.get());
        // Dividing by 255 puts the 8-bit channels on the same 0 to 1 scale as the half floats, so
        // the caller compares both alike.
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            for (std::size_t c = 0; c < 4; ++c)
                colours[i][c] = float(pixels[i][c]) / 255.0f;
        }
        return colours;
    }

    // Every pixel against the model: within two 8-bit steps in RGBA8, which clamps, and within
    // half-float and shader precision in RGBA16F, which keeps light above 1.
    void ExpectMatchesModel(IVxVideoFrame* host, int format, int gpuFormat, const SHdrModel& model, bool plus)
    {
        SVxImagePosition position {};
        host->GetImagePosition(&position);
        const int width = int(position.width);
        const auto colours = UploadHdr(host, gpuFormat);
        int reported = 0;
        // Stops after five reported pixels, so a wholly wrong picture does not flood the log.
        for (std::size_t i = 0; i < colours.size() && reported < 5; ++i) {
            const int x = int(i) % width;
            const int y = int(i) / width;
            const std::array<double, 3> decoded = DecodedPixel(format, x, y);
            const std::array<double, 3> expected = plus ? model.hdrPlus(decoded) : model.hdr(decoded);
            for (std::size_t c = 0; c < 3; ++c) {
                // The model may give values outside 0 to 1. An RGBA8 target cannot store those, so
                // the expectation is clamped for it and left alone for RGBA16F.
                const double wanted
                    = gpuFormat == VxPixelFormatTextureRGBA8 ? std::clamp(expected[c], 0.0, 1.0) : expected[c];
                // The half-float tolerance grows with the value, as its precision is relative:
                // 0.005 is allowed at 0 and 0.045 at 4.0. For RGBA8 it is constant, about 0.008.
                const double tolerance
                    = gpuFormat == VxPixelFormatTextureRGBA8 ? 2.0 / 255.0 : 0.005 + 0.01 * std::abs(wanted);
                if (std::abs(colours[i][c] - wanted) <= tolerance)
                    continue;
                ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << ": " << colours[i][c] << " against "
                              << wanted;
                ++reported;
                // Leaves the channel loop only, so a bad pixel is reported once, at its first bad
                // channel, and its alpha is still checked below.
                break;
            }
            EXPECT_EQ(colours[i][3], 1.0f) << "pixel " << x << "," << y;
        }
    }

    static SHdrModel ModelOf(int transfer, int gpuFormat)
    {
        SHdrModel model;
        model.transfer = transfer;
        // Takes the mastering maximum from the array MakeHdrFrame attaches, so the two cannot
        // drift apart. A test that changes the frame's property has to change this field too.
        model.mastering = kHdrInfo[0];
        model.tonemap = gpuFormat == VxPixelFormatTextureRGBA8;
        return model;
    }
};

// Wraps the record's raw bytes. A size below the default cuts the record short; a larger one would
// read past its end.
CVxVariant hdrPlusProperty(const AVDynamicHDRPlus& record, int size = int(sizeof(AVDynamicHDRPlus)))
{
    return CVxVariant(CVxByteArray(reinterpret_cast<const char*>(&record), size));
}

} // namespace

TEST_F(HostGpuCopierHdrTest, HdrFramesUploadThroughTheirTransferIntoEitherTarget)
{
    // Includes 8-bit layouts, since the transfer is a property of the frame and does not depend on
    // the sample depth.
    const int formats[] = { VxPixelFormatYUV420P10LE, VxPixelFormatYUV422P10LE, VxPixelFormatP010LE,
        VxPixelFormatYUV420P, VxPixelFormatNV12, VxPixelFormatNV21 };
    for (const int format : formats) {
        for (const int transfer : { kPq, kHlg }) {
            // RGBA8 frames are tone-mapped to SDR; RGBA16F frames keep the display light.
            for (const int gpuFormat : { VxPixelFormatTextureRGBA8, VxPixelFormatTextureRGBA16F }) {
                SCOPED_TRACE(testing::Message()
                    << "format " << format << " transfer " << transfer << " gpu format " << gpuFormat);
                // The 9 x 7 size is odd both ways, so the last column and row use chroma samples
                // that cover a single column or row of pixels.
                const auto host = MakeHdrFrame(format, 9, 7, transfer);
                ExpectMatchesModel(host.get(), format, gpuFormat, ModelOf(transfer, gpuFormat), false);
            }
        }
    }
}

TEST_F(HostGpuCopierHdrTest, HdrTenPlusFramesFollowTheCurveOfTheirCurrentRecord)
{
    const AVDynamicHDRPlus toneMapped = ToneMappedHdrPlusRecord();
    const AVDynamicHDRPlus brighter = BrighterHdrPlusRecord();
    SVxToneCurve firstCurve;
    SVxToneCurve secondCurve;
    // The expected curves come from the same function for both records. If either cannot be made,
    // the test ends here, before the model is given an unfilled curve.
    ASSERT_TRUE(VxHdr10PlusToneCurve(&toneMapped.params[0], &firstCurve));
    ASSERT_TRUE(VxHdr10PlusToneCurve(&brighter.params[0], &secondCurve));

    // The same record twice, then another: a texture kept past a change of record would show.
    const struct {
        const AVDynamicHDRPlus* record;
        const SVxToneCurve* curve;
    } frames[] = { { &toneMapped, &firstCurve }, { &toneMapped, &firstCurve }, { &brighter, &secondCurve } };
    for (const int format : { VxPixelFormatP010LE, VxPixelFormatYUV420P10LE }) {
        for (const auto& frame : frames) {
            SCOPED_TRACE(testing::Message() << "format " << format << " record " << (frame.record == &brighter));
            // Each round makes a new host frame but goes through the fixture's one copier, so what
            // the copier keeps from the previous record is still there.
            const auto host = MakeHdrFrame(format, 8, 4, kPq);
            host->SetProperty(kVxHdrPlusMetadataKey, hdrPlusProperty(*frame.record));
            SHdrModel model = ModelOf(kPq, VxPixelFormatTextureRGBA8);
            model.plusType = 1;
            model.normalize = 0.6f;
            // The model borrows the curve by pointer; the curves are locals of the test and
            // outlive it.
            model.lut = frame.curve;
            ExpectMatchesModel(host.get(), format, VxPixelFormatTextureRGBA8, model, true);
        }
    }
}

TEST_F(HostGpuCopierHdrTest, ShortHdrPropertiesCountAsMissing)
{
    const AVDynamicHDRPlus record = ToneMappedHdrPlusRecord();
    const auto host = MakeHdrFrame(VxPixelFormatYUV420P10LE, 6, 4, kPq);
    // Cut to 432 bytes, the record no longer fills an AVDynamicHDRPlus, and the expectation is the
    // plain HDR conversion (the last argument is false) as if the property were not set.
    host->SetProperty(kVxHdrPlusMetadataKey, hdrPlusProperty(record, 432));
    ExpectMatchesModel(host.get(), VxPixelFormatYUV420P10LE, VxPixelFormatTextureRGBA8,
        ModelOf(kPq, VxPixelFormatTextureRGBA8), false);

    // Without a mastering luminance the conversion takes 1000 cd/m2.
    host->SetProperty(kVxHdrInfoKey, CVxVariant(CVxByteArray("\x01\x02", 2)));
    SHdrModel model = ModelOf(kPq, VxPixelFormatTextureRGBA8);
    // The same frame is used again, still carrying the short HDR10+ record, so only the mastering
    // value of the expectation moves, from 600 to 1000.
    model.mastering = 1000.0f;
    ExpectMatchesModel(host.get(), VxPixelFormatYUV420P10LE, VxPixelFormatTextureRGBA8, model, false);
}
