// Still image readers over files made at test time: the size an image is decoded at for a
// request, the centre crop of images beyond the owner's limit, orientation, the kept frame, and the
// checks and failures of creation and decoding.
#include "CTemporaryFolder.h"
#include "CTestResourceBundle.h"
#include "CVxImageReaderFactoryQt_p.h"
#include "LoggerTest.h"
#include "VxCreateCommonImageReaderFactory.h"
#include "VxImagePixelLimit.h"
#include "VxPixelFormat.h"
#include "VxTestImageFiles.h"
#include "VxVideoFrameProperties.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

CTemporaryFolder& stillFolder()
{
    static CTemporaryFolder folder;
    return folder;
}

// Horizontal bands whose colour tells the row, so that a crop's rows show where it was cut.
QImage bandedImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row, row + width, qRgb(y & 0xFF, y >> 8, 128));
    }
    return image;
}

std::string textOf(const CVxByteArray& bytes)
{
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// A banded PNG made once per binary under the name.
CVxString stillFile(const std::string& name, int width, int height)
{
    static std::map<std::string, CVxString> made;
    const auto found = made.find(name);
    if (found != made.end())
        return found->second;
    const CVxString path = stillFolder().makeFile(name, textOf(VxImageFileBytes(bandedImage(width, height), "PNG")));
    made.emplace(name, path);
    return path;
}

SVxVideoSize sizeOf(IVxVideoFrame* frame)
{
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    return { int(position.width), int(position.height) };
}

SVxRational proxyScaleOf(IVxVideoFrame* frame)
{
    SVxRational scale = { 0, 0 };
    frame->GetProxyScale(&scale);
    return scale;
}

void expectSizeAndProxyScale(IVxVideoFrame* frame, const SVxVideoSize& size, const SVxRational& proxyScale)
{
    const SVxVideoSize made = sizeOf(frame);
    EXPECT_EQ(made.width, size.width);
    EXPECT_EQ(made.height, size.height);
    const SVxRational scale = proxyScaleOf(frame);
    EXPECT_EQ(scale.num, proxyScale.num);
    EXPECT_EQ(scale.den, proxyScale.den);
}

const std::uint8_t* pixelsOf(IVxVideoFrame* frame)
{
    SVxImagePlanes planes;
    frame->GetHostPlanes(&planes);
    return planes.data[0];
}

// The image row that a banded BGRA frame's row shows.
int bandOfRow(IVxVideoFrame* frame, int row)
{
    SVxImagePlanes planes;
    frame->GetHostPlanes(&planes);
    const std::uint8_t* pixel = planes.data[0] + std::ptrdiff_t(row) * planes.lineSize[0];
    return pixel[2] + pixel[1] * 256;
}

class CVxCommonImageReaderTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        useFactory(4096);
    }

    void useFactory(int maxImageSize)
    {
        IVxImageFileReaderFactory* made = nullptr;
        ASSERT_EQ(VxCreateCommonImageReaderFactory(maxImageSize, &made), VxResultSuccess);
        factory.reset(made);
    }

    CVxComPtr<IVxImageFileReader> open(const CVxString& path, unsigned flags = 0)
    {
        IVxImageFileReader* reader = nullptr;
        EXPECT_EQ(factory->createReader(path, flags, &reader), VxResultSuccess) << path.toStdString();
        return CVxComPtr<IVxImageFileReader>(reader);
    }

    static CVxComPtr<IVxVideoFrame> read(IVxImageFileReader* reader, const SVxVideoSize& size, int rotation = 0)
    {
        IVxVideoFrame* frame = nullptr;
        EXPECT_EQ(reader->readImage(size, rotation, &frame), VxResultSuccess);
        return CVxComPtr<IVxVideoFrame>(frame);
    }

    CVxComPtr<IVxImageFileReaderFactory> factory;
};

TEST_F(CVxCommonImageReaderTest, DecodesTheSmallestSizeThatCoversTheRequest)
{
    const CVxString landscape = stillFile("landscape.png", 4000, 3000);
    const CVxString portrait = stillFile("portrait.png", 3000, 4000);
    const CVxString small = stillFile("small.png", 1000, 800);
    const CVxString strip = stillFile("strip.png", 9000, 100);
    const struct {
        int maxImageSize;
        CVxString path;
        SVxVideoSize requested;
        SVxVideoSize expected;
        SVxRational proxyScale;
        bool cropped;
        SVxRect crop;
    } cases[] = {
        { 4096, landscape, { 1920, 1080 }, { 1920, 1440 }, { 12, 25 }, false, {} },
        { 4096, portrait, { 1920, 1080 }, { 1440, 1920 }, { 12, 25 }, false, {} },
        { 4096, small, { 500, 300 }, { 500, 400 }, { 1, 2 }, false, {} },
        { 4096, small, { 1920, 1080 }, { 1000, 800 }, { 1, 1 }, false, {} },
        { 4096, small, { -1, -1 }, { 1000, 800 }, { 1, 1 }, false, {} },
        { 4096, small, { 0, 500 }, { 1000, 800 }, { 1, 1 }, false, {} },
        // Beyond the limit only the centre of the requested shape is read, at full resolution.
        { 1024, landscape, { 1920, 1080 }, { 4000, 2250 }, { 1, 1 }, true, { 0, 375, 4000, 2625 } },
        { 1024, portrait, { 1080, 1920 }, { 2250, 4000 }, { 1, 1 }, true, { 375, 0, 2625, 4000 } },
        { 1024, landscape, { -1, -1 }, { 4000, 3000 }, { 1, 1 }, true, { 0, 0, 4000, 3000 } },
        { 0, small, { 1920, 1080 }, { 1000, 562 }, { 1, 1 }, true, { 0, 119, 1000, 681 } },
        // A negative limit counts as the largest one, 8192, which this strip still exceeds.
        { -1, strip, { 1920, 1080 }, { 177, 100 }, { 1, 1 }, true, { 4411, 0, 4588, 100 } },
        { 9000, strip, { 1920, 1080 }, { 177, 100 }, { 1, 1 }, true, { 4411, 0, 4588, 100 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " at " + std::to_string(c.requested.width) + "x"
            + std::to_string(c.requested.height) + " limit " + std::to_string(c.maxImageSize));
        useFactory(c.maxImageSize);
        const CVxComPtr<IVxImageFileReader> reader = open(c.path);
        const CVxComPtr<IVxVideoFrame> frame = read(reader.get(), c.requested);
        ASSERT_TRUE(frame);
        expectSizeAndProxyScale(frame.get(), c.expected, c.proxyScale);
        const SVxVideoSize size = sizeOf(frame.get());
        EXPECT_EQ(frame->GetProperty(VxPropertySubImage).toBool(), c.cropped);
        if (!c.cropped)
            continue;
        const CVxVariant crop = frame->GetProperty(VxPropertySubImageRect);
        ASSERT_EQ(crop.type(), CVxVariant::Rect);
        const SVxVector4 edges = crop.toVector4();
        EXPECT_EQ(edges.x, c.crop.left);
        EXPECT_EQ(edges.y, c.crop.top);
        EXPECT_EQ(edges.z, c.crop.right);
        EXPECT_EQ(edges.w, c.crop.bottom);
        ASSERT_EQ(frame->GetPixelFormat(), VxPixelFormatBGRA);
        EXPECT_EQ(bandOfRow(frame.get(), 0), c.crop.top);
        EXPECT_EQ(bandOfRow(frame.get(), size.height - 1), c.crop.bottom - 1);
    }
}

// Above the pixel limit a photo is read at its largest size within it, the crop of the requested
// shape too, and the proxy scale tells how much smaller; an image whose decoder cannot decode
// smaller is refused.
TEST_F(CVxCommonImageReaderTest, AboveThePixelLimitImagesAreReadSmallerOrRefused)
{
    const CVxString landscape = stillFile("landscape.png", 4000, 3000);
    const CVxString bitmap
        = stillFolder().makeFile("bitmap.bmp", textOf(VxImageFileBytes(bandedImage(400, 300), "BMP")));
    const struct {
        CVxString path;
        std::uint64_t limit;
        int maxImageSize;
        SVxVideoSize requested;
        SVxVideoSize expected; // {0, 0}: refused
        SVxRational proxyScale;
        int firstRow;
        int lastRow;
    } cases[] = {
        { landscape, 3000000, 1024, { 1920, 1080 }, { 2000, 1126 }, { 1, 2 }, 375, 2624 },
        { landscape, 3000000, 1024, { -1, -1 }, { 2000, 1500 }, { 1, 2 }, 0, 2999 },
        { landscape, 3000000, 4096, { 1920, 1080 }, { 1920, 1440 }, { 12, 25 }, 0, 2999 },
        { landscape, 12000000, 1024, { -1, -1 }, { 4000, 3000 }, { 1, 1 }, 0, 2999 },
        { bitmap, 120000, 1024, { -1, -1 }, { 400, 300 }, { 1, 1 }, 0, 299 },
        { bitmap, 119999, 1024, { -1, -1 }, { 0, 0 }, {}, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " within " + std::to_string(c.limit) + " at "
            + std::to_string(c.requested.width) + "x" + std::to_string(c.requested.height));
        VxSetLargestImagePixels(c.limit);
        useFactory(c.maxImageSize);
        CVxComPtr<IVxImageFileReader> reader;
        IVxVideoFrame* made = nullptr;
        VxResult result = VxResultFailure;
        const std::string log = debugOutputOf([&] {
            reader = open(c.path);
            result = reader->readImage(c.requested, 0, &made);
        });
        const CVxComPtr<IVxVideoFrame> frame(made);
        VxSetLargestImagePixels(kVxDefaultLargestImagePixels);
        if (c.expected.width == 0) {
            EXPECT_EQ(result, VxResultFailure);
            EXPECT_NE(log.find("Image size 400x300 is too large! "), std::string::npos) << log;
            continue;
        }
        ASSERT_EQ(result, VxResultSuccess) << log;
        expectSizeAndProxyScale(frame.get(), c.expected, c.proxyScale);
        const SVxVideoSize size = sizeOf(frame.get());
        // Rows are averaged on the way down: the bands tell the rows within a row or two.
        ASSERT_EQ(frame->GetPixelFormat(), VxPixelFormatBGRA);
        EXPECT_NEAR(bandOfRow(frame.get(), 0), c.firstRow, 2);
        EXPECT_NEAR(bandOfRow(frame.get(), size.height - 1), c.lastRow, 2);
    }
}

TEST_F(CVxCommonImageReaderTest, OrientationTagAndRequestedRotationTurnTheFrameNotThePixels)
{
    const struct {
        int exifOrientation;
        int rotation;
        int displayRotation;
    } cases[] = {
        { 1, 0, 0 },
        { 6, 0, 1 },
        { 3, 0, 2 },
        { 8, 0, 3 },
        { 6, 1, 2 },
        { 8, 2, 1 }, // modulo a whole turn
        { 1, 3, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("orientation " + std::to_string(c.exifOrientation) + " rotation " + std::to_string(c.rotation));
        const std::string name = "turned" + std::to_string(c.exifOrientation) + ".jpg";
        const CVxString path
            = stillFolder().makeFile(name, textOf(VxJpegBytesWithOrientation(bandedImage(64, 48), c.exifOrientation)));
        const CVxComPtr<IVxImageFileReader> reader = open(path);
        const CVxComPtr<IVxVideoFrame> frame = read(reader.get(), { -1, -1 }, c.rotation);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetDisplayRotation(), c.displayRotation);
        const SVxVideoSize size = sizeOf(frame.get());
        EXPECT_EQ(size.width, 64);
        EXPECT_EQ(size.height, 48);
    }
}

TEST_F(CVxCommonImageReaderTest, RepeatedRequestsShareTheKeptFrame)
{
    const CVxString path = stillFile("medium.png", 2000, 1500);
    const struct {
        SVxVideoSize first;
        int firstRotation;
        SVxVideoSize second;
        int secondRotation;
        unsigned flags;
        bool shared;
    } cases[] = {
        { { 1280, 720 }, 1, { 1280, 720 }, 1, 0, true },
        { { 1280, 720 }, 1, { 1280, 720 }, 1, VxImageReaderNoFrameCache, false },
        { { 1280, 720 }, 0, { 1280, 720 }, 1, 0, false },
        { { 1280, 720 }, 0, { 640, 360 }, 0, 0, false },
        { { -1, -1 }, 0, { -1, 5 }, 0, 0, true }, // any unsized request is the same request
        { { -1, -1 }, 0, { 0, 0 }, 0, 0, false },
        { { 0, 0 }, 2, { 0, 0 }, 2, 0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first.width) + "x" + std::to_string(c.first.height) + " then "
            + std::to_string(c.second.width) + "x" + std::to_string(c.second.height) + " flags "
            + std::to_string(c.flags));
        const CVxComPtr<IVxImageFileReader> reader = open(path, c.flags);
        CVxComPtr<IVxVideoFrame> first;
        CVxComPtr<IVxVideoFrame> second;
        const std::string log = debugOutputOf([&] {
            first = read(reader.get(), c.first, c.firstRotation);
            second = read(reader.get(), c.second, c.secondRotation);
        });
        ASSERT_TRUE(first && second);
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(pixelsOf(first.get()) == pixelsOf(second.get()), c.shared);
        const std::string decoded = "Read image " + path.toStdString() + " spent ";
        const std::size_t once = log.find(decoded);
        ASSERT_NE(once, std::string::npos) << log;
        EXPECT_NE(log.find(" ms in thread: ", once), std::string::npos) << log;
        EXPECT_EQ(log.find(decoded, once + 1) == std::string::npos, c.shared) << log;
        if (!c.shared)
            continue;
        // The kept frame was turned once; its alias must not be turned again.
        EXPECT_EQ(second->GetDisplayRotation(), first->GetDisplayRotation());
        EXPECT_EQ(proxyScaleOf(second.get()).den, proxyScaleOf(first.get()).den);
    }
}

