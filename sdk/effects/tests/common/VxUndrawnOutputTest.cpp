// The blur and detail effects on a resource manager without a frame allocator: they cannot make
// their intermediate frames, fail, and leave their input in the output rather than whatever the
// output held before.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinEffects.h"

#include <gtest/gtest.h>

namespace {

// Each instance runs one effect, named by its parameter, against a resource manager built in the
// test body.
class VxUndrawnOutputTest : public GpuEffectTest, public ::testing::WithParamInterface<const char*> {
};

// Red follows x and green follows y, so a flipped or transposed copy differs. Channels are whole
// 8-bit steps, at most 7 * 30 = 210, which lets the comparison below use a tolerance of 0.
SCpuImage Picture()
{
    return SCpuImage::Generate(8, 8, [](int x, int y) {
        return RgbaF { float(x * 30) / 255.0f, float(y * 30) / 255.0f, 100.0f / 255.0f, 1.0f };
    });
}

} // namespace

TEST_P(VxUndrawnOutputTest, WithoutAFrameAllocatorTheInputShowsAndTheRenderFails)
{
    IVxVideoEffectResourceManager* made = nullptr;
    ASSERT_EQ(CreateVideoEffectResourceManager(nullptr, nullptr, nullptr, true, &made), VxResultSuccess);
    const CVxComPtr<IVxVideoEffectResourceManager> bare(made);
    IVxVideoEffect* madeEffect = nullptr;
    ASSERT_EQ(CreateBuiltinVideoEffect(GetParam(), bare.get(), 1, &madeEffect), VxResultSuccess);
    const CVxComPtr<IVxVideoEffect> effect(madeEffect);
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    settings->SetForceIdenticalPosition(true);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Picture());
    // Starts opaque blue: its blue of 1 differs from the picture's 100/255 at every pixel, so
    // leftover content cannot pass for the input.
    const CVxComPtr<IVxVideoFrame> output = FrameOf(SCpuImage(8, 8, { 0, 0, 1, 1 }));
    IVxVideoFrame* inputs[] = { input.get() };
    // Calls the effect directly, so no framework helper fills the output; any negative result
    // counts as failure.
    EXPECT_LT(effect->Render(inputs, 1, output.get(), settings.get(), nullptr, 0), 0);
    EXPECT_TRUE(ImagesNear(Read(output.get()), Picture(), 0));
    bare->Cleanup();
}

INSTANTIATE_TEST_SUITE_P(BlurAndDetail, VxUndrawnOutputTest,
    ::testing::Values("fast blur", "gaussian blur", "box blur", "bilateral filter", "denoise", "surface blur", "sharpen"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        std::string name;
        // Test names take only letters, digits and underscores: "fast blur" becomes "fast_blur".
        // The cast keeps a negative char out of isalnum.
        for (const char* c = info.param; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });
