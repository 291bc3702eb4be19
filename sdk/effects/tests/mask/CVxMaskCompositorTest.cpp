// "mask compositor" on llvmpipe: inputs combined by modes and opacities, inputs left out, a first
// input that subtracts held at 0 on half-float outputs (alone and read through the next blend), a
// mode without a program, no settings, no input taking part, inputs stored either way up, and more
// inputs than one pass reads; the descriptor's empty opacity array.
#include "CVxFloatArray.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using CVxMaskCompositorTest = GpuEffectTest;

// Grey ramp of 8 x 6 pixels with the same value in all four channels, so colour and alpha can be
// checked alike. The steps are whole 8-bit values: across it runs from 0 to 210/255 (x = 7), down
// it from 0 to 200/255 (y = 5). An 8-bit frame therefore stores the picture without rounding.
SCpuImage Ramp(bool vertical)
{
    return SCpuImage::Generate(8, 6, [=](int x, int y) {
        const float v = vertical ? float(y * 40) / 255.0f : float(x * 30) / 255.0f;
        return RgbaF { v, v, v, v };
    });
}

// Builds an expected picture by applying f to the first channel of both pictures, pixel by pixel.
// The size comes from a, so b must be at least as large. The first argument of f is the value from
// a; the lambdas in the table name it a1 when it is the result so far and a0 when it is the input
// being added.
SCpuImage Combined(const SCpuImage& a, const SCpuImage& b, const std::function<float(float, float)>& f)
{
    return SCpuImage::Generate(a.width, a.height, [&](int x, int y) {
        const float v = f(a.at(x, y)[0], b.at(x, y)[0]);
        return RgbaF { v, v, v, v };
    });
}

} // namespace

TEST_F(CVxMaskCompositorTest, CombinesInputsByModeAndOpacity)
{
    const CVxComPtr<IVxVideoEffect> compositor = CreateEffect("mask compositor");
    const SCpuImage across = Ramp(false);
    const SCpuImage down = Ramp(true);
    struct SCase {
        const char* name;
        bool withSettings;
        // The modes are unsigned because SetIntArrayParam is handed unsigned data, so the value -1
        // that leaves an input out has to be written as a cast.
        std::vector<std::uint32_t> modes;
        std::vector<float> opacities;
        SCpuImage expected;
    };
    // The ramps reach 210/255, about 0.824, so "first subtracts" gives 0.8 - 0.824 = -0.024 in the
    // last column, and only the hold at 0 makes that 0. The case with an intersection after it
    // checks that the hold comes before the next blend. In "mode without a program" the second
    // input changes nothing, so 0.6 times the first stays. With all inputs left out the expected
    // picture is 1 in every channel, not transparent.
    const SCase cases[] = {
        { "no settings: union", false, {}, {},
            Combined(across, down, [](float a1, float a0) { return a0 + a1 * (1 - a0); }) },
        { "first subtracts", true, { 1, std::uint32_t(-1) }, { 0.8f },
            Combined(across, down, [](float a, float) { return std::max(0.8f - a, 0.0f); }) },
        { "first left out, intersection", true, { std::uint32_t(-1), 0, 2 }, {},
            Combined(down, across, [](float a1, float a0) { return a0 * a1; }) },
        { "all left out", true, { std::uint32_t(-1), std::uint32_t(-1) }, {}, SCpuImage(8, 6, { 1, 1, 1, 1 }) },
        { "first subtracts, then intersection", true, { 1, 2 }, { 0.8f },
            Combined(across, down, [](float a, float b) { return std::max(0.8f - a, 0.0f) * b; }) },
        { "mode without a program", true, { 0, 9 }, { 0.6f }, Combined(across, down, [](float a, float) { return 0.6f * a; }) },
        { "darken at half", true, { 0, 4 }, { 1.0f, 0.5f },
            Combined(across, down, [](float a1, float a0) { return std::min(a0 * 0.5f, a1); }) },
    };
    for (const SCase& c : cases) {
        // Half-float frames can keep a value below 0, while 8-bit ones clip it on storing. Without
        // the half-float run, a subtraction that is not held at 0 would go unnoticed.
        for (const bool halfFloat : { false, true }) {
            SCOPED_TRACE(::testing::Message() << c.name << " half " << halfFloat);
            const CVxComPtr<IVxEffectSettings> settings = CreateSettings(compositor.get());
            // The settings are filled for every case, but the case without settings hands a null
            // pointer to the render further down, so its empty arrays are not what is tested.
            settings->SetIntArrayParam(-100, c.modes.data(), std::uint32_t(c.modes.size()));
            CVxRefPtr<CVxFloatArray> opacities(new CVxFloatArray(c.opacities));
            settings->SetObjectParam(100, opacities.get());
            // The two inputs are stored with opposite row orders, so a pass that applied one
            // orientation to both would turn one ramp upside down. That shows on the ramp that
            // runs down.
            const CVxComPtr<IVxVideoFrame> first = FrameOf(across, ETestRows::Uploaded, halfFloat);
            const CVxComPtr<IVxVideoFrame> second = FrameOf(down, ETestRows::Rendered, halfFloat);
            std::vector<IVxVideoFrame*> inputs { first.get(), second.get() };
            // Three modes need three inputs. The down ramp goes in front, giving down, across,
            // down for the modes -1, 0, 2: the first drops out, across starts the result and down
            // intersects with it. Were the first not dropped, the result would not be the plain
            // product of the two ramps.
            if (c.modes.size() == 3)
                inputs.insert(inputs.begin(), second.get());
            // Starts as a failure, so a render that leaves the result unwritten cannot pass the
            // assertion below.
            VxResult result = VxResultFailure;
            const SCpuImage out
                = Read(RenderNew(compositor.get(), inputs, c.withSettings ? settings.get() : nullptr, &result).get());
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(out, c.expected, 1.5f / 255));
        }
    }
}