TEST_F(CVxCommonImageReaderTest, FailedDecodeKeepsTheKeptFrame)
{
    const CVxByteArray png = VxImageFileBytes(bandedImage(800, 600), "PNG");
    const CVxString path = stillFolder().makeFile("changing.png", textOf(png));
    const CVxComPtr<IVxImageFileReader> reader = open(path);
    const CVxComPtr<IVxVideoFrame> kept = read(reader.get(), { 400, 300 });
    ASSERT_TRUE(kept);

    stillFolder().makeFile("changing.png", textOf(png.left(png.size() / 2)));
    IVxVideoFrame* frame = nullptr;
    EXPECT_EQ(reader->readImage({ 200, 150 }, 0, &frame), VxResultFailure);
    EXPECT_EQ(frame, nullptr);
    const CVxComPtr<IVxVideoFrame> again = read(reader.get(), { 400, 300 });
    ASSERT_TRUE(again);
    EXPECT_EQ(pixelsOf(again.get()), pixelsOf(kept.get()));
}

TEST_F(CVxCommonImageReaderTest, CreationChecksTheExtensionOfLocalPathsAndTheHeader)
{
    const std::string png = textOf(VxImageFileBytes(bandedImage(40, 30), "PNG"));
    const std::string large = textOf(VxImageFileBytes(bandedImage(800, 600), "PNG"));
    CTemporaryFolder folder;
    const CVxString capitals = folder.makeFile("still.PNG", png);
    const CVxString foreign = folder.makeFile("still.psd", png);
    const CVxString bare = folder.makeFile("still", png);
    const CVxString garbage = folder.makeFile("garbage.png", "this is no image at all");
    const CVxString truncated = folder.makeFile("truncated.png", large.substr(0, large.size() / 2));
    CTestResourceBundle bundle({ { "imageReaderStills/still.png", png }, { "imageReaderStills/still.psd", png } });
    ASSERT_TRUE(bundle.registerData());
    const struct {
        CVxString path;
        bool readable;
        const char* message; // logged at creation
    } cases[] = {
        { capitals, true, nullptr },
        { CVxString("file://") + capitals, true, nullptr },
        { CVxString("still.psd"), true, nullptr }, // relative: the extension is not tested
        { foreign, false, " is not an image file!" },
        { CVxString("file://") + foreign, false, " is not an image file!" },
        { bare, false, " is not an image file!" },
        { folder.pathOf("missing.png"), false, "Failed to detect information from image file: " },
        { garbage, false, "Failed to detect information from image file: " },
        { CVxString(":/imageReaderStills/still.png"), true, nullptr },
        { CVxString(":/imageReaderStills/still.psd"), false, " is not an image file!" },
        { CVxString(":/imageReaderStills/missing.png"), false, "Failed to detect information from image file: " },
        // The header is whole: the damage shows only when the pixels are read.
        { truncated, false, nullptr },
    };
    const CCurrentFolderGuard inFolder(folder.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        CVxComPtr<IVxImageFileReader> reader;
        const std::string log = debugOutputOf([&] { reader = open(c.path); });
        ASSERT_TRUE(reader);
        if (c.message)
            EXPECT_NE(log.find(c.message), std::string::npos) << log;
        else
            EXPECT_EQ(log.find("not an image file"), std::string::npos) << log;
        IVxVideoFrame* frame = nullptr;
        EXPECT_EQ(reader->readImage({ 20, 15 }, 0, &frame), c.readable ? VxResultSuccess : VxResultFailure);
        if (frame)
            frame->Release();
        CVxString kept;
        ASSERT_EQ(reader->getFilePath(&kept), VxResultSuccess);
        EXPECT_EQ(kept, c.path);
    }
}

