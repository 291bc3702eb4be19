// Layers at their own places, aspect ratios and proxy scales, batches of fixed-function and shader
// layers, composites into the background's own frame, and the failures the compositor reports.
#include "VxCompositorReference.h"
#include "VxCopyGpuVideoFrame.h"

namespace {

using CVxGpuCompositorLayersTest = GpuCompositorTest;

// 32 pixels around the origin, reaching from -4 to 4 across and from -2 to 2 up and down. The
// union checked in the first test starts from these edges.
constexpr SVxImagePosition kOutputPlace = { 8, 4, 0, 0 };

// Opaque colours that change from pixel to pixel.
SCompositorPicture opaqueGradient(SVxImagePosition place)
{
    SCompositorPicture picture { place, { 1, 1 }, { 1, 1 }, {} };
    for (unsigned i = 0; i < place.width * place.height; ++i) {
        // Runs from 0 to just below 1. With 32 pixels the last t is 31/32, so red ends near 0.83
        // and green near 0.32, and no channel leaves the range an 8-bit frame can hold.
        const float t = float(i) / float(place.width * place.height);
        picture.texels.push_back(Premultiplied(0.15f + 0.7f * t, 0.8f - 0.5f * t, 0.35f, 1.0f));
    }
    return picture;
}

SCompositorPicture twoByTwo(SVxImagePosition place, SVxRational aspect, SVxRational proxy, float alpha)
{
    // The third pixel stays opaque whatever alpha is asked for, so each such layer also has a
    // place that hides what is below it in normal mode.
    return { place, aspect, proxy,
        { Premultiplied(0.9f, 0.1f, 0.3f, alpha), Premultiplied(0.2f, 0.6f, 0.9f, alpha),
            Premultiplied(0.7f, 0.75f, 0.1f, 1.0f), Premultiplied(0.05f, 0.3f, 0.55f, alpha) } };
}

float toleranceFor(bool halfFloat)
{
    return halfFloat ? 0.004f : 2.5f / 255.0f;
}

} // namespace

TEST_F(CVxGpuCompositorLayersTest, LayersLieAtTheirOwnPlacesAspectRatiosAndProxyScales)
{
    for (const bool halfFloat : { false, true }) {
        SCOPED_TRACE(halfFloat ? "half-float" : "8-bit");
        SCompositorPicture background = opaqueGradient(kOutputPlace);
        // Up and to the right; half of it clipped on the left by its doubled pixel width; twice
        // its pixel size, clipped below.
        SCompositorPicture placed = twoByTwo({ 2, 2, 2, 1 }, { 1, 1 }, { 1, 1 }, 0.5f);
        SCompositorPicture wide = twoByTwo({ 2, 2, -2, 0 }, { 2, 1 }, { 1, 1 }, 0.7f);
        SCompositorPicture proxied = twoByTwo({ 2, 2, 0, -1 }, { 1, 1 }, { 1, 2 }, 0.6f);
        const auto frames = std::vector<CVxComPtr<IVxVideoFrame>> { MakeFrame(background, halfFloat),
            MakeFrame(placed, halfFloat), MakeFrame(wide, halfFloat), MakeFrame(proxied, halfFloat) };
        const std::vector<IVxVideoFrame*> inputs
            = { frames[0].get(), frames[1].get(), frames[2].get(), frames[3].get() };
        const auto output = MakeOutput(background, halfFloat);
        const auto settings = Settings({ 0, 0, 1, 18 }, { 1, 1, 1, 1 });
        ASSERT_EQ(Composite(inputs, output.get(), settings.get()), VxResultSuccess);

        SReferenceComposite reference;
        reference.output = background;
        reference.inputs = { &background, &placed, &wide, &proxied };
        reference.modes = { 0, 0, 1, 18 };
        reference.halfFloat = halfFloat;
        ExpectColorsNear(Read(output.get()), reference.Expected(), toleranceFor(halfFloat));

        // The output that holds them all: their union in display coordinates.
        SVxImagePosition position {};
        SVxRational aspect {};
        SVxRational proxy {};
        const SVxDefaultGeometry fallback;
        ASSERT_EQ(compositor->GetOutputGeometry(inputs.data(), std::uint32_t(inputs.size()), nullptr, nullptr, 0,
                      &fallback, &position, &aspect, &proxy),
            VxResultSuccess);
        // Edges in display pixels: the background spans -4 to 4 by -2 to 2. The wide layer's pixel
        // aspect doubles its width and its centre, giving -6 to -2 across. The half proxy scale
        // doubles the third layer and its centre both ways, giving -4 to 0 vertically. The union
        // is -6 to 4 by -4 to 2, so 10 by 6 with its centre at -1, -1.
        EXPECT_EQ(position.width, 10u);
        EXPECT_EQ(position.height, 6u);
        EXPECT_EQ(position.centerX, -1);
        EXPECT_EQ(position.centerY, -1);
        EXPECT_TRUE(VxRationalEquals(aspect, { 1, 1 }));
        EXPECT_TRUE(VxRationalEquals(proxy, { 1, 1 }));
    }
}

