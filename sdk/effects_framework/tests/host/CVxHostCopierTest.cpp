// The host copier through the built-in registry: slice by slice it gives what one whole-image
// conversion gives, in the colour space the frames call for.
#include "CTestResourceManager.h"
#include "CTestVideoFrame.h"
#include "IVxVideoEffect.h"
#include "LoggerTest.h"
#include "SVxEffectInfo.h"
#include "VxBuiltinEffects.h"
#include "VxEffectProcessorCount_p.h"
#include "VxFrameColorProperties.h"
#include "VxPixelFormat.h"
#include "VxTestHostFrame.h"
#include "VxcConversionPathTable.h"
#include "VxcConvertImage.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a new copier made by name, with the processor count held at four so that the
// slicing does not depend on the machine.
class CVxHostCopierTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetEffectProcessorCount(4);
        IVxVideoEffect* made = nullptr;
        ASSERT_EQ(CreateBuiltinVideoEffect("host_copier", manager.get(), 0, &made), VxResultSuccess);
        copier.reset(made);
    }
    void TearDown() override
    {
        // The copier goes before the base fixture is torn down, and the processor count is put
        // back because it outlives the test.
        copier.reset();
        VxSetEffectProcessorCount(savedProcessorCount);
        LoggerTest::TearDown();
    }
    // Renders one input without settings and with no flags, so the result depends on the two
    // frames alone.
    VxResult Copy(IVxVideoFrame* input, IVxVideoFrame* output)
    {
        IVxVideoFrame* inputs[1] = { input };
        return copier->Render(inputs, 1, output, nullptr, nullptr, 0);
    }

    // This initialiser runs while the fixture is constructed, before SetUp sets the count to four,
    // so it holds the value that TearDown must restore.
    int savedProcessorCount = VxEffectProcessorCount();
    CVxComPtr<CTestResourceManager> manager { new CTestResourceManager(4) };
    CVxComPtr<IVxVideoEffect> copier;
};

// A matrix of -1 marks a frame that gets no colour space at all.
struct SColorSpace {
    int matrix;
    int fullRange;
};

} // namespace

