#include "CStandInEffect.h"
#include "CVxGraphEffectManager.h"
#include "CVxGraphParamRegistry.h"
#include "CVxGraphRendererContext.h"
#include "GpuEffectTest.h"
#include "GraphNodeTest.h"
#include "IVxEffectDescriptor.h"
#include "PluxTestHost.h"
#include "VxRenderVideoEffect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

// Graph nodes rendered through the graph effect manager on the real OpenGL back end, against the
// built-in effect they wrap rendered directly. The ok test plug-in is loaded, so its filter is a
// graph effect too.
class GraphNodeRenderTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        m_host->loadPlugins(pluxTestPaths({ PLUX_TEST_PLUGIN_OK }));
        // Made after the plug-ins loaded, so that it holds their templates.
        m_registry = std::make_unique<CVxGraphParamRegistry>();
        IVxEffectDescriptor* made = nullptr;
        ASSERT_EQ(CreateBuiltinVideoEffectDescriptor("graph renderer", &made), VxResultSuccess);
        const CVxComPtr<IVxEffectDescriptor> descriptor(made);
        // The renderer effect itself is not needed: a stand-in holds its sub-effects.
        auto* renderer = new CStandInEffect();
        renderer->InitEffect(descriptor.get(), manager.get(), 0);
        m_renderer = CVxComPtr<IVxVideoEffect>(renderer->videoEffect());
        m_blur = CreateEffect("gaussian blur");
        m_renderer->SetSubEffect("gaussian blur", m_blur.get());
        m_plugin = CreateEffect("plugin video fx");
        m_renderer->SetSubEffect("plugin video fx", m_plugin.get());
        m_effects = CVxGraphEffectManager::Create(m_renderer.get(), m_registry.get(), manager.get());
        m_contexts = BuiltinGraphContextSet();
    }
    void TearDown() override
    {
        // The clean-up a renderer context runs: the plug-in nodes' instances are cleaned up and
        // given back to the host before it goes.
        m_contexts->Cleanup(nullptr, nullptr, nullptr);
        m_contexts.reset();
        m_effects.reset();
        m_plugin.reset();
        m_blur.reset();
        m_renderer.reset();
        m_registry.reset();
        m_host.reset();
        GpuEffectTest::TearDown();
    }

    std::unique_ptr<CVxGraphParamSet> Node(const char* element) { return GraphNodeOf(m_registry.get(), element); }

    CVxRefPtr<CPluxHost> m_host { new CPluxHost };
    std::unique_ptr<CVxGraphParamRegistry> m_registry;
    CVxComPtr<IVxVideoEffect> m_renderer;
    CVxComPtr<IVxVideoEffect> m_plugin;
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
    ASSERT_EQ(
        RenderVideoEffect(m_blur.get(), inputs, 1, settings.get(), nullptr, 0, &geometry, 0, &made), VxResultSuccess);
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
    // A plug-in node of a plug-in the host lacks has no instance context.
    CVxGraphParamTemplate pluginTemplate(CVxGraphParamTemplate::kPluginKind, CVxString("plugin:com.test.absent"));
    CVxGraphParamSet plugin(m_registry.get());
    plugin.SetEffectDef(&pluginTemplate);
    const std::string log
        = debugOutputOf([&] { rendered = m_effects->RenderNode(&plugin, inputs, 1, m_contexts.get(), &info); });
    EXPECT_EQ(rendered.get(), nullptr);
    EXPECT_NE(log.find("Missing Graph effect instance context!"), std::string::npos) << log;
}

