// "blend with mask" on llvmpipe against the CPU mix: the mask's ends and its inverse, a solid
// background, inputs whose rows run either way, a mask of another size, and a pipeline that cannot
// be built.
#include "CVxBlendWithMaskDesc_p.h"
#include "CVxBlendWithMask_p.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxVideoEffectCreators.h"

#include <gtest/gtest.h>

namespace {

using CVxBlendWithMaskTest = GpuEffectTest;

constexpr int kBlendWidth = 8;
constexpr int kBlendHeight = 6;

SCpuImage BlendBackground()
{
    return SCpuImage::Generate(kBlendWidth, kBlendHeight, [](int x, int y) {
        return RgbaF { float(x * 30) / 255.0f, 0.2f, float(y * 40) / 255.0f, 1.0f };
    });
}

// Half transparent, premultiplied.
SCpuImage BlendForeground()
{
    return SCpuImage::Generate(kBlendWidth, kBlendHeight, [](int x, int y) {
        return RgbaF { 0.4f, float((x + y) * 15) / 255.0f, 0.0f, 0.4f + float(y) * 0.1f };
    });
}

SCpuImage MaskOf(int width, int height, const std::function<float(int, int)>& value)
{
    return SCpuImage::Generate(width, height, [&](int x, int y) {
        const float m = value(x, y);
        return RgbaF { m, m, m, m };
    });
}

SCpuImage Mixed(const SCpuImage& background, const SCpuImage& foreground, const std::function<float(int, int)>& mask)
{
    return SCpuImage::Generate(background.width, background.height, [&](int x, int y) {
        const float m = mask(x, y);
        RgbaF out {};
        for (std::size_t c = 0; c < 4; ++c)
            out[c] = background.at(x, y)[c] * (1 - m) + foreground.at(x, y)[c] * m;
        return out;
    });
}

float Ramp(int x, int)
{
    return float(x * 36) / 255.0f;
}

} // namespace

TEST_F(CVxBlendWithMaskTest, MixesByTheMaskWithRowsEitherWay)
{
    const CVxComPtr<IVxVideoEffect> blend = CreateEffect("blend with mask");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(blend.get());
    const SCpuImage background = BlendBackground();
    const SCpuImage foreground = BlendForeground();
    const std::function<float(int, int)> zero = [](int, int) { return 0.0f; };
    const std::function<float(int, int)> one = [](int, int) { return 1.0f; };
    const std::function<float(int, int)> ramp = Ramp;
    const std::function<float(int, int)> inverseRamp = [](int x, int y) { return 1.0f - Ramp(x, y); };
    const SCpuImage red(kBlendWidth, kBlendHeight, RgbaF { 1, 0, 0, 1 });
    const SCpuImage clear(kBlendWidth, kBlendHeight);
    struct SCase {
        const char* name;
        std::function<float(int, int)> mask;
        bool inverse;
        bool ignoreBackground;
        RgbaF color;
        const SCpuImage& expectedBackground;
        std::function<float(int, int)> expectedMask;
    };
    const SCase cases[] = {
        { "mask 0", zero, false, false, {}, background, zero },
        { "mask 1", one, false, false, {}, background, one },
        { "mask 0 inverted", zero, true, false, {}, background, one },
        { "ramp", ramp, false, false, {}, background, ramp },
        { "ramp inverted", ramp, true, false, {}, background, inverseRamp },
        { "transparent background", ramp, false, true, { 0, 0, 0, 0 }, clear, ramp },
        { "red background", ramp, false, true, { 1, 0, 0, 1 }, red, ramp },
    };
    const ETestRows orders[][3] = {
        { ETestRows::Uploaded, ETestRows::Uploaded, ETestRows::Uploaded },
        { ETestRows::Rendered, ETestRows::Rendered, ETestRows::Uploaded },
        { ETestRows::Uploaded, ETestRows::Rendered, ETestRows::Rendered },
    };
    for (const SCase& c : cases) {
        for (const auto& rows : orders) {
            SCOPED_TRACE(::testing::Message() << c.name << " rows " << int(rows[0]) << int(rows[1]) << int(rows[2]));
            settings->SetBooleanParam(100, c.ignoreBackground);
            settings->SetBooleanParam(200, c.inverse);
            settings->SetColorParam(300, c.color.data());
            const CVxComPtr<IVxVideoFrame> bg = FrameOf(background, rows[0]);
            const CVxComPtr<IVxVideoFrame> fg = FrameOf(foreground, rows[1]);
            const CVxComPtr<IVxVideoFrame> mask = FrameOf(MaskOf(kBlendWidth, kBlendHeight, c.mask), rows[2]);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output
                = RenderNew(blend.get(), { bg.get(), fg.get(), mask.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(
                ImagesNear(Read(output.get()), Mixed(c.expectedBackground, foreground, c.expectedMask), 2.5f / 255));
        }
    }
}

TEST_F(CVxBlendWithMaskTest, AMaskOfAnotherSizeIsStretchedSmoothly)
{
    const CVxComPtr<IVxVideoEffect> blend = CreateEffect("blend with mask");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(blend.get());
    const SCpuImage small = MaskOf(4, 3, [](int x, int y) { return float((x * 3 + y) * 20) / 255.0f; });
    const CVxComPtr<IVxVideoFrame> bg = FrameOf(BlendBackground());
    const CVxComPtr<IVxVideoFrame> fg = FrameOf(BlendForeground(), ETestRows::Rendered);
    const CVxComPtr<IVxVideoFrame> mask = FrameOf(small);
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output
        = RenderNew(blend.get(), { bg.get(), fg.get(), mask.get() }, settings.get(), &result);
    ASSERT_EQ(result, VxResultSuccess);
    const auto stretched = [&](int x, int y) {
        return small.Bilinear((float(x) + 0.5f) / kBlendWidth, (float(y) + 0.5f) / kBlendHeight)[0];
    };
    EXPECT_TRUE(ImagesNear(Read(output.get()), Mixed(BlendBackground(), BlendForeground(), stretched), 3.0f / 255));
}
