#include "CStandInEffect.h"
#include "CVxGraphEffectManager.h"
#include "CVxGraphParamRegistry.h"
#include "GpuEffectTest.h"
#include "GraphNodeTest.h"
#include "IVxEffectDescriptor.h"
#include "VxRenderVideoEffect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Graph nodes rendered through the graph effect manager on the real OpenGL back end, against the
// built-in effect they wrap rendered directly.
class GraphNodeRenderTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        IVxEffectDescriptor* made = nullptr;
        ASSERT_EQ(CreateBuiltinVideoEffectDescriptor("graph renderer", &made), VxResultSuccess);
        const CVxComPtr<IVxEffectDescriptor> descriptor(made);
        // The renderer effect itself is not needed: a stand-in holds its sub-effects.
        auto* renderer = new CStandInEffect();
        renderer->InitEffect(descriptor.get(), manager.get(), 0);
        m_renderer = CVxComPtr<IVxVideoEffect>(renderer->videoEffect());
        m_blur = CreateEffect("gaussian blur");
        m_renderer->SetSubEffect("gaussian blur", m_blur.get());
        m_effects = CVxGraphEffectManager::Create(m_renderer.get(), &m_registry, manager.get());
        m_contexts = BuiltinGraphContextSet();
    }
    void TearDown() override
    {
        m_contexts.reset();
        m_effects.reset();
        m_blur.reset();
        m_renderer.reset();
        GpuEffectTest::TearDown();
    }

    std::unique_ptr<CVxGraphParamSet> Node(const char* element) { return GraphNodeOf(&m_registry, element); }

    CVxGraphParamRegistry m_registry;
    CVxComPtr<IVxVideoEffect> m_renderer;
    CVxComPtr<IVxVideoEffect> m_blur;
    std::unique_ptr<CVxGraphEffectManager> m_effects;
    std::unique_ptr<CVxGraphEffectInstanceContextSet> m_contexts;
};

TEST_F(GraphNodeRenderTest, AGaussianBlurNodeRendersWhatTheBuiltinBlurRenders)
{
    const SCpuImage picture = SCpuImage::Generate(96, 64, [](int x, int y) {
        return RgbaF { (x / 8 + y / 8) % 2 ? 1.0f : 0.0f, float(x) / 95, float(y) / 63, 1.0f };
    });
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    IVxVideoFrame* const inputs[] = { input.get() };
    const auto node = Node(R"(<effectNode effectName="gaussianBlur"><param name="radius" value="6"/></effectNode>)");
    // The node's geometry, as the renderer hands it on.
    const SVxDefaultGeometry geometry { 96, 64, { 1, 1 }, { 1, 1 } };
    SVxGraphNodeRenderInfo info;
    info.localTime = 40;
    info.targetDescription = &geometry;
    const CVxComPtr<IVxVideoFrame> rendered = m_effects->RenderNode(node.get(), inputs, 1, m_contexts.get(), &info);
    ASSERT_NE(rendered.get(), nullptr);
    EXPECT_NE(rendered.get(), input.get());

    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(m_blur.get());
    settings->SetFloatParam(100, 6);
    settings->SetTimes(40000, 0, 0);
    IVxVideoFrame* made = nullptr;
    ASSERT_EQ(RenderVideoEffect(m_blur.get(), inputs, 1, settings.get(), nullptr, 0, &geometry, 0, &made),
        VxResultSuccess);
    const CVxComPtr<IVxVideoFrame> direct(made);

    const SCpuImage expected = Read(direct.get());
    const SCpuImage actual = Read(rendered.get());
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    float worst = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::fabs(actual.pixels[i][c] - expected.pixels[i][c]));
    }
    EXPECT_LE(worst, 1.0f / 255);
    // The blur did blur: a checker edge is no longer sharp.
    EXPECT_GT(actual.at(8, 4)[0], 0.05f);
    EXPECT_LT(actual.at(8, 4)[0], 0.95f);
}

TEST_F(GraphNodeRenderTest, ANodeWithoutItsEffectOrContextRendersNothingAndSaysWhy)
{
    const CVxComPtr<IVxVideoFrame> input = FrameOf(SCpuImage(8, 8, { 1, 0, 0, 1 }));
    IVxVideoFrame* const inputs[] = { input.get() };
    SVxGraphNodeRenderInfo info;
    // "box blur" is no sub-effect of this renderer: the graph effect exists, its wrapped effect not.
    const auto boxBlur = Node(R"(<effectNode effectName="boxBlur"/>)");
    CVxComPtr<IVxVideoFrame> rendered;
    debugOutputOf([&] { rendered = m_effects->RenderNode(boxBlur.get(), inputs, 1, m_contexts.get(), &info); });
    EXPECT_EQ(rendered.get(), nullptr);
    // Without a context set or record the input passes.
    EXPECT_EQ(m_effects->RenderNode(boxBlur.get(), inputs, 1, nullptr, &info).get(), input.get());
    // A plug-in node without a plug-in host has no instance context.
    CVxGraphParamTemplate pluginTemplate(CVxGraphParamTemplate::kPluginKind, CVxString("plugin:com.test.filter"));
    CVxGraphParamSet plugin(&m_registry);
    plugin.SetEffectDef(&pluginTemplate);
    const std::string log
        = debugOutputOf([&] { rendered = m_effects->RenderNode(&plugin, inputs, 1, m_contexts.get(), &info); });
    EXPECT_EQ(rendered.get(), nullptr);
    EXPECT_NE(log.find("Missing Graph effect instance context!"), std::string::npos) << log;
}

} // namespace