TEST_F(GraphNodeRenderTest, APluginNodeRendersThroughThePluginWithItsGraphValues)
{
    const CVxComPtr<IVxVideoFrame> input = FrameOf(SCpuImage(16, 8, { 0.2f, 0.4f, 0.6f, 1.0f }));
    IVxVideoFrame* const inputs[] = { input.get() };
    const SVxDefaultGeometry geometry { 16, 8, { 1, 1 }, { 1, 1 } };
    SVxGraphNodeRenderInfo info;
    info.targetDescription = &geometry;

    // The test filter draws its source inverted.
    const auto filter = Node(R"(<effectNode effectName="plugin:com.test.filter"/>)");
    const CVxComPtr<IVxVideoFrame> inverted = m_effects->RenderNode(filter.get(), inputs, 1, m_contexts.get(), &info);
    ASSERT_NE(inverted.get(), nullptr);
    ASSERT_NE(inverted.get(), input.get());
    const SCpuImage read = Read(inverted.get());
    ASSERT_EQ(read.width, 16);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(read.at(5, 3)[c], 0.8f - 0.2f * c, 1.5f / 255) << c;

    // The plug-in reads its "behaviour" from the node: it answers the pass-through query with the
    // source pin, so the node gives its input; "fail" fails the render and the node gives nothing.
    const auto passing = Node(R"(<effectNode effectName="plugin:com.test.filter">
        <param name="behaviour" value="pass:Source"/></effectNode>)");
    EXPECT_EQ(m_effects->RenderNode(passing.get(), inputs, 1, m_contexts.get(), &info).get(), input.get());
    const auto failing = Node(R"(<effectNode effectName="plugin:com.test.filter">
        <param name="behaviour" value="fail"/></effectNode>)");
    CVxComPtr<IVxVideoFrame> failed;
    debugOutputOf([&] { failed = m_effects->RenderNode(failing.get(), inputs, 1, m_contexts.get(), &info); });
    EXPECT_EQ(failed.get(), nullptr);
}

TEST_F(GraphNodeRenderTest, TheSegmentationSourceIsSetFromAnotherThreadWhileNodesRender)
{
    IVxEffectDescriptor* made = nullptr;
    ASSERT_EQ(CreateBuiltinVideoEffectDescriptor("graph renderer", &made), VxResultSuccess);
    const CVxComPtr<IVxEffectDescriptor> descriptor(made);
    IVxEffectContext* createdContext = nullptr;
    ASSERT_EQ(descriptor->CreateEffectContext(false, &createdContext), VxResultSuccess);
    const CVxComPtr<IVxEffectContext> context(createdContext);
    auto* graphContext = dynamic_cast<CVxGraphRendererContext*>(context.get());
    ASSERT_NE(graphContext, nullptr);
    IVxGraphRendererContext* consumer = nullptr;
    ASSERT_EQ(
        context->QueryInterface(IID_IVxGraphRendererContext, reinterpret_cast<void**>(&consumer)), VxResultSuccess);
    const CVxComPtr<IVxGraphRendererContext> held(consumer);

    const CVxComPtr<IVxVideoFrame> input = FrameOf(SCpuImage(16, 16, { 1, 0, 0, 1 }));
    IVxVideoFrame* const inputs[] = { input.get() };
    const auto node = Node(R"(<effectNode effectName="gaussianBlur"><param name="radius" value="2"/></effectNode>)");
    const SVxDefaultGeometry geometry { 16, 16, { 1, 1 }, { 1, 1 } };
    // The video graph's thread hands over new sources, as it does before every frame.
    std::atomic<bool> rendering { true };
    std::thread videoGraph([&] {
        for (int i = 0; rendering; ++i) {
            IUnknown* source = i % 3 == 2 ? nullptr : static_cast<IUnknown*>(input.get());
            consumer->SetDetectionData(source);
        }
        consumer->SetDetectionData(input.get());
    });
    for (int frame = 0; frame < 30; ++frame) {
        SVxGraphNodeRenderInfo info;
        info.targetDescription = &geometry;
        info.segmentationSource = graphContext->GetSegmentationSource();
        const CVxComPtr<IVxVideoFrame> rendered = m_effects->RenderNode(node.get(), inputs, 1, m_contexts.get(), &info);
        ASSERT_NE(rendered.get(), nullptr) << frame;
    }
    rendering = false;
    videoGraph.join();
    EXPECT_EQ(graphContext->GetSegmentationSource().get(), static_cast<IUnknown*>(input.get()));
}

} // namespace
