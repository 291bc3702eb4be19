/*
 * Pins the host frame allocator: how it lays out planes, which requests it refuses and which line
 * alignments it accepts. The layout tests allocate a frame, fetch its planes and write through
 * them, so that a plane reaching outside the buffer is caught as well as a wrong offset. The
 * refusal tests start from a non-null output pointer, because a failure must clear it as well as
 * return the right code. Frames with valid arguments come from the helpers in VxFrameTesting.h,
 * while the tests of special arguments call the allocator directly.
 */
#include "CVxHostVideoFrameAllocator.h"

#include "VxFrameTesting.h"
#include "VxPixelFormat.h"
#include "VxcImagePlane.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// Writes every byte of every row the format has, so that AddressSanitizer sees a plane that
// reaches past the frame's buffer; returns the bytes from the first plane's start to the last
// plane's end.
std::size_t fillEveryRow(const SVxImagePlanes& planes, int format, int width, int height)
{
    std::size_t end = 0;
    for (int p = 0; p < VxPlaneCountOfPixelFormat(format); ++p) {
        int rowBytes = 0;
        VxcGetLineInfoForImagePlane(format, width, p, &rowBytes, nullptr, 1);
        const int rows = VxPlaneHeightOfPixelFormat(format, height, p);
        // Rows are lineSize apart but only rowBytes long, so padding between rows is stepped over
        // and not written.
        for (int r = 0; r < rows; ++r)
            std::memset(planes.data[p] + std::ptrdiff_t(r) * planes.lineSize[p], 0x5A, std::size_t(rowBytes));
        // Each plane overwrites the value, so the last plane decides. It counts whole padded
        // lines: for NV12 at 3 x 3 with alignment 4, the second plane starts at 12 and has 2 lines
        // of 4, which gives 20.
        end = std::size_t(planes.data[p] - planes.data[0]) + std::size_t(planes.lineSize[p]) * std::size_t(rows);
    }
    return end;
}

TEST(CVxHostVideoFrameAllocatorTest, LaysPlanesOutInOneAlignedBuffer)
{
    // Each line is padded to the alignment, and each plane starts where the one before it ends.
    // For RGBA at width 100, 400 bytes grow to 448 with alignment 64. For YUVA420P at 3 x 3
    // unpadded, the planes take 9, 4, 4 and 9 bytes, 26 in all. Entries left out of lineSizes are
    // zero, which is what the planes a format lacks must report.
    struct SCase {
        int format;
        unsigned width, height;
        int alignment;
        int lineSizes[4];
        std::size_t offsets[4];
        std::size_t bufferSize;
    } cases[] = {
        // clang-format off
        { VxPixelFormatYUV420P,     1,   1,   0,  { 4, 4, 4 },       { 0, 4, 8 },            12 },
        { VxPixelFormatNV12,        3,   3,   4,  { 4, 4 },          { 0, 12 },              20 },
        { VxPixelFormatRGB24,       5,   2,   0,  { 16 },            { 0 },                  32 },
        { VxPixelFormatRGBA,        100, 1,   64, { 448 },           { 0 },                  448 },
        { VxPixelFormatYUV420P10LE, 640, 480, 4,  { 1280, 640, 640 }, { 0, 614400, 768000 }, 921600 },
        { VxPixelFormatYUVA420P,    3,   3,   1,  { 3, 2, 2, 3 },    { 0, 9, 13, 17 },       26 },
        // clang-format on
    };
    for (const SCase& c : cases) {
        CVxComPtr<IVxVideoFrameAllocator> allocator = makeHostAllocator(c.alignment);
        CVxComPtr<IVxVideoFrame> frame = allocateFrame(allocator.get(), c.format, c.width, c.height);
        ASSERT_TRUE(frame) << c.format;
        SVxImagePlanes planes;
        ASSERT_EQ(frame->GetHostPlanes(&planes), VxResultSuccess);
        // The buffer starts on a 64-byte boundary whatever line alignment was asked for; the cases
        // run from 0 to 64.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(planes.data[0]) % 64, 0u) << c.format;
        const int planeCount = VxPlaneCountOfPixelFormat(c.format);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(planes.lineSize[p], c.lineSizes[p]) << c.format << " plane " << p;
            if (p < planeCount)
                EXPECT_EQ(std::size_t(planes.data[p] - planes.data[0]), c.offsets[p]) << c.format << " plane " << p;
            else
                EXPECT_EQ(planes.data[p], nullptr) << c.format << " plane " << p;
        }
        EXPECT_EQ(fillEveryRow(planes, c.format, int(c.width), int(c.height)), c.bufferSize) << c.format;
        EXPECT_EQ(frame->GetTexture(), nullptr);
    }
}