TEST_F(CVxGpuCompositorLayersTest, BatchesOfBlenderAndShaderLayersComposeInOrder)
{
    // Factors, an equation on 8-bit targets, NVIDIA-only modes that take their shaders, and
    // factors again; the opacity array ends early, so the later layers are opaque.
    const std::vector<std::int32_t> modes = { 0, 0, 1, 17, 4, 18, 14, 3 };
    // Only the background and the first two layers have an entry here. The arrays are matched by
    // input index, so index 0 belongs to the background.
    const std::vector<float> opacities = { 1.0f, 0.8f, 0.6f };
    for (const bool halfFloat : { false, true }) {
        SCOPED_TRACE(halfFloat ? "half-float" : "8-bit");
        SCompositorPicture background = opaqueGradient(kOutputPlace);
        std::vector<SCompositorPicture> layers;
        // Starts at 1 because mode 0 of the list belongs to the background. That leaves seven
        // layers.
        for (std::size_t i = 1; i < modes.size(); ++i) {
            SCompositorPicture layer { kOutputPlace, { 1, 1 }, { 1, 1 }, {} };
            for (unsigned p = 0; p < kOutputPlace.width * kOutputPlace.height; ++p) {
                // 5 and 32 have no common factor, so over the 32 pixels each layer takes every
                // value of t once, shifted by 3 steps from the layer before. For layer 1 the first
                // pixel has t = 3/32.
                const float t = float((p * 5 + i * 3) % 32) / 32.0f;
                // Alpha stays between 0.35 and about 0.83. No layer hides the ones below it
                // completely, so a layer drawn in the wrong place of the order changes the result.
                layer.texels.push_back(Premultiplied(0.1f + 0.25f * t, 0.3f * t, 0.2f, 0.35f + 0.5f * t));
            }
            layers.push_back(layer);
        }
        std::vector<CVxComPtr<IVxVideoFrame>> frames = { MakeFrame(background, halfFloat) };
        for (SCompositorPicture& layer : layers)
            frames.push_back(MakeFrame(layer, halfFloat));
        // These are plain pointers into the frames vector, which must stay alive and hold the
        // references until the composite is done.
        std::vector<IVxVideoFrame*> inputs;
        for (const auto& frame : frames)
            inputs.push_back(frame.get());
        const auto output = MakeOutput(background, halfFloat);
        // A gain of 1.5 can push colours above 1, which a half-float target keeps and an 8-bit one
        // would clip. The 8-bit run therefore uses 0.9. The reference below must be given the same
        // gain.
        const auto settings
            = Settings(std::vector<std::uint32_t>(modes.begin(), modes.end()), opacities, halfFloat ? 1.5f : 0.9f);
        ASSERT_EQ(Composite(inputs, output.get(), settings.get()), VxResultSuccess);

        SReferenceComposite reference;
        reference.output = background;
        reference.inputs.push_back(&background);
        for (const SCompositorPicture& layer : layers)
            reference.inputs.push_back(&layer);
        reference.modes = modes;
        reference.opacities = opacities;
        reference.gain = halfFloat ? 1.5f : 0.9f;
        reference.halfFloat = halfFloat;
        ExpectColorsNear(Read(output.get()), reference.Expected(), toleranceFor(halfFloat));
    }
}

TEST_F(CVxGpuCompositorLayersTest, TheBackgroundsOwnFrameTakesTheComposite)
{
    struct SCase {
        const char* name;
        float backgroundOpacity;
        std::int32_t mode;
        bool backgroundAgain;
    };
    // Redrawn at half opacity; read by a blend shader while it is written; laid over itself.
    const SCase cases[] = {
        { "half opacity", 0.5f, 0, false },
        { "shader layer", 1.0f, 17, false },
        { "itself added", 1.0f, 4, true },
    };
    // Uploaded frames keep their rows top-down, drawn ones bottom-up.
    for (const bool drawn : { false, true }) {
        for (const SCase& item : cases) {
            SCOPED_TRACE(testing::Message() << item.name << (drawn ? ", drawn" : ", uploaded"));
            SCompositorPicture background = twoByTwo({ 2, 2, 0, 0 }, { 1, 1 }, { 1, 1 }, 0.8f);
            SCompositorPicture layer = twoByTwo({ 2, 2, 0, 0 }, { 1, 1 }, { 1, 1 }, 0.4f);
            // Swapping the first and last colours makes the layer differ from the background in
            // hue and not only in alpha, so a mix-up of the two frames shows.
            std::swap(layer.texels[0], layer.texels[3]);
            auto backgroundFrame = MakeFrame(background, false);
            if (drawn) {
                SCompositorPicture blank = background;
                const auto copy = MakeFrame(blank, false);
                // The copy is rendered, which gives a frame with the same picture but with its
                // rows the other way up. It then takes the place of the uploaded frame as
                // background and output.
                CopyGpuVideoFrame(backgroundFrame.get(), copy.get(), manager.get());
                backgroundFrame = copy;
            }
            const auto layerFrame = MakeFrame(layer, false);
            // In the last case the same frame is background, layer and output all at once.
            IVxVideoFrame* over = item.backgroundAgain ? backgroundFrame.get() : layerFrame.get();
            const auto settings = Settings({ 0, std::uint32_t(item.mode) }, { item.backgroundOpacity, 1.0f });
            // The target is also the first input, so its old pixels have to be read before the
            // composite replaces them.
            ASSERT_EQ(
                Composite({ backgroundFrame.get(), over }, backgroundFrame.get(), settings.get()), VxResultSuccess);

            SReferenceComposite reference;
            reference.output = background;
            // The reference works from the pictures in memory, which the composite does not touch,
            // so the expected colours come from the background as it was before being overwritten.
            reference.inputs = { &background, item.backgroundAgain ? &background : &layer };
            reference.modes = { 0, item.mode };
            reference.opacities = { item.backgroundOpacity, 1.0f };
            ExpectColorsNear(Read(backgroundFrame.get()), reference.Expected(), toleranceFor(false));
        }
    }
}