TEST_F(CVxCommonImageReaderTest, InterfaceArgumentsAndIdentifiers)
{
    IVxImageFileReaderFactory* noFactory = nullptr;
    EXPECT_EQ(VxCreateCommonImageReaderFactory(4096, nullptr), VxResultNullPointer);
    EXPECT_EQ(noFactory, nullptr);
    IVxImageFileReader* reader = nullptr;
    EXPECT_EQ(factory->createReader(CVxString(), 0, &reader), VxResultInvalidArgument);
    EXPECT_EQ(reader, nullptr);
    EXPECT_EQ(factory->createReader(stillFile("small.png", 1000, 800), 0, nullptr), VxResultNullPointer);

    const CVxComPtr<IVxImageFileReader> opened = open(stillFile("small.png", 1000, 800));
    EXPECT_EQ(opened->readImage({ 10, 10 }, 0, nullptr), VxResultFailure);
    EXPECT_EQ(opened->getFilePath(nullptr), VxResultNullPointer);

    void* found = nullptr;
    ASSERT_EQ(opened->QueryInterface(IID_IVxImageFileReader, &found), VxResultSuccess);
    EXPECT_EQ(found, static_cast<void*>(opened.get()));
    static_cast<IVxImageFileReader*>(found)->Release();
    EXPECT_EQ(opened->QueryInterface(IID_IVxImageFileReaderFactory, &found), VxResultNoInterface);
    ASSERT_EQ(factory->QueryInterface(IID_IVxImageFileReaderFactory, &found), VxResultSuccess);
    EXPECT_EQ(found, static_cast<void*>(factory.get()));
    static_cast<IVxImageFileReaderFactory*>(found)->Release();
    EXPECT_EQ(factory->QueryInterface(IID_IVxImageFileReader, &found), VxResultNoInterface);
}

TEST_F(CVxCommonImageReaderTest, ReadersOutliveTheirFactory)
{
    const CVxComPtr<IVxImageFileReader> reader = open(stillFile("small.png", 1000, 800));
    factory.reset();
    const CVxComPtr<IVxVideoFrame> frame = read(reader.get(), { 500, 300 });
    ASSERT_TRUE(frame);
    EXPECT_EQ(sizeOf(frame.get()).width, 500);
}

TEST_F(CVxCommonImageReaderTest, DecodeThreadsShareOneReader)
{
    VxSetLogLevel(2);
    const CVxComPtr<IVxImageFileReader> reader = open(stillFile("small.png", 1000, 800));
    const SVxVideoSize sizes[] = { { 400, 300 }, { 200, 150 }, { -1, -1 } };
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 6; ++i) {
                const SVxVideoSize& size = sizes[(t + i) % 3];
                IVxVideoFrame* frame = nullptr;
                if (reader->readImage(size, 0, &frame) != VxResultSuccess) {
                    ++wrong;
                    continue;
                }
                const int expected = size.width > 0 ? size.width : 1000;
                wrong += sizeOf(frame).width != expected;
                frame->Release();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

class CVxImageReaderFactoryQtTest : public LoggerTest { };

TEST_F(CVxImageReaderFactoryQtTest, FormatKindsFromDetectionAndFromTheBytes)
{
    const QImage image = bandedImage(16, 8);
    const struct {
        const char* format;
        int kind;
    } written[] = {
        { "PNG", VxImageFormatPng },
        { "JPEG", VxImageFormatJpeg },
        { "BMP", VxImageFormatBmp },
        { "PPM", VxImageFormatUnknown },
    };
    CVxImageReaderFactoryQt factory(4096);
    for (const auto& w : written) {
        SCOPED_TRACE(w.format);
        // Held in memory, as web images are: the bytes are read, not the path.
        const auto reader
            = factory.createCheckedImageReader(CVxString("https://host/still"), 0, VxImageFileBytes(image, w.format));
        ASSERT_TRUE(reader && reader->isValid());
        EXPECT_EQ(reader->formatKind(), w.kind);
        EXPECT_EQ(reader->width(), 16);
        EXPECT_EQ(reader->height(), 8);
        IVxVideoFrame* frame = nullptr;
        ASSERT_EQ(reader->readImage({ 8, 4 }, 0, &frame), 0);
        EXPECT_EQ(sizeOf(frame).width, 8);
        frame->Release();
    }

    const struct {
        std::string bytes;
        int kind;
    } prefixes[] = {
        { "\xFF\xD8\xFF\xE0", VxImageFormatJpeg },
        { "\xFF\xD8\xFF\xE1", VxImageFormatJpeg },
        { "\xFF\xD8\xFF\xE8", VxImageFormatJpeg },
        { "\xFF\xD8\xFF\xDB", VxImageFormatUnknown },
        { "\xFF\xD8\xFF", VxImageFormatUnknown },
        { "\x89PNG\r\n\x1A\n", VxImageFormatPng },
        { "\x89PNG\r\n", VxImageFormatUnknown },
        { "MM\0*", VxImageFormatTiff },
        { "II*\0", VxImageFormatTiff },
        { "I I", VxImageFormatTiff },
        { "GIF89a", VxImageFormatUnknown },
        { "", VxImageFormatUnknown },
    };
    for (const auto& p : prefixes)
        EXPECT_EQ(VxImageFormatKindOfBytes(CVxByteArray(p.bytes.data(), int(p.bytes.size()))), p.kind) << p.bytes;
}

TEST_F(CVxImageReaderFactoryQtTest, InvalidReadersAnswerUnusable)
{
    CVxImageReaderFactoryQt factory(4096);
    const auto empty = factory.createCheckedImageReader(CVxString(), 0, CVxByteArray());
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isValid());
    IVxVideoFrame* frame = nullptr;
    EXPECT_EQ(empty->readImage({ 8, 4 }, 0, &frame), VxImageReadUnusable);
    EXPECT_EQ(empty->readImage({ 8, 4 }, 0, nullptr), VxImageReadNoOutput);

    // A header that names its format but a screen of 0 x 0.
    const char gif[] = "GIF89a\0\0\0\0\0\0\0,\0\0\0\0\0\0\0\0\0;";
    std::unique_ptr<CVxImageReader> sizeless;
    const std::string log = debugOutputOf([&] {
        sizeless = factory.createCheckedImageReader(
            CVxString("https://host/still"), 0, CVxByteArray(gif, int(sizeof(gif)) - 1));
    });
    ASSERT_TRUE(sizeless);
    EXPECT_FALSE(sizeless->isValid());
    EXPECT_NE(log.find("Invalid size of image file: https://host/still"), std::string::npos) << log;
    EXPECT_NE(log.find("https://host/still is not an image file!"), std::string::npos) << log;
}

} // namespace