TEST(CVxHostVideoFrameAllocatorTest, SmallAndOddSizesOfEveryFormatStayInsideTheBuffer)
{
    // No layout is expected here: the check is that the writes stay inside the buffer. Odd sides
    // matter because halved planes have to round up; a side of 1 still needs one chroma sample.
    const unsigned sizes[][2] = { { 1, 1 }, { 1, 7 }, { 7, 1 }, { 3, 5 }, { 33, 17 }, { 2, 2 } };
    for (int alignment : { 0, 1, 2, 16, 64 }) {
        CVxComPtr<IVxVideoFrameAllocator> allocator = makeHostAllocator(alignment);
        // The loop runs to VxPixelFormatCount, so a format added below that count is covered
        // without a change here.
        for (int format = 0; format < VxPixelFormatCount; ++format) {
            for (const auto& size : sizes) {
                CVxComPtr<IVxVideoFrame> frame = allocateFrame(allocator.get(), format, size[0], size[1]);
                ASSERT_TRUE(frame) << format << " " << size[0] << "x" << size[1];
                SVxImagePlanes planes;
                frame->GetHostPlanes(&planes);
                fillEveryRow(planes, format, int(size[0]), int(size[1]));
            }
        }
    }
}

TEST(CVxHostVideoFrameAllocatorTest, FrameTakesWhatItWasAskedFor)
{
    CVxComPtr<IVxVideoFrameAllocator> allocator = makeHostAllocator(0);
    IVxVideoFrame* made = nullptr;
    // The position, ratios and rotation differ from the defaults and from one another, so a
    // swapped or dropped argument shows up below.
    ASSERT_EQ(allocator->AllocateVideoFrame(VxPixelFormatBGRA, { 32, 18, 3, -4 }, { 8, 9 }, { 1, 3 }, 2, &made),
        VxResultSuccess);
    CVxComPtr<IVxVideoFrame> frame(made);
    EXPECT_EQ(frame->GetPixelFormat(), VxPixelFormatBGRA);
    EXPECT_EQ(frame->GetMemoryLocation(), VxMemoryLocationHost);
    SVxImagePosition position = {};
    frame->GetImagePosition(&position);
    EXPECT_EQ(position.width, 32u);
    EXPECT_EQ(position.height, 18u);
    EXPECT_EQ(position.centerX, 3);
    EXPECT_EQ(position.centerY, -4);
    SVxRational ratio = {};
    frame->GetPixelAspectRatio(&ratio);
    EXPECT_EQ(ratio.num, 8);
    EXPECT_EQ(ratio.den, 9);
    frame->GetProxyScale(&ratio);
    EXPECT_EQ(ratio.num, 1);
    EXPECT_EQ(ratio.den, 3);
    EXPECT_EQ(frame->GetDisplayRotation(), 2);
    // The request carries no stream time, so the frame keeps the base's unset value.
    EXPECT_EQ(frame->GetStreamTime(), INT64_MIN);
}

