// Every blend mode of the compositor against its CPU formula, on 8-bit and half-float targets, with
// partly transparent colours and a layer opacity below 1.
#include "VxCompositorReference.h"

namespace {

using CVxGpuCompositorBlendTest = GpuCompositorTest;

// 4 by 2 pixels, so each of the two pictures below must list exactly eight colours, and colours at
// the same index meet in the blend.
constexpr SVxImagePosition kBlendPlace = { 4, 2, 0, 0 };

// Straight colours chosen away from the formulas' steps (hard mix at s + d = 1 above all).
SCompositorPicture blendLayerPicture()
{
    // The fifth colour is fully transparent and lies over an opaque background pixel, where a mode
    // must leave the background as it is.
    return { kBlendPlace, { 1, 1 }, { 1, 1 },
        { Premultiplied(0.9f, 0.2f, 0.6f, 1.0f), Premultiplied(0.1f, 0.55f, 0.8f, 0.6f),
            Premultiplied(0.7f, 0.4f, 0.05f, 1.0f), Premultiplied(0.3f, 0.85f, 0.45f, 0.4f), { 0, 0, 0, 0 },
            Premultiplied(0.6f, 0.3f, 0.2f, 1.0f), Premultiplied(0.45f, 0.05f, 1.0f, 0.8f),
            Premultiplied(0.0f, 0.65f, 0.35f, 1.0f) } };
}

SCompositorPicture blendBackgroundPicture()
{
    // The sixth colour is the opposite edge case, an empty background under an opaque layer. The
    // others mix opaque and partly transparent pixels, so that the formulas' alpha terms count.
    return { kBlendPlace, { 1, 1 }, { 1, 1 },
        { Premultiplied(0.3f, 0.7f, 0.15f, 1.0f), Premultiplied(0.8f, 0.35f, 0.6f, 1.0f),
            Premultiplied(0.6f, 0.1f, 0.7f, 0.5f), Premultiplied(0.2f, 0.3f, 0.3f, 0.8f),
            Premultiplied(0.5f, 0.5f, 0.5f, 1.0f), { 0, 0, 0, 0 }, Premultiplied(0.05f, 0.4f, 0.3f, 0.3f),
            Premultiplied(0.8f, 0.2f, 0.45f, 1.0f) } };
}

} // namespace

TEST_F(CVxGpuCompositorBlendTest, EveryModeMatchesItsFormulaOnBothKindsOfTarget)
{
    for (const bool halfFloat : { false, true }) {
        SCompositorPicture background = blendBackgroundPicture();
        SCompositorPicture layer = blendLayerPicture();
        const auto bottomFrame = MakeFrame(background, halfFloat);
        const auto topFrame = MakeFrame(layer, halfFloat);
        for (const SBlendFormula& formula : BlendFormulas()) {
            SCOPED_TRACE(std::string(formula.name) + (halfFloat ? " on half-float" : " on 8-bit"));
            // Each mode gets a new output, so no result of the mode before can show through. The
            // two input frames are only read and serve all modes of one target kind.
            const auto output = MakeOutput(background, halfFloat);
            // The background goes in as mode 0 at full opacity. The layer's 0.75 multiplies its
            // own alpha, so its pixel of alpha 0.4 blends as 0.3.
            const auto settings = Settings({ 0, std::uint32_t(formula.mode) }, { 1.0f, 0.75f });
            ASSERT_EQ(Composite({ bottomFrame.get(), topFrame.get() }, output.get(), settings.get()), VxResultSuccess);
            SReferenceComposite reference;
            reference.output = background;
            reference.inputs = { &background, &layer };
            reference.modes = { 0, formula.mode };
            reference.opacities = { 1.0f, 0.75f };
            reference.halfFloat = halfFloat;
            // 8-bit targets may be off by two and a half steps of 1/255, about 0.0098, for
            // rounding. Half-float targets are held to the tighter 0.004.
            ExpectColorsNear(Read(output.get()), reference.Expected(), halfFloat ? 0.004f : 2.5f / 255.0f);
        }
    }
}
