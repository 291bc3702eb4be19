/*
 * Tests how a conversion is carried out along its path. Most tests call VxcConvertAlongPath with
 * recordingStep in place of real kernels, so the planes, formats and settings handed to each step
 * can be compared afterwards. The fixture owns the context whose scratch slots hold the
 * intermediates, and convert() lays out fresh source and target images around it. The remaining
 * checks call VxcConvertImage for plain copies and VxcConvertImageDirect for pairs it must refuse.
 */
#include "VxcConvertImage_p.h"

#include "VxPixelFormat.h"
#include "VxcImagePlane.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What a step was asked to do, recorded by the step below.
struct SStep {
    const SVxImagePlanes* source; // the walk's own records are gone after it: compare, never read
    SVxImagePlanes sourcePlanes;
    int sourceFormat;
    SVxImagePlanes target;
    int targetFormat;
    int colorMatrix;
    int range;
};

// The step's signature has no room for caller data, so the records and the failure switch are
// globals. SetUp resets both, or one test would see the steps of another.
std::vector<SStep> g_steps;
bool g_failStep = false;

// Writes every row of its target, so that AddressSanitizer sees an intermediate laid out past its
// buffer.
bool recordingStep(const SVxImagePlanes* source, int sourceFormat, int width, int height, SVxImagePlanes* target,
    int targetFormat, int colorMatrix, int range)
{
    // Recorded before the failure check, so a failing step is counted too. The planes are copied
    // by value because the records they come from don't outlive the walk.
    g_steps.push_back({ source, *source, sourceFormat, *target, targetFormat, colorMatrix, range });
    if (g_failStep)
        return false;
    for (int p = 0; p < VxPlaneCountOfPixelFormat(targetFormat); ++p) {
        // An alignment of 1 gives the bytes that hold pixels, while the rows are spaced by the
        // target's own, possibly padded, lineSize.
        int rowBytes = 0;
        VxcGetLineInfoForImagePlane(targetFormat, width, p, &rowBytes, nullptr, 1);
        for (int r = 0; r < VxPlaneHeightOfPixelFormat(targetFormat, height, p); ++r)
            std::memset(target->data[p] + std::ptrdiff_t(r) * target->lineSize[p], 0, std::size_t(rowBytes));
    }
    return true;
}

class VxcConvertImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_steps.clear();
        g_failStep = false;
    }
    // Also runs for tests that never filled the scratch slots, so releasing an empty context has
    // to work.
    void TearDown() override { VxcReleaseConvertContext(&m_context); }

    // Lays both images out without line padding and zeroes them, so a target that is still all
    // zero was not written. The buffers are replaced on each call; only m_context carries over,
    // which is what the scratch tests rely on. The 2 and 1 passed on are the colour matrix and
    // range that the first test looks for in the steps.
    bool convert(int sourceFormat, int targetFormat, int width, int height)
    {
        m_source.assign(VxImageBufferSize(sourceFormat, width, height, 1), 0);
        m_target.assign(VxImageBufferSize(targetFormat, width, height, 1), 0);
        VxFillImagePlanes(&m_sourcePlanes, m_source.data(), sourceFormat, width, height, 1);
        VxFillImagePlanes(&m_targetPlanes, m_target.data(), targetFormat, width, height, 1);
        return VxcConvertAlongPath(&m_context, &m_sourcePlanes, sourceFormat, width, height, &m_targetPlanes,
            targetFormat, 2, 1, recordingStep);
    }

    VxcConvertContext m_context;
    std::vector<std::uint8_t> m_source;
    std::vector<std::uint8_t> m_target;
    SVxImagePlanes m_sourcePlanes;
    SVxImagePlanes m_targetPlanes;
};

