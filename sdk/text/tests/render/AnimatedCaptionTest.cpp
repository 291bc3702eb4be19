// A caption as a storyboard text track draws it over a few frames: an outlined, gradient-filled
// body with a soft shadow, moved, turned, faded and recoloured per glyph by a text animator. Each
// frame parses the animator description at its time, evaluates it, brings the glyph cache up to
// date (the GPU work of which is reported) and puts the layer and shadow textures onto the frame.
#include "CVxTextAnimatorEvaluator.h"
#include "CVxTextRenderResources.h"
#include "CVxTextRenderer.h"
#include "EVxTextAnimProperty.h"
#include "GlyphUpdateTest.h"
#include "TextAnimatorTesting.h"
#include "TextRenderPass.h"
#include "VxGlyphFillGeometry.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 180;
// Layouts are made at 256 pixels and drawn at a quarter of that.
constexpr float kLayoutSize = 256;
constexpr float kSceneScale = 0.25f;
constexpr float kShadowFeather = 24;
constexpr float kShadowOffset = 3;
const SVxColor kShadowColor { 0, 0, 0, 0.6f };
const SVxColor kBackground { 0.08f, 0.1f, 0.2f, 1 };
const SVxColor kDesignColor { 1, 0.8f, 0.2f, 1 };

// The glyphs rise, turn and fade in from left to right as the ramp's offset runs through the text,
// and take a cooler colour while they move.
const char* const kAnimatorDesc = R"(<textAnimatorDesc>
    <textGlobalOption><param name="anchorPointGrouping" value="character"/></textGlobalOption>
    <charAnimation>
        <effect>
            <param name="transY" value="-30"/>
            <param name="rotationZ" value="40"/>
            <param name="scaleX" value="0.5"/>
            <param name="scaleY" value="0.5"/>
            <param name="opacity" value="0.15"/>
            <param name="fillColorRed" value="0.3"/>
            <param name="fillColorGreen" value="0.9"/>
            <param name="fillColorBlue" value="1"/>
        </effect>
        <selector>
            <param name="basedOn" value="glyphs"/>
            <param name="shape" value="rampUp"/>
            <animation paramName="offset"><key time="0" value="-1"/><key time="1000" value="1"/></animation>
        </selector>
    </charAnimation>
</textAnimatorDesc>)";

class AnimatedCaptionTest : public GlyphUpdateTest {
protected:
    void SetUp() override
    {
        GlyphUpdateTest::SetUp();
        resources = CVxTextRenderResources::Create(manager.get(), 2048);
        ASSERT_TRUE(resources);
        uniforms = VxCreateTextUniformBufferRecycler();
        vertices = VxCreateTextVertexBufferRecycler();
    }
    void TearDown() override
    {
        fill = SVxGlyphFillResources();
        vertices.reset();
        uniforms.reset();
        resources.reset();
        GlyphUpdateTest::TearDown();
    }

    // An outline in a fixed dark red under a slightly blurred gradient body whose colours follow
    // the text's.
    static CVxRefPtr<CVxTextLayerDesc> CaptionLayers()
    {
        CVxRefPtr<CVxTextLayerDesc> layers(new CVxTextLayerDesc(0));
        layers->setBaseColor(kDesignColor);
        layers->setAdjustColor(true);
        layers->addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, 12);
        layers->setLayerColor(0, 0.55f, 0.05f, 0.1f);
        layers->addBodyLayer(SVxTextLayer::GradientFill, 1, 0, 0, 0);
        layers->setLayerGradient(1, { { { 1, 0.95f, 0.4f, 1 }, 0 }, { { 1, 0.45f, 0, 1 }, 1 } }, 90);
        layers->setLayerFixedColor(1, false);
        layers->setLayerBlur(1, 2, false);
        return layers;
    }

    // Shadows, then every glyph's layers bottom to top, each through the glyph's animation.
    void DrawCaption(CQelTexture* frame, CVxTextCache& cache, const CVxZelvanTextLayoutPositioner& positioner,
        const CVxTextAnimatorEvaluator& evaluator)
    {
        const auto quadOf = [&](const CVxRectF& rect) {
            const std::array<float, 4> corners = positioner.mapRect(rect);
            return SVxRectF { corners[0], corners[1], corners[2], corners[3] };
        };
        DrawIntoPass(*context, frame, &kBackground, 1, *uniforms, *vertices,
            [&](const SVxTextRenderTarget& target, const CVxMatrix4x4& projection) {
                for (const bool shadows : { true, false }) {
                    for (const auto& [key, glyph] : cache.glyphs()) {
                        CVxMatrix4x4 mvp = projection;
                        float opacity = 1;
                        if (const SVxGlyphAnimState* state = evaluator.find(key)) {
                            mvp = projection * state->matrix;
                            opacity = state->value(VxTextAnimOpacity, 1);
                        }
                        if (shadows) {
                            if (!glyph.shadowTexture)
                                continue;
                            CVxMatrix4x4 offset = mvp;
                            offset.translate(kShadowOffset, -kShadowOffset);
                            SVxColor color = kShadowColor;
                            color.alpha *= opacity;
                            CVxTextRenderer::DrawColorQuad(*resources, target, glyph.shadowTexture.get(),
                                quadOf(glyph.shadowRect), color, 1, 0, offset, nullptr, nullptr, 1);
                            continue;
                        }
                        const std::vector<SVxTextLayer>& items = cache.layerDescFor(glyph.info)->layers();
                        for (std::size_t i = 0; i < items.size(); ++i) {
                            const SVxGlyphLayerImage& image = glyph.layerImages[i];
                            if (!image.texture)
                                continue;
                            const float alpha = items[i].opacity * opacity;
                            if (image.colored) {
                                CVxTextRenderer::DrawTextureQuad(*resources, target, image.texture.get(),
                                    quadOf(image.rect), 1, 0, mvp, nullptr, nullptr, alpha, 1);
                                continue;
                            }
                            SVxColor color = items[i].color;
                            color.alpha *= alpha;
                            CVxTextRenderer::DrawColorQuad(*resources, target, image.texture.get(), quadOf(image.rect),
                                color, 1, 0, mvp, nullptr, nullptr, 1);
                        }
                    }
                }
            });
    }

    std::unique_ptr<CVxTextRenderResources> resources;
    std::unique_ptr<CVxBufferRecycler> uniforms;
    std::unique_ptr<CVxBufferRecycler> vertices;
    SVxGlyphFillResources fill;
};

