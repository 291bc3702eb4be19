/*
 * Follows a loaded filter plug-in into the graph, first as a template of parameter definitions and
 * then as an instance that gets its values from a graph node. The fixture loads the test plug-in,
 * builds the registry and takes the built-in context set. A test then makes a node from XML, gets
 * its context from the set and queries the context's instance through its callback. Contexts refer
 * to nodes and nodes to the registry, so teardown runs in the reverse of that order.
 */
#include "CVxGraphEffectInstanceContextSet.h"
#include "CVxGraphParamSet.h"
#include "CVxPluginGraphEffectInstanceContext.h"
#include "GraphNodeTest.h"
#include "PluxTestHost.h"
#include "VxBuiltinEffects.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CVxPluginGraphEffectTest : public PluxHostTest {
protected:
    void SetUp() override
    {
        PluxHostTest::SetUp();
        m_host->loadPlugins(pluxTestPaths({ PLUX_TEST_PLUGIN_OK }));
        // Has to come after loadPlugins, because the registry holds templates for the plug-ins
        // loaded by the time it is made.
        m_registry = std::make_unique<CVxGraphParamRegistry>();
        m_contexts = BuiltinGraphContextSet();
    }
    void TearDown() override
    {
        m_contexts.reset();
        m_nodes.clear();
        m_registry.reset();
        PluxHostTest::TearDown();
    }

    CVxGraphParamSet* Node(const std::string& element)
    {
        // m_nodes owns the node, so the raw pointer handed out stays valid until TearDown. Growth
        // of the vector moves the owning pointers, not the nodes.
        m_nodes.push_back(GraphNodeOf(m_registry.get(), element));
        return m_nodes.back().get();
    }
    CVxPluginGraphEffectInstanceContext* PluginContext(CVxGraphParamSet* node)
    {
        // Null means either no context at all or one of another type, so tests assert on the
        // result before using it.
        return dynamic_cast<CVxPluginGraphEffectInstanceContext*>(m_contexts->GetOrCreateContext(node));
    }
    const SVxStoryboardParamDef* Def(const char* effect, const char* name) const
    {
        const CVxGraphParamTemplate* graphTemplate = m_registry->FindTemplate(CVxString(effect));
        // An unknown effect and an unknown parameter both give null.
        return graphTemplate ? graphTemplate->FindDef(CVxString(name)) : nullptr;
    }
    static bool Ask(CPluxVideoEffectInstance* instance, const char* name, double time, void* a, void* b = nullptr,
        void* c = nullptr, void* d = nullptr)
    {
        // The callback takes no time, so it is set on the instance beforehand. The outputs are
        // untyped: the variable passed must fit the parameter, a double for a float or colour
        // component, an int32 for a bool, a const char* for a string.
        instance->setTime(time);
        void* const outputs[4] = { a, b, c, d };
        return instance->callCallback(CVxByteArray(name), outputs);
    }

    std::unique_ptr<CVxGraphParamRegistry> m_registry;
    std::vector<std::unique_ptr<CVxGraphParamSet>> m_nodes;
    std::unique_ptr<CVxGraphEffectInstanceContextSet> m_contexts;
};

TEST_F(CVxPluginGraphEffectTest, EveryFilterPluginBecomesATemplateOfItsParameters)
{
    EXPECT_EQ(m_registry->FindTemplate(CVxString("plugin:com.test.transition")), nullptr);
    ASSERT_NE(m_registry->FindTemplate(CVxString("plugin:com.test.filter")), nullptr);
    EXPECT_EQ(m_registry->FindTemplate(CVxString("plugin:com.test.filter"))->kind(), 10000);

    const struct {
        const char* name;
        std::int32_t type;
        double defaultValue, minValue, maxValue;
    } floats[] = {
        { "amount", VxStoryboardParamFloat, 0.5, 0, 2 },
        { "count", VxStoryboardParamFloat, 3, 1, 9 },
    };
    // "count" is a whole number to the plug-in but a float in the template, which is why a node
    // can hold 7.5 for it.
    for (const auto& expected : floats) {
        const SVxStoryboardParamDef* def = Def("plugin:com.test.filter", expected.name);
        ASSERT_NE(def, nullptr) << expected.name;
        EXPECT_EQ(def->type, expected.type) << expected.name;
        EXPECT_EQ(def->defaultValue, expected.defaultValue) << expected.name;
        EXPECT_EQ(def->minValue, expected.minValue) << expected.name;
        EXPECT_EQ(def->maxValue, expected.maxValue) << expected.name;
    }
    ASSERT_NE(Def("plugin:com.test.filter", "invert"), nullptr);
    EXPECT_TRUE(Def("plugin:com.test.filter", "invert")->defaultBool);
    ASSERT_NE(Def("plugin:com.test.filter", "tint"), nullptr);
    EXPECT_EQ(Def("plugin:com.test.filter", "tint")->defaultColor.green, 0.5f);
    ASSERT_NE(Def("plugin:com.test.filter", "label"), nullptr);
    EXPECT_EQ(Def("plugin:com.test.filter", "label")->defaultString, CVxString("hello"));
    EXPECT_EQ(Def("plugin:com.test.filter", "label")->stringKind, 2);
    // A choice has none.
    EXPECT_EQ(Def("plugin:com.test.filter", "mode"), nullptr);
}

