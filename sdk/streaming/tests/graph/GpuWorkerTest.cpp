/*
 * Sets up the GPU context and effect cache around a test, and moves pictures to and from GPU
 * frames. GpuFrame turns a function of x and y into a texture, and Pixels reads a texture back as
 * integers from 0 to 255 for ordinary colours, top row first. ExpectPicture joins the two ends by
 * comparing what Pixels returns with such a function.
 */
#include "GpuWorkerTest.h"

#include "CQelContext.h"
#include "CQelTexture.h"
#include "QelTextureFormat.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxHalfFloat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

void GpuWorkerTest::SetUp()
{
    LoggerTest::SetUp();
    VxSetLogToFile(true);
    // The device must exist before gpu.setUp, which receives it through params, and the cache
    // comes last because it needs the resource manager of a context that is set up.
    params.device.reset(CQelDevice::Create(QelDeviceOpenGL));
    ASSERT_TRUE(gpu.setUp(&params, 512ull * 1024 * 1024, 0, false));
    effects = std::make_unique<CVxVideoEffectCache>(gpu.resourceManager());
}

void GpuWorkerTest::TearDown()
{
    // Reverse order of SetUp: the cached effects go while the GPU context they were made with
    // still exists. If SetUp stopped early, effects is null and the reset does nothing.
    effects.reset();
    gpu.releaseAll();
    LoggerTest::TearDown();
}

CVxComPtr<IVxVideoFrame> GpuWorkerTest::GpuFrame(
    int width, int height, const SourcePicture& picture, int pixelFormat, int rotation)
{
    IVxVideoFrame* made = nullptr;
    const SVxImagePosition position { unsigned(width), unsigned(height), 0, 0 };
    // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_EQ(gpu.gpuAllocator()->AllocateVideoFrame(
                  VxPixelFormatTextureRGBA8, position, { 1, 1 }, { 1, 1 }, rotation, &made),
        VxResultSuccess);
    CVxComPtr<IVxVideoFrame> frame(made);
    if (picture) {
        // Uploads keep the rows top-down.
        std::vector<std::uint8_t> bytes;
        // Row by row, four bytes a pixel, so pixel x,y starts at byte (y * width + x) * 4.
        // Channels are cut to a byte, so a picture must stay within 0 to 255.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int c : picture(x, y))
                    bytes.push_back(std::uint8_t(c));
            }
        }
        EXPECT_TRUE(gpu.qelContext()->UploadTextureImage(
            frame->GetTexture(), bytes.data(), width * 4, 0, 0, unsigned(width), unsigned(height), 0, 0));
    }
    // Pictures are uploaded as RGBA8 bytes whatever the format asked for; another format gets a
    // second frame, filled by a GPU copy of the first.
    if (pixelFormat == VxPixelFormatTextureRGBA8)
        return frame;
    IVxVideoFrame* half = nullptr;
    EXPECT_EQ(gpu.gpuAllocator()->AllocateVideoFrame(pixelFormat, position, { 1, 1 }, { 1, 1 }, rotation, &half),
        VxResultSuccess);
    CVxComPtr<IVxVideoFrame> converted(half);
    CopyGpuVideoFrame(frame.get(), converted.get(), gpu.resourceManager());
    return converted;
}

std::vector<SourcePixel> GpuWorkerTest::Pixels(IVxVideoFrame* frame)
{
    CQelTexture* texture = frame->GetTexture();
    const SQelSize size = texture->GetSize();
    const std::size_t count = std::size_t(size.width * size.height);
    std::vector<SourcePixel> pixels(count);
    if (texture->GetFormat() == QelFormatRGBA16F) {
        std::vector<std::uint16_t> halves(count * 4);
        EXPECT_TRUE(gpu.qelContext()->DownloadTextureImage(
            texture, halves.data(), size.width * 8, 0, 0, unsigned(size.width), unsigned(size.height), 0, 0));
        // Four halves make a pixel. Adding 0.5 rounds to the nearest integer: 0.5 gives 128 and
        // 1.0 gives 255. Nothing is clamped, so 2.0 reads as 510 and shows up as a mismatch.
        for (std::size_t i = 0; i < halves.size(); ++i)
            pixels[i / 4][i % 4] = int(VxHalfToFloat(halves[i]) * 255.0f + 0.5f);
    } else {
        std::vector<std::uint8_t> bytes(count * 4);
        EXPECT_TRUE(gpu.qelContext()->DownloadTextureImage(
            texture, bytes.data(), size.width * 4, 0, 0, unsigned(size.width), unsigned(size.height), 0, 0));
        for (std::size_t i = 0; i < bytes.size(); ++i)
            pixels[i / 4][i % 4] = bytes[i];
    }
    if (texture->IsFlipped() != 1)
        return pixels;
    std::vector<SourcePixel> topDown;
    // A flipped texture is read bottom row first, so the rows are appended from the last to the
    // first while the pixels within a row keep their order.
    for (int y = size.height - 1; y >= 0; --y)
        topDown.insert(topDown.end(), pixels.begin() + y * size.width, pixels.begin() + (y + 1) * size.width);
    return topDown;
}

void GpuWorkerTest::ExpectPicture(IVxVideoFrame* frame, const SourcePicture& reference, int tolerance)
{
    ASSERT_NE(frame->GetTexture(), nullptr);
    const SQelSize size = frame->GetTexture()->GetSize();
    const std::vector<SourcePixel> pixels = Pixels(frame);
    const auto at
        = [&](int x, int y) { return reference(std::clamp(x, 0, size.width - 1), std::clamp(y, 0, size.height - 1)); };
    int mismatches = 0;
    std::string first;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const SourcePixel expected = at(x, y);
            // Border pixels are left out, so a frame needs at least three columns and three rows
            // for anything to be compared.
            if (x == 0 || y == 0 || x == size.width - 1 || y == size.height - 1)
                continue;
            // Neighbours must match exactly. With SourceHalves(8), columns 3 and 4 are skipped
            // because red meets blue there, leaving 1, 2, 5 and 6. A reference that changes at
            // each pixel, such as a gradient, would have nothing compared.
            if (at(x - 1, y) != expected || at(x + 1, y) != expected || at(x, y - 1) != expected
                || at(x, y + 1) != expected)
                continue;
            const SourcePixel& actual = pixels[std::size_t(y * size.width + x)];
            for (std::size_t c = 0; c < 4; ++c) {
                if (std::abs(actual[c] - expected[c]) <= tolerance)
                    continue;
                // Counts channels, not pixels, and describes just the first one, so a wholly wrong
                // picture still gives a short message.
                if (mismatches++ == 0)
                    first = "pixel " + std::to_string(x) + "," + std::to_string(y) + " channel " + std::to_string(c)
                        + ": " + std::to_string(actual[c]) + " for " + std::to_string(expected[c]);
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "first: " << first;
}

SVxImagePosition GpuWorkerTest::PositionOf(IVxVideoFrame* frame)
{
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    return position;
}

bool GpuWorkerTest::Logged(const std::string& message)
{
    const auto& records = fileRecords();
    return std::any_of(records.begin(), records.end(),
        [&](const std::string& record) { return record.find(message) != std::string::npos; });
}