TEST_F(CVxGpuCompositorLayersTest, ABackgroundThatLetsThroughShowsNothingOfTheOutputsOldContent)
{
    // Covering the output and half transparent; and smaller than the output, alone.
    SCompositorPicture covering = twoByTwo({ 2, 2, 0, 0 }, { 1, 1 }, { 1, 1 }, 0.5f);
    // In the 4 by 2 output below this covers only the right half, from 0 to 2 across. The two
    // columns on the left must come out as the reference has them with no input there.
    SCompositorPicture small = twoByTwo({ 2, 2, 1, 0 }, { 1, 1 }, { 1, 1 }, 1.0f);
    SCompositorPicture layer = twoByTwo({ 2, 2, 0, 0 }, { 1, 1 }, { 1, 1 }, 0.3f);
    const auto coveringFrame = MakeFrame(covering, false);
    const auto layerFrame = MakeFrame(layer, false);
    const auto output = MakeOutput(covering, false);
    // No settings are passed, and the reference likewise keeps its default modes and opacities.
    ASSERT_EQ(Composite({ coveringFrame.get(), layerFrame.get() }, output.get(), nullptr), VxResultSuccess);
    SReferenceComposite reference;
    reference.output = covering;
    reference.inputs = { &covering, &layer };
    ExpectColorsNear(Read(output.get()), reference.Expected(), toleranceFor(false));

    const auto smallFrame = MakeFrame(small, false);
    // No colours are listed, since this picture only gives the output its size and place.
    SCompositorPicture wider { { 4, 2, 0, 0 }, { 1, 1 }, { 1, 1 }, {} };
    const auto widerOutput = MakeOutput(wider, false);
    ASSERT_EQ(Composite({ smallFrame.get() }, widerOutput.get(), nullptr), VxResultSuccess);
    SReferenceComposite alone;
    alone.output = wider;
    alone.inputs = { &small };
    ExpectColorsNear(Read(widerOutput.get()), alone.Expected(), toleranceFor(false));
}

TEST_F(CVxGpuCompositorLayersTest, AStopBeforeTheEndIsReportedAndAnUnknownModeDrawsNothing)
{
    SCompositorPicture background = opaqueGradient({ 2, 2, 0, 0 });
    SCompositorPicture layer = twoByTwo({ 2, 2, 0, 0 }, { 1, 1 }, { 1, 1 }, 0.5f);
    const auto backgroundFrame = MakeFrame(background, false);
    const auto layerFrame = MakeFrame(layer, false);
    const auto output = MakeOutput(background, false);
    // Taken before the failing call, to compare with the output afterwards.
    const std::vector<Rgba> stale = Read(output.get());

    const auto unknown = Settings({ 0, 19 }, {});
    EXPECT_EQ(
        Composite({ backgroundFrame.get(), layerFrame.get() }, output.get(), unknown.get()), VxResultInvalidArgument);
    // The tolerance is 0 because the output must be untouched. Even the background, whose own mode
    // is valid, may not have been drawn when the unknown mode is reported.
    ExpectColorsNear(Read(output.get()), stale, 0.0f);

    // A blend shader layer needs frames of its own, which a manager without GPU allocator cannot give.
    const auto bare = MakeManager(nullptr);
    IVxVideoEffect* made = nullptr;
    ASSERT_EQ(bare->GetGpuCompositor(&made), VxResultSuccess);
    const CVxComPtr<IVxVideoEffect> withoutFrames(made);
    // Mode 17 takes the shader way on 8-bit targets too, so it fails here although the inputs and
    // the output are valid frames made by the other manager.
    const auto hardMix = Settings({ 0, 17 }, {});
    IVxVideoFrame* const inputs[] = { backgroundFrame.get(), layerFrame.get() };
    EXPECT_EQ(withoutFrames->Render(inputs, 2, output.get(), hardMix.get(), nullptr, 0), VxResultNoGpuContext);
    // Blender layers draw straight into the output and need no frames.
    const auto normal = Settings({ 0, 0 }, {});
    // The same compositor and frames succeed once the layer's mode is 0, so the failure above
    // comes from the shader layer alone.
    EXPECT_EQ(withoutFrames->Render(inputs, 2, output.get(), normal.get(), nullptr, 0), VxResultSuccess);
    bare->Cleanup();
}