// The share of the frame's pixels that are clearly the caption's warm body colour.
double WarmShare(const SPathPicture& picture)
{
    int warm = 0;
    for (const auto& pixel : picture.pixels)
        warm += pixel[0] > 200 && pixel[1] > 80 && pixel[2] < 120 ? 1 : 0;
    return double(warm) / double(picture.pixels.size());
}

TEST_F(AnimatedCaptionTest, ACaptionAnimatesOverFramesAndItsCacheRebuildsOnlyWhatChanged)
{
    const auto layout = makeTestLayout({ "Tarnelo", kLatinFamily, kLayoutSize });
    const auto layers = CaptionLayers();
    const auto cache = CVxTextCache::Create(layout.get(), kLayoutSize, 1, kSceneScale, layers.get());
    ASSERT_TRUE(cache);
    const CVxRectF bounds = layout->boundingRect();
    const float box[4] = { bounds.x, bounds.y, bounds.width, bounds.height };
    const float anchor[2] = { kFrameWidth / 2.0f, kFrameHeight / 2.0f };
    CVxRefPtr<CVxZelvanTextLayoutPositioner> positioner(
        new CVxZelvanTextLayoutPositioner(box, anchor, 0, 0, kSceneScale));
    CVxStoryboardParamRegistry registry(false);
    const auto desc = ReadTextAnimatorDesc(registry, kAnimatorDesc);
    ASSERT_TRUE(desc);
    const CVxRefPtr<CQelTexture> frame = Target(kFrameWidth, kFrameHeight);
    SVxTextTrackState track;

    std::vector<SGpuWork> work;
    std::vector<double> warmth;
    for (const double time : { 0.0, 250.0, 500.0, 750.0, 1000.0, 1000.0 }) {
        track.time = time;
        ParseTextAnimatorDesc(desc.get(), track, nullptr);
        ASSERT_TRUE(track.animatorList);
        const CVxTextAnimatorEvaluator evaluator(track.animatorList.get(), layout.get(), positioner.get());
        SVxGlyphColorOverrides overrides;
        overrides.textColor = kDesignColor;
        overrides.hasTextColor = true;
        overrides.secondaryColor = { 0, 0, 0, 1 };
        CollectGlyphColorOverrides(layout.get(), &evaluator, overrides.textColor, overrides.secondaryColor,
            overrides.textColors, overrides.secondaryColors);

        CGpuWorkCounter counter(gl());
        RenderTextCacheGlyphs(
            cache.get(), {}, renderer.get(), pathRenderer.get(), kShadowFeather, &overrides, {}, -1, true);
        work.push_back(counter.Take());
        const std::string name = "caption-animation-" + std::to_string(int(time)) + "ms";
        std::cout << name << ": " << work.back().text() << std::endl;
        RecordProperty(name, work.back().text());

        DrawCaption(frame.get(), *cache, *positioner, evaluator);
        const SPathPicture picture = Picture(frame.get());
        SavePathPicture(picture, name + (warmth.size() == 5 ? "-again" : ""));
        warmth.push_back(WarmShare(picture));
    }
    // The first frame builds everything; frames with glyphs on the move make again the bodies whose
    // colour the animator shifts; once the animation has passed, the same frame again costs nothing.
    EXPECT_GT(work[0].texturesMade, 0);
    EXPECT_GT(work[2].draws, 0);
    EXPECT_LT(work[2].texturesMade, work[0].texturesMade);
    EXPECT_TRUE(work[5].none()) << work[5].text();
    // The caption fades in: faint and cool at first, its warm body whole at the end.
    EXPECT_LT(warmth[0], 0.001);
    EXPECT_GT(warmth[4], 0.02);
    EXPECT_LT(warmth[2], warmth[4]);
    EXPECT_NEAR(warmth[5], warmth[4], 1e-9);
}

} // namespace
