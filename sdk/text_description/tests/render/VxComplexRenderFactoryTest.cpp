#include "VxComplexRenderFactory.h"
#include "CVxTextLayerDesc.h"
#include "VxComplexRenderReader.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using SLayer = SVxComplexRenderLayer;
using Render = CVxStoryboardCaptionComplexRender;

CVxRefPtr<CVxTextLayerDesc> transferred(const Render& render, std::uint32_t derived = 0)
{
    CVxRefPtr<CVxTextLayerDesc> desc(new CVxTextLayerDesc(derived));
    render.fillTextLayerDesc(desc.get());
    return desc;
}

TEST(VxComplexRenderFactoryTest, PreparingScalesToTheFontHeightOnce)
{
    const auto render = ParseComplexRenderDescription(
        CVxString("<complexRender refFontHeight='20'><layer component='outline' outlineWidth='4' color='1,0,0,0.5' "
                  "blurRadius='1' "
                  "transY='-2' opacity='0.5'/><layer innerOutlineWidth='1' embossX='5'/></complexRender>"));
    const auto prepared = PrepareComplexRender(render.get(), 40);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->refFontHeight, 40.0f);
    ASSERT_EQ(prepared->layers.size(), 2u);
    const SLayer& outline = prepared->layers[0];
    EXPECT_EQ(outline.outlineWidth, 8.0f);
    EXPECT_EQ(outline.blurRadius, 2.0f);
    EXPECT_EQ(outline.transY, -4.0f);
    EXPECT_EQ(outline.opacity, 0.5f) << "opacities do not scale";
    EXPECT_TRUE(outline.color == (SVxColor { 1, 0, 0, 1 }));
    EXPECT_EQ(prepared->layers[1].innerOutlineWidth, 2.0f);
    EXPECT_EQ(prepared->marginX, 10.0f);
    EXPECT_EQ(prepared->marginY, 14.0f);
    EXPECT_EQ(PrepareComplexRender(prepared.get(), 40).get(), prepared.get()) << "prepared twice changes nothing";
    EXPECT_EQ(render->layers[0].outlineWidth, 4.0f) << "the source stays as it was";
    EXPECT_EQ(PrepareComplexRender(render.get(), 20.01f).get(), render.get()) << "within 0.001 of the reference";
    EXPECT_FALSE(PrepareComplexRender(nullptr, 40));
    EXPECT_FALSE(ScaleComplexRender(nullptr, 2));
    EXPECT_FALSE(SplitSolidBodyAndOutline(nullptr));
}

TEST(VxComplexRenderFactoryTest, ASolidBodyAndOutlineSplitsIntoAnOutlineAndABody)
{
    const auto render = ParseComplexRenderDescription(
        CVxString("<complexRender baseColor='0.5,0.5,0.5,1' adjustColor='1' refFontHeight='30'><layer opacity='0.3'/>"
                  "<layer component='solidBodyAndOutline' outlineWidth='3' fillMode='gradient' color='1,1,0,1' "
                  "secondaryColor='0,0,1,1'/></complexRender>"));
    const auto split = SplitSolidBodyAndOutline(render.get());
    ASSERT_NE(split.get(), render.get());
    EXPECT_EQ(split->refFontHeight, 0.0f);
    EXPECT_TRUE(split->adjustColor);
    ASSERT_EQ(split->layers.size(), 3u);
    EXPECT_EQ(split->layers[1].component, SLayer::SolidOutline);
    EXPECT_TRUE(split->layers[1].color == (SVxColor { 0, 0, 1, 1 }));
    EXPECT_EQ(split->layers[2].component, SLayer::Body);
    EXPECT_TRUE(split->layers[2].color == (SVxColor { 1, 1, 0, 1 }));
    EXPECT_EQ(split->marginX, 3.0f);

    const auto desc = transferred(*split);
    ASSERT_EQ(desc->layers().size(), 3u);
    EXPECT_EQ(desc->layers()[1].component, SVxTextLayer::Outline);
    EXPECT_EQ(desc->layers()[1].outlineWidth, 3.0f);
    EXPECT_EQ(desc->layers()[2].component, SVxTextLayer::Body);
    EXPECT_EQ(desc->layers()[0].opacity, 0.3f);
    EXPECT_TRUE(desc->baseColor() == (SVxColor { 0.5f, 0.5f, 0.5f, 1 }));
    EXPECT_TRUE(desc->adjustColor());
    // An unsplit solid layer has no counterpart and takes no index.
    EXPECT_EQ(transferred(*render)->layers().size(), 1u);
}

TEST(VxComplexRenderFactoryTest, TheTransferCarriesEveryLayerValueButTheFiles)
{
    const auto render = ParseComplexRenderDescription(CVxString(
        "<complexRender><layer component='bodyAndOutline' outlineWidth='2' fillMode='gradient' "
        "gradientColors='1,0,0,1|0|0,0,1,1|1' gradientAngle='45' fixedColor='0' blurRadius='3' useFastBlur='1' "
        "transX='1' transY='2' opacity='0.5'/><layer embossX='2' embossBlurRadius='1' secondaryColor='0,1,0,1' "
        "fixedSecondaryColor='0' fillMode='image' images='a.png'/></complexRender>"));
    const auto desc = transferred(*render);
    ASSERT_EQ(desc->layers().size(), 2u);
    const SVxTextLayer& first = desc->layers()[0];
    EXPECT_EQ(first.component, SVxTextLayer::BodyAndOutline);
    EXPECT_EQ(first.fillMode, SVxTextLayer::GradientFill);
    EXPECT_EQ(first.outlineWidth, 2.0f);
    EXPECT_EQ(first.gradientStops.size(), 2u);
    EXPECT_EQ(first.gradientAngle, 45.0f);
    EXPECT_FALSE(first.fixedColor);
    EXPECT_EQ(first.blurRadius, 3.0f);
    EXPECT_TRUE(first.useFastBlur);
    EXPECT_EQ(first.transY, 2.0f);
    EXPECT_EQ(first.opacity, 0.5f);
    const SVxTextLayer& second = desc->layers()[1];
    EXPECT_EQ(second.fillMode, SVxTextLayer::ImageFill);
    EXPECT_EQ(second.embossX, 2.0f);
    EXPECT_EQ(second.embossBlurRadius, 1.0f);
    EXPECT_TRUE(second.secondaryColor == (SVxColor { 0, 1, 0, 1 }));
    EXPECT_FALSE(second.fixedSecondaryColor);
    EXPECT_TRUE(CVxTextLayerDesc::layerFollowsTextColor(second));
    ASSERT_TRUE(render->layerAt(1));
    EXPECT_EQ(render->layerAt(1)->images[0], CVxString("a.png"));
    EXPECT_EQ(render->layerAt(2), nullptr);
    EXPECT_EQ(render->layerAt(-1), nullptr);
    render->fillTextLayerDesc(nullptr);
}

TEST(VxComplexRenderFactoryTest, TheDefaultRenderFollowsThePlainStyle)
{
    const struct Case {
        const char* name;
        SVxCaptionRenderStyle style;
        int outlineComponent; // -1: no outline layer
        std::int32_t bodyFill;
    } cases[] = {
        { "plain", { { 1, 1, 1, 1 }, false, 4, { 0, 0, 0, 1 }, CVxString() }, -1, SLayer::ColorFill },
        { "outline of no width", { { 1, 1, 1, 1 }, true, 0, { 0, 0, 0, 1 }, CVxString() }, -1, SLayer::ColorFill },
        { "opaque text", { { 1, 1, 1, 1 }, true, 4, { 0, 0, 0, 1 }, CVxString() }, SLayer::SolidOutline,
            SLayer::ColorFill },
        { "translucent text", { { 1, 1, 1, 0.5f }, true, 4, { 0, 0, 0, 1 }, CVxString() }, SLayer::Outline,
            SLayer::ColorFill },
        { "image fill", { { 1, 1, 1, 1 }, true, 4, { 0, 0, 0, 1 }, CVxString("fill.png") }, SLayer::Outline,
            SLayer::ImageFill },
    };
    for (const Case& c : cases) {
        const auto render = CreateDefaultComplexRender(c.style);
        EXPECT_TRUE(render->derivedFromStyle) << c.name;
        EXPECT_TRUE(render->adjustColor) << c.name;
        ASSERT_EQ(render->layers.size(), c.outlineComponent < 0 ? 1u : 2u) << c.name;
        const SLayer& body = render->layers.back();
        EXPECT_EQ(body.component, SLayer::Body) << c.name;
        EXPECT_EQ(body.fillMode, c.bodyFill) << c.name;
        EXPECT_FALSE(body.fixedColor) << c.name;
        EXPECT_FALSE(body.fixedSecondaryColor) << c.name;
        EXPECT_EQ(body.images.size(), body.imageLoopModes.size()) << c.name;
        if (c.outlineComponent < 0) {
            EXPECT_EQ(render->marginX, 0.0f) << c.name;
            continue;
        }
        const SLayer& outline = render->layers[0];
        EXPECT_EQ(outline.component, c.outlineComponent) << c.name;
        EXPECT_EQ(outline.outlineWidth, 2.0f) << c.name;
        EXPECT_TRUE(outline.useSecondaryColor) << c.name;
        EXPECT_FALSE(outline.fixedColor) << c.name;
        EXPECT_EQ(render->marginX, 2.0f) << c.name;
    }
    EXPECT_EQ(transferred(*CreateDefaultComplexRender({}), 1)->derivedFromStyle(), 1u);
}

// A render does not change once made: threads read, copy and transfer one render at once.
TEST(VxComplexRenderFactoryTest, OneRenderIsReadFromSeveralThreads)
{
    const auto render = ParseComplexRenderDescription(
        CVxString("<complexRender refFontHeight='10'><layer component='solidBodyAndOutline' outlineWidth='2'/>"
                  "<layer fillMode='image' images='a.png,b.caf|1|repeat'/></complexRender>"));
    const std::uint64_t expected = transferred(*PrepareComplexRender(render.get(), 20))->hash();
    std::vector<std::thread> threads;
    std::vector<int> matches(6, 0);
    for (int& match : matches) {
        threads.emplace_back([&render, &match, expected] {
            for (int i = 0; i < 50; ++i) {
                CVxRefPtr<Render> hold = render;
                const auto prepared = PrepareComplexRender(hold.get(), 20);
                match += transferred(*prepared)->hash() == expected && hold->layerAt(1)->images.size() == 2 ? 1 : 0;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const int match : matches)
        EXPECT_EQ(match, 50);
}

} // namespace