TEST_F(VxcConvertImageTest, PathWithTwoIntermediatesUsesBothSlots)
{
    // Odd sides that are no multiple of 64 make the padding visible: a 33-byte luma line becomes
    // 64 bytes, and a 33 x 4 = 132-byte RGBA line becomes 192.
    ASSERT_TRUE(convert(VxPixelFormatYUYV422, VxPixelFormatARGB, 33, 17));
    ASSERT_EQ(g_steps.size(), 3u);
    const std::uint8_t* slot0 = m_context.scratch[0].data();
    const std::uint8_t* slot1 = m_context.scratch[1].data();

    // The first step gets the caller's own record, not a copy of it.
    EXPECT_EQ(g_steps[0].source, &m_sourcePlanes);
    EXPECT_EQ(g_steps[0].sourceFormat, VxPixelFormatYUYV422);
    EXPECT_EQ(g_steps[0].targetFormat, VxPixelFormatYUV420P);
    EXPECT_EQ(g_steps[0].target.data[0], slot0);
    EXPECT_EQ(g_steps[0].target.lineSize[0], 64) << "intermediate lines are padded to 64 bytes";
    // The second plane follows all 17 padded luma rows, so it starts at byte 1088 of the slot.
    EXPECT_EQ(g_steps[0].target.data[1], slot0 + 64 * 17);

    EXPECT_EQ(g_steps[1].sourceFormat, VxPixelFormatYUV420P);
    EXPECT_EQ(g_steps[1].sourcePlanes.data[0], slot0) << "each step reads what the one before wrote";
    EXPECT_EQ(g_steps[1].targetFormat, VxPixelFormatRGBA);
    EXPECT_EQ(g_steps[1].target.data[0], slot1);
    EXPECT_EQ(g_steps[1].target.lineSize[0], 192);

    // The last step reads slot 1 and writes straight into the caller's image, so no extra copy is
    // needed at the end.
    EXPECT_EQ(g_steps[2].sourcePlanes.data[0], slot1);
    EXPECT_EQ(g_steps[2].targetFormat, VxPixelFormatARGB);
    EXPECT_EQ(g_steps[2].target.data[0], m_targetPlanes.data[0]);
    for (const SStep& step : g_steps) {
        EXPECT_EQ(step.colorMatrix, 2) << "every step gets the matrix";
        EXPECT_EQ(step.range, 1) << "and the range";
    }
    // The images here are far smaller than one step: slot 1 needs 192 x 17 = 3264 bytes but holds
    // at least 32768.
    for (const CVxAlignedBuffer& slot : m_context.scratch)
        EXPECT_EQ(slot.capacity() % 32768, 0u) << "scratch grows in 32 KiB steps";
}

TEST_F(VxcConvertImageTest, ScratchIsKeptAndGrowsOnlyWhereNeeded)
{
    ASSERT_TRUE(convert(VxPixelFormatYUYV422, VxPixelFormatARGB, 64, 32));
    // The addresses are kept to detect reallocation: an unchanged pointer means the slot's buffer
    // was reused.
    const std::uint8_t* slot0 = m_context.scratch[0].data();
    const std::uint8_t* slot1 = m_context.scratch[1].data();
    const std::size_t capacity0 = m_context.scratch[0].capacity();

    ASSERT_TRUE(convert(VxPixelFormatYUYV422, VxPixelFormatARGB, 64, 32));
    EXPECT_EQ(m_context.scratch[0].data(), slot0) << "the same size allocates nothing";
    EXPECT_EQ(m_context.scratch[1].data(), slot1);

    // A larger frame through one intermediate: only slot 0 is replaced.
    ASSERT_TRUE(convert(VxPixelFormatYUV422P, VxPixelFormatNV12, 640, 480));
    EXPECT_GT(m_context.scratch[0].capacity(), capacity0);
    // A 640 x 480 YUV420P image takes 460800 bytes, as its lines of 640 and 320 are already
    // multiples of 64. That is just over 14 steps of 32 KiB, so the slot needs at least 15.
    EXPECT_GE(m_context.scratch[0].capacity(), VxImageBufferSize(VxPixelFormatYUV420P, 640, 480, 64));
    EXPECT_EQ(m_context.scratch[1].data(), slot1);

    VxcReleaseConvertContext(&m_context);
    for (const CVxAlignedBuffer& slot : m_context.scratch) {
        EXPECT_EQ(slot.data(), nullptr);
        EXPECT_EQ(slot.capacity(), 0u);
    }
    // A second release and a null context must both be harmless.
    VxcReleaseConvertContext(&m_context);
    VxcReleaseConvertContext(nullptr);
    ASSERT_TRUE(convert(VxPixelFormatYUYV422, VxPixelFormatARGB, 8, 8)) << "a released context serves again";
}

