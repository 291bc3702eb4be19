#include "CVxBaseGPUVideoEffect.h"
#include "CRecordingQelContext.h"
#include "CTestEffectDescriptor.h"
#include "CTestVideoFrame.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

namespace {

class CGpuEffect : public CVxBaseGPUVideoEffect {
protected:
    VxResult RenderEffect(IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame*, IVxEffectSettings*, IVxEffectContext*,
        std::int32_t) override
    {
        return VxResultSuccess;
    }
};

class CVxBaseGPUVideoEffectTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        STestEffectShape shape;
        shape.flags = VxVideoEffectGpu;
        shape.minInputCount = 0;
        shape.maxInputCount = 2;
        auto descriptor = CTestEffectDescriptor::create("gpu test", shape);
        effect.reset(new CGpuEffect);
        effect->InitEffect(descriptor.get(), nullptr, 0);
    }

    CVxComPtr<CGpuEffect> effect;
};

TEST_F(CVxBaseGPUVideoEffectTest, TakesBothTextureFormatsAndAnswersHalfFloatWhenAnyInputIs)
{
    std::vector<std::int32_t> formats;
    effect->videoEffect()->GetSupportedInputPixelFormats(1, &formats);
    EXPECT_EQ(formats, (std::vector<std::int32_t> { VxPixelFormatTextureRGBA8, VxPixelFormatTextureRGBA16F }));

    STestFrameShape half;
    half.pixelFormat = VxPixelFormatTextureRGBA16F;
    auto rgba8 = CTestVideoFrame::create();
    auto rgba16f = CTestVideoFrame::create(half);
    IVxVideoFrame* mixed[2] = { rgba8.get(), rgba16f.get() };
    IVxVideoFrame* plain[2] = { rgba8.get(), rgba8.get() };
    EXPECT_EQ(effect->videoEffect()->GetOutputPixelFormat(mixed, 2, nullptr, 0), VxPixelFormatTextureRGBA16F);
    EXPECT_EQ(effect->videoEffect()->GetOutputPixelFormat(plain, 2, nullptr, 0), VxPixelFormatTextureRGBA8);
    EXPECT_EQ(effect->videoEffect()->GetOutputPixelFormat(nullptr, 0, nullptr, 0), VxPixelFormatTextureRGBA8);
}

TEST_F(CVxBaseGPUVideoEffectTest, TheRendererNeedsACurrentContext)
{
    auto output = CTestVideoFrame::create();
    VxResult result = 0;
    const std::string log
        = debugOutputOf([&] { result = effect->videoEffect()->Render(nullptr, 0, output.get(), nullptr, nullptr, 0); });
    EXPECT_EQ(result, VxResultNoGpuContext);
    EXPECT_NE(log.find("QELA context is not available! video effect=gpu test"), std::string::npos);

    CRecordingQelContext context;
    ASSERT_TRUE(context.MakeCurrent());
    EXPECT_EQ(effect->videoEffect()->Render(nullptr, 0, output.get(), nullptr, nullptr, 0), VxResultSuccess);
    context.DoneCurrent();
}

} // namespace