// Parameter 100 has a default object and parameter -100 has none. The default object itself is
// handed back as a setting, so the test covers the value a host gets from the descriptor and not a
// look-alike.
TEST_F(CVxMaskCompositorTest, TheDescriptorsEmptyOpacityArrayLeavesEveryInputOpaque)
{
    const CVxComPtr<IVxVideoEffect> compositor = CreateEffect("mask compositor");
    EXPECT_FALSE(CreateParamObject(compositor.get(), -100));
    const CVxRefPtr<CVxRefCountedObjBase> value = CreateParamObject(compositor.get(), 100);
    // The object arrives as its base type. The cast yields null for another type, and the
    // assertion after it ends the test before the pointer is used.
    const auto* opacities = dynamic_cast<CVxFloatArray*>(value.get());
    ASSERT_NE(opacities, nullptr);
    EXPECT_TRUE(opacities->values().empty());

    // Lighten at full opacity shows whether the missing opacities default to 1.
    const std::uint32_t modes[] = { 0, 3 };
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(compositor.get());
    settings->SetIntArrayParam(-100, modes, 2);
    settings->SetObjectParam(100, value.get());
    const SCpuImage across = Ramp(false);
    const SCpuImage down = Ramp(true);
    const CVxComPtr<IVxVideoFrame> first = FrameOf(across);
    const CVxComPtr<IVxVideoFrame> second = FrameOf(down);
    VxResult result = VxResultFailure;
    const SCpuImage out
        = Read(RenderNew(compositor.get(), { first.get(), second.get() }, settings.get(), &result).get());
    ASSERT_EQ(result, VxResultSuccess);
    // With opacities of 0 in place of 1 the picture would be empty. At x = 7, y = 0 the expected
    // value is max(210/255, 0) = 210/255.
    EXPECT_TRUE(
        ImagesNear(out, Combined(across, down, [](float a0, float a1) { return std::max(a0, a1); }), 1.5f / 255));
}

TEST_F(CVxMaskCompositorTest, ManyInputsCombineInOrderAcrossSeveralPasses)
{
    const CVxComPtr<IVxVideoEffect> compositor = CreateEffect("mask compositor");
    const SCpuImage across = Ramp(false);
    const SCpuImage down = Ramp(true);
    // More inputs than one pass reads, with one left out on the way.
    const std::uint32_t modes[] = { 1, 0, 2, std::uint32_t(-1), 5, 3, 4, 0, 2 };
    // One opacity per input, counted by position: the left-out input at index 3 still takes up its
    // own entry, so index 4 keeps 0.8.
    const std::vector<float> opacities { 0.9f, 0.6f, 1.0f, 1.0f, 0.8f, 0.3f, 1.0f, 0.5f, 0.9f };
    const std::size_t count = std::size(modes);
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(compositor.get());
    settings->SetIntArrayParam(-100, modes, std::uint32_t(count));
    CVxRefPtr<CVxFloatArray> opacityArray(new CVxFloatArray(opacities));
    settings->SetObjectParam(100, opacityArray.get());
    const CVxComPtr<IVxVideoFrame> first = FrameOf(across, ETestRows::Uploaded);
    const CVxComPtr<IVxVideoFrame> second = FrameOf(down, ETestRows::Rendered);
    // These are plain pointers to the same two frames, repeated in turn. The frames stay owned by
    // first and second, which must live until the render is done.
    std::vector<IVxVideoFrame*> inputs;
    for (std::size_t i = 0; i < count; ++i)
        inputs.push_back(i % 2 == 0 ? first.get() : second.get());

    // Works out the same fold on the CPU. At x = 7, y = 0 (across 0.824, down 0) it starts at 0.9
    // - 0.824 = 0.076. The intersection at index 2 gives 0.063, the difference at index 4 |0.659 -
    // 0.063| = 0.596, and the last intersection 0.741 * 0.596 = 0.442. Another order of the inputs
    // would give another number.
    const SCpuImage expected = SCpuImage::Generate(across.width, across.height, [&](int x, int y) {
        const auto maskAt = [&](std::size_t i) { return (i % 2 == 0 ? across : down).at(x, y)[0]; };
        float a = std::max(opacities[0] - maskAt(0), 0.0f);
        // Mode 1 has no branch because it occurs only at index 0, handled above. The value -1
        // matches no branch either, so a left-out input leaves a as it was.
        for (std::size_t i = 1; i < count; ++i) {
            const float a0 = maskAt(i) * opacities[i];
            const std::int32_t mode = std::int32_t(modes[i]);
            if (mode == 0)
                a = a0 + a * (1 - a0);
            else if (mode == 2)
                a = a0 * a;
            else if (mode == 3)
                a = std::max(a0, a);
            else if (mode == 4)
                a = std::min(a0, a);
            else if (mode == 5)
                a = std::abs(a0 - a);
        }
        return RgbaF { a, a, a, a };
    });
    VxResult result = VxResultFailure;
    const SCpuImage out = Read(RenderNew(compositor.get(), inputs, settings.get(), &result).get());
    ASSERT_EQ(result, VxResultSuccess);
    // The tolerance is wider than in the two-input test, since rounding of stored results can add
    // up over several passes.
    EXPECT_TRUE(ImagesNear(out, expected, 2.0f / 255));
}