TEST(CVxHostVideoFrameAllocatorTest, GpuFormatsGiveAFrameWithoutPlanes)
{
    CVxComPtr<IVxVideoFrameAllocator> allocator = makeHostAllocator(0);
    for (int format : { VxPixelFormatTextureRGBA8, VxPixelFormatTextureRGBA16F }) {
        CVxComPtr<IVxVideoFrame> frame = allocateFrame(allocator.get(), format, 64, 64);
        ASSERT_TRUE(frame);
        SVxImagePlanes planes;
        // Set to a wrong value first, so the 0 expected below shows that the call resets the
        // record even when the frame has no planes.
        planes.lineSize[0] = -1;
        ASSERT_EQ(frame->GetHostPlanes(&planes), VxResultSuccess);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(planes.data[p], nullptr);
            EXPECT_EQ(planes.lineSize[p], 0);
        }
    }
}

// Sizes are checked in 64 bits before anything is allocated: a negative side, a padded line
// beyond the record's int or a buffer beyond 32 bits is refused, never allocated short.
TEST(CVxHostVideoFrameAllocatorTest, RefusesInvalidRequestsAndAllocatesNothing)
{
    // Several rows sit exactly on a limit. A width of 2^29 in RGBA makes a line of 2^31 bytes, one
    // more than INT_MAX. A width of INT_MAX in YUV420P fits until it is padded to 4, which also
    // gives 2^31. 65536 x 65536 in GRAY8 is 2^32 bytes, one more than 32 bits can hold. Negative
    // sides arrive as large unsigned numbers, and -1/-2 is refused although its quotient is
    // positive.
    struct SCase {
        const char* what;
        int format;
        SVxImagePosition position;
        SVxRational pixelAspectRatio;
        SVxRational proxyScale;
    } cases[] = {
        { "format 18", 18, { 16, 16, 0, 0 }, { 1, 1 }, { 1, 1 } },
        { "format -1", -1, { 16, 16, 0, 0 }, { 1, 1 }, { 1, 1 } },
        { "format INT_MIN", INT_MIN, { 16, 16, 0, 0 }, { 1, 1 }, { 1, 1 } },
        { "no width", VxPixelFormatRGBA, { 0, 16, 0, 0 }, { 1, 1 }, { 1, 1 } },
        { "no height", VxPixelFormatRGBA, { 16, 0, 0, 0 }, { 1, 1 }, { 1, 1 } },
        { "negative width", VxPixelFormatRGBA, { unsigned(-16), 16, 0, 0 }, { 1, 1 }, { 1, 1 } },
        { "negative height", VxPixelFormatYUV420P, { 16, unsigned(INT_MIN), 0, 0 }, { 1, 1 }, { 1, 1 } },
        { "width past INT_MAX", VxPixelFormatGRAY8, { unsigned(INT_MAX) + 1, 1, 0, 0 }, { 1, 1 }, { 1, 1 } },
        { "line past INT_MAX", VxPixelFormatRGBA, { 1u << 29, 1, 0, 0 }, { 1, 1 }, { 1, 1 } },
        { "padded line past INT_MAX", VxPixelFormatYUV420P, { unsigned(INT_MAX), 1, 0, 0 }, { 1, 1 }, { 1, 1 } },
        { "16 GiB", VxPixelFormatRGBA, { 65536, 65536, 0, 0 }, { 1, 1 }, { 1, 1 } },
        { "4 GiB exactly", VxPixelFormatGRAY8, { 65536, 65536, 0, 0 }, { 1, 1 }, { 1, 1 } },
        { "aspect 0/1", VxPixelFormatRGBA, { 16, 16, 0, 0 }, { 0, 1 }, { 1, 1 } },
        { "aspect 1/0", VxPixelFormatRGBA, { 16, 16, 0, 0 }, { 1, 0 }, { 1, 1 } },
        { "aspect -1/1", VxPixelFormatRGBA, { 16, 16, 0, 0 }, { -1, 1 }, { 1, 1 } },
        { "proxy 1/0", VxPixelFormatRGBA, { 16, 16, 0, 0 }, { 1, 1 }, { 1, 0 } },
        { "proxy 0/1", VxPixelFormatRGBA, { 16, 16, 0, 0 }, { 1, 1 }, { 0, 1 } },
        { "proxy -1/-2", VxPixelFormatRGBA, { 16, 16, 0, 0 }, { 1, 1 }, { -1, -2 } },
    };
    CVxComPtr<IVxVideoFrameAllocator> allocator = makeHostAllocator(0);
    for (const SCase& c : cases) {
        // A non-null value that is not used as a frame; it only shows that the refusal clears the
        // output.
        IVxVideoFrame* frame = reinterpret_cast<IVxVideoFrame*>(allocator.get());
        EXPECT_EQ(allocator->AllocateVideoFrame(c.format, c.position, c.pixelAspectRatio, c.proxyScale, 0, &frame),
            VxResultInvalidArgument)
            << c.what;
        EXPECT_EQ(frame, nullptr) << c.what;
    }
    // The other arguments are valid here, so the missing output pointer alone causes the error.
    EXPECT_EQ(allocator->AllocateVideoFrame(0, { 16, 16, 0, 0 }, { 1, 1 }, { 1, 1 }, 0, nullptr), VxResultNullPointer);
}