TEST_F(CVxPluginGraphEffectTest, APluginNodesInstanceAsksTheGraphForItsValues)
{
    CVxGraphParamSet* node = Node(R"(<effectNode effectName="plugin:com.test.filter">
        <param name="count" value="7.5"/><param name="label" value="from graph"/>
        <param name="invert" value="false"/>
        <animation paramName="amount"><key time="0" value="0"/><key time="1000" value="2"/></animation>
        </effectNode>)");
    EXPECT_EQ(node->FindValue(CVxString("count"))->number, 7.5);
    CVxPluginGraphEffectInstanceContext* context = PluginContext(node);
    ASSERT_NE(context, nullptr);
    // A second request for the same node returns the context already made.
    EXPECT_EQ(m_contexts->GetOrCreateContext(node), context);
    CPluxVideoEffectInstance* instance = context->instance();
    ASSERT_NE(instance, nullptr);

    double amount = -1;
    // Time 500 lies halfway between the keys 0 at 0 and 2 at 1000, so the answer is 1.0.
    EXPECT_TRUE(Ask(instance, "amount", 500, &amount));
    EXPECT_EQ(amount, 1.0);
    // Starts at 7 so that a written 0 shows. The default is true, so 0 also proves that the node's
    // value wins.
    std::int32_t invert = 7;
    EXPECT_TRUE(Ask(instance, "invert", 0, &invert));
    EXPECT_EQ(invert, 0);
    double rgba[4] = { -1, -1, -1, -1 };
    // A colour needs four outputs. With three the call returns false, yet green has already been
    // written, so a false result does not mean the outputs are untouched.
    EXPECT_FALSE(Ask(instance, "tint", 0, &rgba[0], &rgba[1], &rgba[2]));
    EXPECT_EQ(rgba[1], 0.5);
    EXPECT_EQ(rgba[3], -1);
    EXPECT_TRUE(Ask(instance, "tint", 0, &rgba[0], &rgba[1], &rgba[2], &rgba[3]));
    const char* first = nullptr;
    EXPECT_TRUE(Ask(instance, "label", 0, &first));
    EXPECT_STREQ(first, "from graph");
    // Integers and choices are not answered, nor a missing output.
    std::int32_t count = -1;
    EXPECT_FALSE(Ask(instance, "count", 0, &count));
    EXPECT_FALSE(Ask(instance, "mode", 0, &count));
    EXPECT_FALSE(Ask(instance, "amount", 0, nullptr));

    // Starts as true, so the false checked below can only come from the call.
    bool answered = true;
    EXPECT_NE(debugOutputOf([&] { answered = Ask(instance, "nope", 0, &amount); })
                  .find("Unknown parameter 'nope' in plugin 'com.test.filter'"),
        std::string::npos);
    EXPECT_FALSE(answered);
}

TEST_F(CVxPluginGraphEffectTest, TheInstanceStopsAskingOnceTheNodeContextIsGone)
{
    CVxGraphParamSet* node = Node(R"(<effectNode effectName="plugin:com.test.filter"/>)");
    CVxPluginGraphEffectInstanceContext* context = PluginContext(node);
    ASSERT_NE(context, nullptr);
    // This extra reference keeps the instance alive when the context set is destroyed on the next
    // line.
    const CVxRefPtr<CPluxVideoEffectInstance> instance = VxShareRef(context->instance());
    m_contexts.reset();
    double amount = -1;
    // Not even the default 0.5 is given; the output keeps its -1.
    EXPECT_FALSE(Ask(instance.get(), "amount", 0, &amount));
    EXPECT_EQ(amount, -1);
}

TEST_F(CVxPluginGraphEffectTest, AnUnloadedPluginGivesNoContext)
{
    // Built by hand because the registry has no template for a plug-in that is not loaded. It is
    // declared before the node, which is given only a raw pointer to it, and so outlives the node.
    auto graphTemplate = std::make_unique<CVxGraphParamTemplate>(
        CVxGraphParamTemplate::kPluginKind, CVxString("plugin:com.test.absent"));
    CVxGraphParamSet node(m_registry.get());
    node.SetEffectDef(graphTemplate.get());
    EXPECT_EQ(m_contexts->GetOrCreateContext(&node), nullptr);
}

} // namespace
