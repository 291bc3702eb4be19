#include "CVxTextLayerDesc.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

CVxRefPtr<CVxTextLayerDesc> describe(const std::function<void(CVxTextLayerDesc&)>& fill, std::uint32_t derived = 0)
{
    CVxRefPtr<CVxTextLayerDesc> desc(new CVxTextLayerDesc(derived));
    fill(*desc);
    return desc;
}

TEST(CVxTextLayerDescTest, AddedLayersTakeTheirValuesAndTheDefaults)
{
    const auto desc = describe([](CVxTextLayerDesc& d) {
        d.addBodyLayer(SVxTextLayer::GradientFill, 0.5f, 1, 2, 3);
        d.addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, 4);
        d.addBodyAndOutlineLayer(SVxTextLayer::MaskFill, 1, 0, 0, 5);
    });
    ASSERT_EQ(desc->layers().size(), 3u);
    const SVxTextLayer& body = desc->layers()[0];
    EXPECT_EQ(body.component, SVxTextLayer::Body);
    EXPECT_EQ(body.fillMode, SVxTextLayer::GradientFill);
    EXPECT_EQ(body.opacity, 0.5f);
    EXPECT_EQ(body.transY, 2.0f);
    EXPECT_EQ(body.innerOutlineWidth, 3.0f);
    EXPECT_EQ(body.outlineWidth, 0.0f);
    EXPECT_TRUE(body.fixedColor);
    EXPECT_EQ(body.gradientAngle, 90.0f);
    EXPECT_TRUE(body.secondaryColor == (SVxColor { 0, 0, 0, 1 }));
    EXPECT_EQ(desc->layers()[1].outlineWidth, 4.0f);
    EXPECT_EQ(desc->layers()[1].innerOutlineWidth, 0.0f);
    EXPECT_EQ(desc->layers()[2].component, SVxTextLayer::BodyAndOutline);
    EXPECT_TRUE(desc->baseColor() == (SVxColor { 1, 1, 1, 1 }));
    EXPECT_FALSE(desc->adjustColor());
}

TEST(CVxTextLayerDescTest, SettersMakeColoursOpaqueAndIgnoreBadIndices)
{
    const auto desc = describe([](CVxTextLayerDesc& d) {
        d.addBodyLayer(0, 1, 0, 0, 0);
        for (const int index : { -1, 1 }) {
            d.setLayerColor(index, 0, 0, 0);
            d.setLayerFixedColor(index, false);
            d.setLayerBlur(index, 9, true);
        }
        d.setLayerColor(0, 0.2f, 0.4f, 0.6f);
        d.setLayerGradient(0, { { { 1, 0, 0, 0.2f }, 0 }, { { 0, 0, 1, 0 }, 1 } }, 45);
        d.setLayerSecondaryColor(0, 0, 1, 0, false);
        d.setLayerEmboss(0, 1, 2, 3);
        d.setLayerUseSecondaryColor(0, true);
    });
    const SVxTextLayer& layer = desc->layers()[0];
    EXPECT_TRUE(layer.color == (SVxColor { 0.2f, 0.4f, 0.6f, 1 }));
    EXPECT_TRUE(layer.fixedColor);
    EXPECT_EQ(layer.blurRadius, 0.0f);
    ASSERT_EQ(layer.gradientStops.size(), 2u);
    EXPECT_EQ(layer.gradientStops[0].color.alpha, 1.0f);
    EXPECT_EQ(layer.gradientStops[1].color.alpha, 1.0f);
    EXPECT_EQ(layer.gradientAngle, 45.0f);
    EXPECT_TRUE(layer.secondaryColor == (SVxColor { 0, 1, 0, 1 }));
    EXPECT_FALSE(layer.fixedSecondaryColor);
    EXPECT_EQ(layer.embossBlurRadius, 3.0f);
    EXPECT_TRUE(layer.useSecondaryColor);
}