TEST(CVxHostVideoFrameAllocatorTest, CreationChecksTheLineAlignment)
{
    // An alignment must be 0 or a positive power of two. INT_MIN has a single bit set, so a test
    // for one bit would let it pass; the sign has to be checked as well.
    for (int alignment : { 3, 6, -4, INT_MIN }) {
        // Any non-null address will do, since the pointer is compared and not followed.
        IVxVideoFrameAllocator* allocator = reinterpret_cast<IVxVideoFrameAllocator*>(&alignment);
        EXPECT_EQ(VxCreateHostVideoFrameAllocator(nullptr, alignment, &allocator), VxResultInvalidArgument)
            << alignment;
        EXPECT_EQ(allocator, nullptr);
    }
    EXPECT_EQ(VxCreateHostVideoFrameAllocator(nullptr, 0, nullptr), VxResultNullPointer);

    // 0 means 4; a large power of two is taken as it is.
    for (const auto& [alignment, lineSize] : { std::pair { 0, 8 }, std::pair { 1 << 12, 1 << 12 } }) {
        CVxComPtr<IVxVideoFrameAllocator> allocator = makeHostAllocator(alignment);
        // Five GRAY8 pixels make a line of 5 bytes: alignment 0 acts as 4 and pads it to 8, and
        // 4096 pads it to 4096.
        CVxComPtr<IVxVideoFrame> frame = allocateFrame(allocator.get(), VxPixelFormatGRAY8, 5, 1);
        SVxImagePlanes planes;
        frame->GetHostPlanes(&planes);
        EXPECT_EQ(planes.lineSize[0], lineSize) << alignment;
    }
}

TEST(CVxHostVideoFrameAllocatorTest, AnswersItsInterfaceAndHasNoPoolToControl)
{
    CVxComPtr<IVxVideoFrameAllocator> allocator = makeHostAllocator(0);
    IVxVideoFrameAllocator* same = nullptr;
    ASSERT_EQ(allocator->QueryInterface(IID_IVxVideoFrameAllocator, reinterpret_cast<void**>(&same)), VxResultSuccess);
    EXPECT_EQ(same, allocator.get());
    // The query added a reference, which has to be given back before the smart pointer drops its
    // own.
    same->Release();
    void* other = nullptr;
    EXPECT_EQ(allocator->QueryInterface(IID_IVxVideoFrame, &other), VxResultNoInterface);
    EXPECT_EQ(allocator->Cleanup(), VxResultSuccess);
    // Shutdown does not end the allocator's use: the allocation at the end of this test must still
    // succeed.
    EXPECT_EQ(allocator->Shutdown(), VxResultSuccess);
    allocator->PrintDebugInfo();
    EXPECT_TRUE(allocateFrame(allocator.get(), VxPixelFormatRGBA, 2, 2)) << "and allocates as before";
}

} // namespace
