/*
 * Checks how a context set makes, keeps and drives one context per graph node. The fixture's
 * provider takes the place of the renderer's descriptors: it records each name it is asked for and
 * hands out a test descriptor whose flags and ability to make contexts the test chooses. The
 * recorded names show when the set really made something and when it answered from what it had
 * stored.
 */
#include "CTestEffectDescriptor.h"
#include "CVxGraphEffectInstanceContextSet.h"
#include "GraphNodeTest.h"

#include <gtest/gtest.h>

namespace {

class CVxGraphEffectInstanceContextSetTest : public GraphNodeTest {
protected:
    // A set whose provider hands out a descriptor of the given shape for every name it is asked.
    std::unique_ptr<CVxGraphEffectInstanceContextSet> SetOf(std::uint32_t flags, bool hasContexts)
    {
        STestEffectShape shape;
        shape.flags = flags;
        shape.hasContexts = hasContexts;
        m_descriptor = CTestEffectDescriptor::create("box blur", shape);
        // Captures the fixture, so a set must not outlive the test that made it.
        auto provider = [this](const CVxByteArray& name, IVxEffectDescriptor** out) {
            asked.push_back(name);
            // The receiver takes over the reference it is given, so one is added for it and the
            // fixture keeps its own.
            m_descriptor->AddRef();
            *out = m_descriptor.get();
        };
        return std::make_unique<CVxGraphEffectInstanceContextSet>(true, provider, CVxRefPtr<CVxExpressionVarCtx>());
    }

    std::vector<CVxByteArray> asked;

private:
    // Read by the provider at each call: after a second SetOf, an earlier set would be handed the
    // new descriptor as well.
    CVxComPtr<CTestEffectDescriptor> m_descriptor;
};

TEST_F(CVxGraphEffectInstanceContextSetTest, ANodeKeepsOneContextWhoseEffectContextGetsTheHooks)
{
    const auto set = SetOf(VxVideoEffectUsesContext, true);
    const auto node = Node(R"(<effectNode effectName="boxBlur"/>)");
    CVxGraphEffectInstanceContext* context = set->GetOrCreateContext(node.get());
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(set->GetOrCreateContext(node.get()), context);
    // Two requests, one question to the provider: the second was answered from the stored context.
    // The graph's "boxBlur" is asked for under the descriptor's name, "box blur".
    EXPECT_EQ(asked, std::vector<CVxByteArray> { "box blur" });
    ASSERT_NE(context->effectContext(), nullptr);
    EXPECT_TRUE(context->effectContext()->GetCreationFlag());

    // The cast holds because the fixture's provider hands out only test descriptors.
    auto* effectContext = static_cast<CTestEffectContext*>(context->effectContext());
    set->Notify(nullptr, nullptr, nullptr);
    set->ReleaseCachedResources(nullptr, nullptr, nullptr);
    set->Cleanup(nullptr, nullptr, nullptr);
    // Each of the three calls on the set must reach the node's effect context exactly once; Notify
    // is the one counted as a reset.
    EXPECT_EQ(effectContext->resets, 1);
    EXPECT_EQ(effectContext->cacheReleases, 1);
    EXPECT_EQ(effectContext->cleanups, 1);
}

// The descriptor could make contexts here, but its flags do not say that the effect uses one. The
// node then gets its own context with a null effect context.
TEST_F(CVxGraphEffectInstanceContextSetTest, AnEffectContextIsMadeOnlyForEffectsThatUseOne)
{
    const auto set = SetOf(VxVideoEffectNeedsSettings, true);
    const auto blur = Node(R"(<effectNode effectName="boxBlur"/>)");
    ASSERT_NE(set->GetOrCreateContext(blur.get()), nullptr);
    EXPECT_EQ(set->GetOrCreateContext(blur.get())->effectContext(), nullptr);

    // A node without a graph effect asks for no descriptor and still gets a context.
    std::unique_ptr<CVxGraphParamSet> nameless;
    // The unknown effect name is logged while the node is read; capturing it keeps it out of this
    // test's output.
    debugOutputOf([&] { nameless = Node(R"(<effectNode effectName="Storyboard"/>)"); });
    ASSERT_NE(set->GetOrCreateContext(nameless.get()), nullptr);
    // Still the single question from the blur node.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(set->GetOrCreateContext(nullptr), nullptr);
}

TEST_F(CVxGraphEffectInstanceContextSetTest, AContextThatCannotBeMadeIsNotStoredSoTheNextRequestTriesAgain)
{
    const auto set = SetOf(VxVideoEffectUsesContext, false);
    const auto node = Node(R"(<effectNode effectName="boxBlur"/>)");
    EXPECT_EQ(set->GetOrCreateContext(node.get()), nullptr);
    EXPECT_EQ(set->GetOrCreateContext(node.get()), nullptr);
    // The provider was asked both times, so the failed context was not stored, not even as null.
    EXPECT_EQ(asked.size(), 2u);

    // A plug-in node without a plug-in host has no instance to hold.
    const auto withContexts = SetOf(VxVideoEffectUsesContext, true);
    std::unique_ptr<CVxGraphParamSet> plugin = std::make_unique<CVxGraphParamSet>(registry.get());
    CVxGraphParamTemplate pluginTemplate(CVxGraphParamTemplate::kPluginKind, CVxString("plugin:com.test.filter"));
    plugin->SetEffectDef(&pluginTemplate);
    EXPECT_EQ(withContexts->GetOrCreateContext(plugin.get()), nullptr);
    // The question about the descriptor came first, under one name shared by plug-in nodes instead
    // of the plug-in's own id; the request failed after that.
    EXPECT_EQ(asked.back(), CVxByteArray("plugin video fx"));
}

TEST_F(CVxGraphEffectInstanceContextSetTest, GettersReadTheNodeAndReportWrongTypes)
{
    const auto set = SetOf(0, false);
    const auto node = Node(R"(<effectNode effectName="boxBlur"><param name="radius" value="expr:TIME + 1"/>
        </effectNode>)");
    CVxGraphEffectInstanceContext* context = set->GetOrCreateContext(node.get());
    ASSERT_NE(context, nullptr);
    // The second argument is the time the expression sees: TIME + 1 at 41 gives 42.
    EXPECT_EQ(context->GetFloat(CVxString("radius"), 41), 42.0);

    // Starts as true, and the colour below as opaque white, so the neutral values checked
    // afterwards must come from the getters.
    bool boolean = true;
    EXPECT_EQ(debugOutputOf([&] { boolean = context->GetBoolean(CVxString("radius")); }),
        "Parameter radius type is not boolean!\n");
    EXPECT_FALSE(boolean);
    SVxColor color { 1, 1, 1, 1 };
    EXPECT_EQ(debugOutputOf([&] { color = context->GetColor(CVxString("radius")); }),
        "Parameter radius type is not SVxColor!\n");
    EXPECT_EQ(color.alpha, 0.0f);
    EXPECT_EQ(debugOutputOf([&] { boolean = context->GetBoolean(CVxString("missing")); }),
        "Invalid parameter name missing\n");

    // Without a template every getter is neutral and silent.
    CVxGraphParamSet empty(registry.get());
    CVxGraphEffectInstanceContext emptyContext(&empty, nullptr, nullptr);
    EXPECT_EQ(debugOutputOf([&] { color = emptyContext.GetColor(CVxString("radius")); }), "");
    EXPECT_EQ(color.red, 0.0f);
}

} // namespace