TEST_F(VxcConvertImageTest, DirectPairsAndCopiesNeedNoScratch)
{
    // One hop runs from the caller's source to the caller's target, so the slots are never
    // allocated.
    ASSERT_TRUE(convert(VxPixelFormatRGBA, VxPixelFormatNV12, 5, 5));
    ASSERT_EQ(g_steps.size(), 1u);
    EXPECT_EQ(g_steps[0].source, &m_sourcePlanes);
    EXPECT_EQ(g_steps[0].target.data[0], m_targetPlanes.data[0]);
    EXPECT_EQ(m_context.scratch[0].data(), nullptr);

    // The same format is copied, whether the table lists it or not.
    for (int format : { VxPixelFormatYUVA420P, VxPixelFormatP010LE }) {
        // Drops the step recorded by the RGBA conversion above, which would otherwise fail the
        // check for no steps.
        g_steps.clear();
        // The source is filled with a value the target doesn't hold, so equal buffers prove that
        // each byte was copied. Lines without padding leave no bytes that a copy may skip.
        m_source.assign(VxImageBufferSize(format, 3, 3, 1), 0x5A);
        std::vector<std::uint8_t> target(m_source.size(), 0);
        SVxImagePlanes sourcePlanes;
        SVxImagePlanes targetPlanes;
        VxFillImagePlanes(&sourcePlanes, m_source.data(), format, 3, 3, 1);
        VxFillImagePlanes(&targetPlanes, target.data(), format, 3, 3, 1);
        // A copy has no intermediates, so it has to work without a context.
        EXPECT_TRUE(VxcConvertImage(nullptr, &sourcePlanes, format, 3, 3, &targetPlanes, format, 0, 0));
        EXPECT_EQ(target, m_source) << "all planes copied, format " << format;
        EXPECT_TRUE(g_steps.empty());
    }
}

TEST_F(VxcConvertImageTest, PairsWithoutAPathAreReportedAndLeaveTheTarget)
{
    // The table is followed as listed and no route is searched for. YUVA420P converts to RGBA, and
    // RGBA to YUV420P, yet YUVA420P to YUV420P has no path because the pair itself isn't listed.
    struct SCase {
        int source, target;
    } cases[] = {
        { VxPixelFormatRGB24, VxPixelFormatYUV420P },
        { VxPixelFormatRGBA, VxPixelFormatYUV422P },
        { VxPixelFormatYUVA420P, VxPixelFormatYUV420P },
        { VxPixelFormatYUV420P10LE, VxPixelFormatYUV420P },
        { VxPixelFormatTextureRGBA8, VxPixelFormatRGBA },
    };
    for (const SCase& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(convert(c.source, c.target, 4, 4));
        // The whole message is compared, including the numeric format values and the line break.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Pixel format conversion from " + std::to_string(c.source) + " to " + std::to_string(c.target)
                + " is not supported!\n");
        EXPECT_TRUE(g_steps.empty());
        EXPECT_EQ(m_target, std::vector<std::uint8_t>(m_target.size(), 0));
    }
}

TEST_F(VxcConvertImageTest, FailuresStopTheWalk)
{
    g_failStep = true;
    EXPECT_FALSE(convert(VxPixelFormatYUYV422, VxPixelFormatARGB, 8, 8));
    // The path has three hops; the failed first one is recorded and the other two must not run.
    EXPECT_EQ(g_steps.size(), 1u) << "no step after a failed one";

    g_failStep = false;
    g_steps.clear();
    // Reuses the plane records laid out by the convert() call above, so that call has to come
    // first.
    EXPECT_FALSE(VxcConvertAlongPath(
        nullptr, &m_sourcePlanes, VxPixelFormatYUYV422, 8, 8, &m_targetPlanes, VxPixelFormatARGB, 0, 0, recordingStep))
        << "intermediates need a context";
    EXPECT_FALSE(convert(VxPixelFormatYUYV422, VxPixelFormatARGB, 0, 8)) << "no pixels to lay out";
    // The luma plane of the first intermediate alone would take 70000 x 70000 = 4900000000 bytes,
    // more than 32 bits can count.
    EXPECT_FALSE(convert(VxPixelFormatYUYV422, VxPixelFormatARGB, 70000, 70000)) << "too large to lay out";
    // Nothing was recorded since the clear above, so all three refusals came before the first step
    // and not halfway along the path.
    EXPECT_TRUE(g_steps.empty());
}

TEST(VxcConvertImageDirectTest, RefusesEveryPairThatIsNotDirect)
{
    // The 2 x 2 images take 8 and 16 bytes, and the target starts at byte 32, so they don't
    // overlap.
    std::uint8_t pixels[64] = {};
    SVxImagePlanes source;
    SVxImagePlanes target;
    VxFillImagePlanes(&source, pixels, VxPixelFormatYUYV422, 2, 2, 1);
    VxFillImagePlanes(&target, pixels + 32, VxPixelFormatARGB, 2, 2, 1);
    // One pair for each way of not being direct: a path with intermediates, no path at all, and
    // the same format on both sides.
    for (const auto& [from, to] :
        { std::pair { VxPixelFormatYUYV422, VxPixelFormatARGB }, std::pair { VxPixelFormatRGB24, VxPixelFormatRGBA },
            std::pair { VxPixelFormatRGBA, VxPixelFormatRGBA } }) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(VxcConvertImageDirect(&source, from, 2, 2, &target, to, 0, 0));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Direct pixel format conversion from " + std::to_string(from) + " to " + std::to_string(to)
                + " is not supported!\n");
    }
}

} // namespace