// Each case changes one thing of a reference description; equal ones must also hash alike.
TEST(CVxTextLayerDescTest, EqualityToleratesWhatTheRendererCannotTellApart)
{
    const auto fill = [](CVxTextLayerDesc& d) {
        d.addBodyLayer(SVxTextLayer::ColorFill, 1, 0, 0, 0);
        d.addOutlineLayer(SVxTextLayer::GradientFill, 1, 0, 0, 2.0f);
        d.setLayerGradient(1, { { { 1, 0, 0, 1 }, 0 }, { { 0, 0, 1, 1 }, 1 } }, 90);
    };
    const auto reference = describe(fill);
    const struct Case {
        const char* name;
        std::function<void(CVxTextLayerDesc&)> change;
        bool equal;
        std::uint32_t derived;
    } cases[] = {
        { "same", [](CVxTextLayerDesc&) {}, true, 0 },
        { "derived from style", [](CVxTextLayerDesc&) {}, false, 1 },
        { "base colour",
            [](CVxTextLayerDesc& d) {
                d.setBaseColor({ 1, 1, 0.5f, 1 });
            },
            false, 0 },
        { "base colour within 0.001",
            [](CVxTextLayerDesc& d) {
                d.setBaseColor({ 1, 1, 0.9995f, 1 });
            },
            true, 0 },
        { "adjust colour", [](CVxTextLayerDesc& d) { d.setAdjustColor(true); }, false, 0 },
        { "colour", [](CVxTextLayerDesc& d) { d.setLayerColor(0, 1, 0, 0); }, false, 0 },
        { "fixed colour", [](CVxTextLayerDesc& d) { d.setLayerFixedColor(0, false); }, false, 0 },
        { "gradient angle within 1",
            [](CVxTextLayerDesc& d) { d.setLayerGradient(1, d.layers()[1].gradientStops, 90.9f); }, true, 0 },
        { "gradient angle 1 off",
            [](CVxTextLayerDesc& d) { d.setLayerGradient(1, d.layers()[1].gradientStops, 91.0f); }, false, 0 },
        { "gradient stop",
            [](CVxTextLayerDesc& d) {
                d.setLayerGradient(1, { { { 1, 0, 0, 1 }, 0 }, { { 0, 0, 1, 1 }, 0.9f } }, 90);
            },
            false, 0 },
        { "blur within 0.1", [](CVxTextLayerDesc& d) { d.setLayerBlur(0, 0.05f, false); }, true, 0 },
        // Without blur the fast-blur flag does not matter, neither to equality nor to the hash.
        { "fast flag without blur", [](CVxTextLayerDesc& d) { d.setLayerBlur(0, 0, true); }, true, 0 },
        { "emboss", [](CVxTextLayerDesc& d) { d.setLayerEmboss(0, 0.5f, 0, 0); }, false, 0 },
        { "secondary colour of a body", [](CVxTextLayerDesc& d) { d.setLayerSecondaryColor(0, 1, 0, 0, true); }, false,
            0 },
        { "secondary colour of an outline", [](CVxTextLayerDesc& d) { d.setLayerSecondaryColor(1, 1, 0, 0, true); },
            true, 0 },
        { "use secondary colour", [](CVxTextLayerDesc& d) { d.setLayerUseSecondaryColor(1, true); }, false, 0 },
    };
    for (const Case& c : cases) {
        const auto other = describe(
            [&](CVxTextLayerDesc& d) {
                fill(d);
                c.change(d);
            },
            c.derived);
        EXPECT_EQ(reference->equals(*other), c.equal) << c.name;
        if (c.equal) {
            EXPECT_EQ(reference->hash(), other->hash()) << c.name;
        }
    }

    const auto a = describe([](CVxTextLayerDesc& d) { d.addOutlineLayer(0, 1, 0, 0, 2.0f); });
    const auto b = describe([](CVxTextLayerDesc& d) { d.addOutlineLayer(0, 1, 0, 0, 2.0005f); });
    const auto c = describe([](CVxTextLayerDesc& d) { d.addOutlineLayer(0, 1, 0, 0, 2.01f); });
    EXPECT_TRUE(a->equals(*b));
    EXPECT_EQ(a->hash(), b->hash());
    EXPECT_FALSE(a->equals(*c));
}

TEST(CVxTextLayerDescTest, ALayerFollowsTheTextColourWhenItsColourIsNotFixed)
{
    const struct Case {
        const char* name;
        std::uint32_t fillMode;
        bool fixedColor;
        float embossX;
        bool fixedSecondaryColor;
        bool follows;
    } cases[] = {
        { "colour, free", SVxTextLayer::ColorFill, false, 0, true, true },
        { "colour, fixed", SVxTextLayer::ColorFill, true, 0, false, false },
        { "gradient, free", SVxTextLayer::GradientFill, false, 0, true, true },
        { "mask, free", SVxTextLayer::MaskFill, false, 0, true, true },
        { "image, free colour flag", SVxTextLayer::ImageFill, false, 0, true, false },
        { "image, embossed in free secondary colour", SVxTextLayer::ImageFill, true, 2, false, true },
        { "image, embossed in fixed secondary colour", SVxTextLayer::ImageFill, true, 2, true, false },
    };
    for (const Case& c : cases) {
        SVxTextLayer layer;
        layer.fillMode = c.fillMode;
        layer.fixedColor = c.fixedColor;
        layer.embossX = c.embossX;
        layer.fixedSecondaryColor = c.fixedSecondaryColor;
        EXPECT_EQ(CVxTextLayerDesc::layerFollowsTextColor(layer), c.follows) << c.name;
    }
    SVxTextLayer outline;
    outline.component = SVxTextLayer::Outline;
    outline.fillMode = SVxTextLayer::ImageFill;
    outline.embossX = 2;
    outline.fixedSecondaryColor = false;
    EXPECT_FALSE(CVxTextLayerDesc::layerFollowsTextColor(outline));
}

} // namespace