TEST_F(CVxHostCopierTest, SlicedCopiesEqualOneWholeConversionInTheFramesColorSpace)
{
    const SColorSpace bt601Full { VxYuvMatrixBt601, 1 };
    const SColorSpace bt2020 { VxYuvMatrixBt2020, 0 };
    const SColorSpace none { -1, -1 };
    const struct {
        // When both frames are YUV the input's space wins: NV12 in BT.2020 into a BT.601 output is
        // expected to use BT.2020. The output's space counts when the input is RGB. Odd sizes such
        // as 33 x 17 make the halved chroma planes round, and a height of 1 leaves fewer rows than
        // the four processors.
        const char* name;
        int from;
        int to;
        int width;
        int height;
        SColorSpace input;
        SColorSpace output;
        // The colour space the conversion must use.
        SColorSpace used;
    } cases[] = {
        { "same format is a copy", VxPixelFormatYUV420P, VxPixelFormatYUV420P, 33, 17, bt601Full, bt601Full,
            bt601Full },
        { "RGBA to YUV in the output's space", VxPixelFormatRGBA, VxPixelFormatYUV420P, 30, 21, none, bt601Full,
            bt601Full },
        { "YUV to RGB in the input's space", VxPixelFormatYUV420P, VxPixelFormatRGBA, 18, 9, bt2020, none, bt2020 },
        { "NV12 to BGRA through RGBA", VxPixelFormatNV12, VxPixelFormatBGRA, 20, 14, bt601Full, none, bt601Full },
        { "YUV to YUV keeps the input's space", VxPixelFormatNV12, VxPixelFormatYUV420P, 16, 10, bt2020, bt601Full,
            bt2020 },
        { "one row over four slices", VxPixelFormatBGRA, VxPixelFormatRGBA, 7, 1, none, none, { 0, 0 } },
        { "10-bit copy", VxPixelFormatYUV420P10LE, VxPixelFormatYUV420P10LE, 9, 5, bt2020, bt2020, bt2020 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto input = VxMakeTestHostFrame(c.from, c.width, c.height);
        auto output = VxMakeTestHostFrame(c.to, c.width, c.height);
        auto expected = VxMakeTestHostFrame(c.to, c.width, c.height);
        VxFillTestFrameRandomly(input.get(), 5);
        // Frames marked -1 are left untouched here, so the copier has to find the space on the
        // other frame.
        if (c.input.matrix >= 0)
            VxSetYuvColorSpace(input.get(), c.input.matrix, c.input.fullRange);
        if (c.output.matrix >= 0)
            VxSetYuvColorSpace(output.get(), c.output.matrix, c.output.fullRange);
        ASSERT_EQ(Copy(input.get(), output.get()), VxResultSuccess);

        // The reference converts the whole image in one call and is told the colour space
        // outright, so it does not depend on how the copier chooses one.
        VxcConvertContext whole;
        SVxImagePlanes source = VxTestFramePlanes(input.get());
        SVxImagePlanes target = VxTestFramePlanes(expected.get());
        ASSERT_TRUE(VxcConvertImage(
            &whole, &source, c.from, c.width, c.height, &target, c.to, c.used.matrix, c.used.fullRange));
        EXPECT_EQ(VxTestFrameDifference(output.get(), expected.get()), "");
    }
}

TEST_F(CVxHostCopierTest, DifferentYuvColorSpacesAreOnlyWarnedAbout)
{
    auto input = VxMakeTestHostFrame(VxPixelFormatYUV420P, 8, 8);
    auto output = VxMakeTestHostFrame(VxPixelFormatYUV420P, 8, 8);
    VxFillTestFrameRandomly(input.get(), 2);
    VxSetYuvColorSpace(input.get(), VxYuvMatrixBt601, 0);
    VxSetYuvColorSpace(output.get(), VxYuvMatrixBt709, 0);
    // Starting from failure means that success can only come from the call.
    VxResult result = VxResultFailure;
    const std::string log = debugOutputOf([&] { result = Copy(input.get(), output.get()); });
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_NE(log.find("Copy between two YUV video frame with different colorspace!"), std::string::npos);
    // The samples arrive unchanged although the matrices differ: the copier warns but does not
    // convert between the two spaces.
    EXPECT_EQ(VxTestFrameDifference(output.get(), input.get()), "");

    // RGB on one side has no colour space to differ from.
    auto rgba = VxMakeTestHostFrame(VxPixelFormatRGBA, 8, 8);
    const std::string quiet = debugOutputOf([&] { result = Copy(input.get(), rgba.get()); });
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_EQ(quiet.find("different colorspace"), std::string::npos);
}

TEST_F(CVxHostCopierTest, PairsWithoutAConversionAndGpuInputsAreRefused)
{
    auto tenBit = VxMakeTestHostFrame(VxPixelFormatYUV420P10LE, 8, 4);
    auto eightBit = VxMakeTestHostFrame(VxPixelFormatYUV420P, 8, 4);
    VxFillTestFrameRandomly(tenBit.get(), 3);
    // The refusal is checked only while the path table has no such conversion. If one is added,
    // this part is skipped and does not fail.
    if (!VxcHasConversionPath(VxPixelFormatYUV420P10LE, VxPixelFormatYUV420P)) {
        VxResult result = VxResultSuccess;
        debugOutputOf([&] { result = Copy(tenBit.get(), eightBit.get()); });
        EXPECT_EQ(result, VxResultFailure);
    }

    // The texture frame has the same 8 x 4 size as the output, so size is no reason for the
    // refusal.
    STestFrameShape gpu;
    gpu.imagePosition = { 8, 4, 0, 0 };
    auto texture = CTestVideoFrame::create(gpu);
    VxResult result = VxResultSuccess;
    debugOutputOf([&] { result = Copy(texture.get(), eightBit.get()); });
    // The exact code is left open: a negative result is enough.
    EXPECT_LT(result, 0);
}

TEST_F(CVxHostCopierTest, TheDescriptorAsksForOneMatchingInputAndAManager)
{
    SVxEffectInfo info;
    ASSERT_EQ(copier->GetEffectInfo(&info), VxResultSuccess);
    // The flags are compared as a whole, 0x20, 0x40 and 0x80 together, so an additional bit fails
    // as well as a missing one.
    EXPECT_EQ(info.flags, 0xE0u);
    EXPECT_EQ(info.minInputCount, 1);
    EXPECT_EQ(info.maxInputCount, 1);
    std::vector<std::int32_t> formats;
    copier->GetSupportedInputPixelFormats(0, &formats);
    // The order counts too: 6 must come last, and 13 and 14 must be absent.
    EXPECT_EQ(formats, (std::vector<std::int32_t> { 0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 15, 16, 17, 6 }));

    IVxVideoEffect* orphan = nullptr;
    EXPECT_EQ(CreateBuiltinVideoEffect("host_copier", nullptr, 0, &orphan), VxResultNullPointer);
    // A refused creation must leave the caller's pointer null.
    EXPECT_EQ(orphan, nullptr);
}
