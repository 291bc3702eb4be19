/*
 * Tests how plug-in effects appear as application effects and how a plug-in reads parameter values
 * back through them. The fixture loads a test plug-in and registers its effects in a table, from
 * which the tests take descriptors and create instances. Creating the effect object of an instance
 * also makes a plug-in instance, and the tests question that one through callCallback as a plug-in
 * would. The cases cover declared parameters, menus, keyframes, transition progress, simultaneous
 * requests from two threads, and a plug-in instance that outlives its application instance.
 */
#include "CVxAppFxInstance.h"
#include "CVxPluginVideoAppFxDesc.h"
#include "CVxPluginVideoAppFxInstance.h"
#include "IVxEffectContext.h"
#include "PluxTestHost.h"
#include "SPluxPluginEntry.h"
#include "VxBuiltinEffects.h"
#include "VxPluginEffectInstanceOf.h"
#include "VxPluxHostSuites.h"
#include "VxRegisterPluginAppEffects.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using AppFxTable = std::unordered_map<CVxByteArray, std::unique_ptr<CVxAppFxDesc>>;

// Holds a fresh table of registered effects for each test, since the framework constructs a new
// fixture object every time.
class CVxPluginVideoAppFxTest : public PluxHostTest {
protected:
    void SetUp() override
    {
        PluxHostTest::SetUp();
        // Loading comes before registration, because RegisterPluginAppEffects can only enter
        // plug-ins that are already there.
        m_host->loadPlugins(pluxTestPaths({ PLUX_TEST_PLUGIN_OK }));
        RegisterPluginAppEffects(&m_table);
    }
    void TearDown() override
    {
        // The descriptors are destroyed before the base fixture is torn down. Left to the member's
        // destructor, they would go only after it.
        m_table.clear();
        PluxHostTest::TearDown();
    }

    // Answers null for an unknown name, so tests that are about registration assert on the result
    // before they use it.
    const CVxAppFxDesc* Desc(const char* name) const
    {
        const auto found = m_table.find(CVxByteArray(name));
        return found == m_table.end() ? nullptr : found->second.get();
    }
    // An application instance of the filter and the plug-in instance it made.
    CVxRefPtr<CVxAppFxInstance> Filter(CVxRefPtr<CPluxVideoEffectInstance>* pluginInstance)
    {
        // The local context is released on return, and the plug-in instance lives on through the
        // caller's reference. The caller has to keep the returned application instance as well,
        // because requests for values are answered only while it exists.
        CVxRefPtr<CVxAppFxInstance> instance = Desc("plugin:com.test.filter")->createInstance();
        CVxComPtr<IVxEffectContext> context;
        instance->getEffectObject(&context, true);
        *pluginInstance = VxPluginEffectInstanceOf(context.get());
        instance->detachEffect(nullptr);
        return instance;
    }
    // Sets the time on the instance and then requests the value, so the time stays in force for
    // later calls. Outputs that are not given are passed as null, which is enough for the types
    // that write a single value.
    static bool Ask(CPluxVideoEffectInstance* instance, const char* name, double time, void* a, void* b = nullptr,
        void* c = nullptr, void* d = nullptr)
    {
        instance->setTime(time);
        void* const outputs[4] = { a, b, c, d };
        return instance->callCallback(CVxByteArray(name), outputs);
    }

    AppFxTable m_table;
};

TEST_F(CVxPluginVideoAppFxTest, EveryPluginBecomesAnAppEffectWithItsParameters)
{
    ASSERT_NE(Desc("plugin:com.test.filter"), nullptr);
    ASSERT_NE(Desc("plugin:com.test.transition"), nullptr);
    EXPECT_FALSE(Desc("plugin:com.test.filter")->isTransition());
    EXPECT_TRUE(Desc("plugin:com.test.transition")->isTransition());
    // The expected built-in name is a general one and not the plug-in's own: the effects are told
    // apart by their table key.
    EXPECT_EQ(Desc("plugin:com.test.filter")->getBuiltinEffectName(), CVxByteArray("plugin video fx"));

    const CVxAppFxDesc& filter = *Desc("plugin:com.test.filter");
    // The ids run downwards from -1000000, one step per parameter: amount is number 0, and mode,
    // number 6, gets -1000006. Moving an entry in the plug-in would therefore change the ids
    // expected here.
    const struct {
        const char* name;
        std::int32_t id;
        std::int32_t type;
    } params[] = {
        { "amount", -1000000, VxParamTypeFloat },
        { "count", -1000001, VxParamTypeInt },
        { "invert", -1000002, VxParamTypeBoolean },
        { "tint", -1000003, VxParamTypeColor },
        { "label", -1000004, VxParamTypeString },
        { "behaviour", -1000005, VxParamTypeString },
        { "mode", -1000006, VxParamTypeMenu },
    };
    for (const auto& p : params) {
        const SVxAppFxParamDef* def = filter.findParamDef(CVxByteArray(p.name));
        ASSERT_NE(def, nullptr) << p.name;
        EXPECT_EQ(def->definition.id, p.id) << p.name;
        EXPECT_EQ(def->definition.type, p.type) << p.name;
    }
    // This parameter is found next to the seven listed above, so a search by name covers more than
    // that list.
    EXPECT_NE(filter.findParamDef(CVxByteArray("Filter Intensity")), nullptr);
    const SVxEffectParamDef& amount = filter.findParamDef(CVxByteArray("amount"))->definition;
    EXPECT_EQ(amount.floatDefault, 0.5);
    EXPECT_EQ(amount.floatMaximum, 2.0);
    EXPECT_EQ(filter.findParamDef(CVxByteArray("count"))->definition.intMaximum, 9);
    EXPECT_EQ(filter.findParamDef(CVxByteArray("invert"))->definition.booleanDefault, 1);
    EXPECT_EQ(filter.findParamDef(CVxByteArray("tint"))->definition.vectorDefault[1], 0.5f);
    EXPECT_EQ(filter.findParamDef(CVxByteArray("label"))->definition.defaultString, CVxString("hello"));
    EXPECT_EQ(filter.findParamDef(CVxByteArray("label"))->definition.stringKind, 2);
    const SVxAppFxMenuDef* mode = filter.findMenuDef(CVxByteArray("mode"));
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(mode->items.size(), 3u);
    // The default is kept as the id of an item, not as its index.
    EXPECT_EQ(mode->defaultItemId, CVxByteArray("B"));
    EXPECT_EQ(mode->items[2].second, CVxString("C"));
    const SVxEffectParamDef& tint = Desc("plugin:com.test.transition")->findParamDef(CVxByteArray("tint"))->definition;
    EXPECT_EQ(tint.vectorDefault[2], 1.0f);

    // A name already in the table keeps its effect.
    AppFxTable table;
    // The null entry serves as a marker. If registration replaced existing names, the lookup
    // afterwards would find a descriptor instead of null.
    table.emplace(CVxByteArray("plugin:com.test.filter"), nullptr);
    RegisterPluginAppEffects(&table);
    EXPECT_EQ(table.at(CVxByteArray("plugin:com.test.filter")), nullptr);
    EXPECT_NE(table.at(CVxByteArray("plugin:com.test.transition")), nullptr);
}

// A plug-in whose menu cannot be offered is not registered, and the log says why.
TEST_F(CVxPluginVideoAppFxTest, MenusNeedItemsAndADefaultAmongThem)
{
    static const PluxPlugin record = { 0, "com.test.menus", 1, 0, nullptr, nullptr };
    // With three items the valid default indices are 0 to 2, so 3 and -1 test both sides of the
    // range. The last case has index 0 and no items, and expects the message about missing items
    // rather than the one about the default.
    const struct {
        std::int32_t items;
        std::int32_t defaultIndex;
        const char* log;
    } cases[] = {
        { 3, 1, "" },
        { 3, 3, "Plugin menu paramter 'shape' has invalid default menu item!\n" },
        { 3, -1, "Plugin menu paramter 'shape' has invalid default menu item!\n" },
        { 0, 0, "Plugin menu paramter 'shape' has no menu items!\n" },
    };
    IVxEffectDescriptor* raw = nullptr;
    ASSERT_EQ(CreateBuiltinVideoEffectDescriptor("plugin video fx", &raw), VxResultSuccess);
    const CVxComPtr<IVxEffectDescriptor> builtin(raw);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.defaultIndex);
        SPluxPluginEntry entry;
        entry.record = &record;
        // Each case gets its own descriptor, so the parameter name shape is free again and no
        // items remain from the case before.
        entry.descriptor.reset(new CPluxVideoEffectDescriptor(&record, CVxString()));
        CPluxParameterDescriptor* shape = entry.descriptor->parameterSet()->defineParameter("shape", kPluxParamMenu);
        const char* const items[] = { "a", "b", "c" };
        PluxPropertySetHandle properties = shape->properties()->handle();
        // In the case without items the property is never set, instead of being set to an empty
        // list.
        if (c.items)
            pluxSetStringPropertyArray(properties, kPluxPropParamMenuItems, c.items, items);
        pluxSetIntProperty(properties, kPluxPropParamDefault, 0, c.defaultIndex);
        CVxPluginVideoAppFxDesc desc(&entry);
        bool declared = false;
        EXPECT_EQ(debugOutputOf([&] { declared = desc.declarePluginParams(builtin.get()); }), c.log);
        // An empty expected log means that the declaration must succeed, any message that it must
        // fail.
        EXPECT_EQ(declared, *c.log == 0);
        // Default index 1 in the list a, b, c gives the item id b.
        if (declared)
            EXPECT_EQ(desc.findMenuDef(CVxByteArray("shape"))->defaultItemId, CVxByteArray("b"));
    }
}

TEST_F(CVxPluginVideoAppFxTest, ThePluginReadsTheInstancesValuesAndKeyframesAtItsTime)
{
    CVxRefPtr<CPluxVideoEffectInstance> plugin;
    CVxRefPtr<CVxAppFxInstance> instance = Filter(&plugin);
    ASSERT_TRUE(plugin);
    SVxFxParamVal value;
    value.type = VxParamTypeFloat;
    value.value.floatValue = 0.25;
    ASSERT_TRUE(instance->setParamValueAtTime(CVxByteArray("amount"), 0, value));
    value.value.floatValue = 1.25;
    ASSERT_TRUE(instance->setParamValueAtTime(CVxByteArray("amount"), 80000, value));
    // The text contains characters that take two bytes in UTF-8, so a conversion that loses or
    // changes them on the way to the plug-in shows in the comparison below.
    instance->setStringParam("label", CVxString("Grüße"));
    instance->setMenuParamIndex("mode", 2);

    double amount = 0;
    // The keys lie at 0 and 80000, and time 40.0 on the plug-in's side corresponds to 40000 on
    // theirs, a factor of 1000. That is halfway, so linear interpolation gives 0.25 + (1.25 -
    // 0.25) / 2 = 0.75.
    EXPECT_TRUE(Ask(plugin.get(), "amount", 40.0, &amount));
    EXPECT_DOUBLE_EQ(amount, 0.75);
    std::int32_t count = 0;
    std::int32_t invert = 0;
    std::int32_t mode = 0;
    EXPECT_TRUE(Ask(plugin.get(), "count", 0, &count));
    EXPECT_TRUE(Ask(plugin.get(), "invert", 0, &invert));
    EXPECT_TRUE(Ask(plugin.get(), "mode", 0, &mode));
    // Neither count nor invert was set on this instance, so these are the defaults the plug-in
    // declared. The mode is the index set above.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(invert, 1);
    EXPECT_EQ(mode, 2);
    // The components start at -1, a value that none of the expected results has, so a component
    // that was not written is noticed.
    double rgba[4] = { -1, -1, -1, -1 };
    EXPECT_TRUE(Ask(plugin.get(), "tint", 0, &rgba[0], &rgba[1], &rgba[2], &rgba[3]));
    EXPECT_EQ(rgba[0], 1.0);
    EXPECT_EQ(rgba[1], 0.5);
    EXPECT_EQ(rgba[3], 1.0);
    const char* label = nullptr;
    EXPECT_TRUE(Ask(plugin.get(), "label", 0, &label));
    EXPECT_STREQ(label, "Grüße");

    // A null output pointer answers false; for a colour the components before it are written.
    EXPECT_FALSE(Ask(plugin.get(), "amount", 0, nullptr));
    double red = -1;
    EXPECT_FALSE(Ask(plugin.get(), "tint", 0, &red, nullptr));
    EXPECT_EQ(red, 1.0);
    EXPECT_EQ(debugOutputOf([&] { EXPECT_FALSE(Ask(plugin.get(), "other", 0, &amount)); }),
        "Unknown parameter 'other' in plugin 'com.test.filter'\n");
}

TEST_F(CVxPluginVideoAppFxTest, ATransitionReadsTheProgressOfItsPluginInstance)
{
    CVxRefPtr<CVxAppFxInstance> instance = Desc("plugin:com.test.transition")->createInstance();
    CVxComPtr<IVxEffectContext> context;
    instance->getEffectObject(&context, true);
    const CVxRefPtr<CPluxVideoEffectInstance> plugin = VxPluginEffectInstanceOf(context.get());
    ASSERT_TRUE(plugin);
    // The progress is set on the plug-in instance and must come back through the callback. It does
    // not follow from the time 10 in the request, and 0.375 is exact in binary, so plain equality
    // is enough.
    plugin->setProgress(0.375);
    double progress = 0;
    EXPECT_TRUE(Ask(plugin.get(), "Progress", 10, &progress));
    EXPECT_EQ(progress, 0.375);
    instance->detachEffect(nullptr);
}

// Two render threads ask for texts and colours at once; each keeps its own text.
TEST_F(CVxPluginVideoAppFxTest, TextAndColourRequestsFromTwoThreadsKeepTheirOwnAnswers)
{
    CVxRefPtr<CPluxVideoEffectInstance> plugin;
    CVxRefPtr<CVxAppFxInstance> instance = Filter(&plugin);
    instance->setStringParam("behaviour", CVxString("first"));
    // Runs on two threads at once, each with its own name and its own error string, so the threads
    // share only the plug-in instance and the captured fixture state.
    const auto ask = [&](const char* name, std::string* wrong) {
        for (int i = 0; i < 2000; ++i) {
            const char* text = nullptr;
            double rgba[4] = {};
            void* const textOutputs[4] = { &text, nullptr, nullptr, nullptr };
            void* const colourOutputs[4] = { &rgba[0], &rgba[1], &rgba[2], &rgba[3] };
            // The colour is requested between fetching the text and comparing it. This gives the
            // other thread time to overwrite the text if both used one buffer, and checks that a
            // colour request does not disturb it.
            if (!plugin->callCallback(CVxByteArray(name), textOutputs)
                || !plugin->callCallback(CVxByteArray("tint"), colourOutputs) || rgba[1] != 0.5)
                *wrong = "request failed";
            else if (std::string(text) != (std::string(name) == "label" ? "hello" : "first"))
                *wrong = text;
        }
    };
    std::string wrongA;
    std::string wrongB;
    std::thread a(ask, "label", &wrongA);
    std::thread b(ask, "behaviour", &wrongB);
    // Both threads must be finished before their error strings are read, and before the locals
    // they refer to go out of scope.
    a.join();
    b.join();
    EXPECT_EQ(wrongA, "");
    EXPECT_EQ(wrongB, "");
}

// The context is created by hand from the built-in descriptor and held by the test, so it keeps
// the plug-in instance alive after the application instance is gone.
TEST_F(CVxPluginVideoAppFxTest, APluginInstanceThatOutlivesItsAppInstanceIsAnsweredFalse)
{
    IVxEffectDescriptor* raw = nullptr;
    Desc("plugin:com.test.filter")->getBuiltinDescriptor(&raw);
    const CVxComPtr<IVxEffectDescriptor> builtin(raw);
    IVxEffectContext* made = nullptr;
    ASSERT_EQ(builtin->CreateEffectContext(false, &made), VxResultSuccess);
    const CVxComPtr<IVxEffectContext> context(made);

    CVxRefPtr<CVxAppFxInstance> instance = Desc("plugin:com.test.filter")->createInstance();
    // The cast relies on the descriptor having come from plug-in registration, whose instances are
    // of this class.
    static_cast<CVxPluginVideoAppFxInstance*>(instance.get())->attachToEffectContext(context.get());
    const CVxRefPtr<CPluxVideoEffectInstance> plugin = VxPluginEffectInstanceOf(context.get());
    ASSERT_TRUE(plugin);
    double amount = 0;
    // The engine's render thread asks while the application lets its instance go.
    std::thread render([&] {
        // The results are ignored, because true and false are both correct here, depending on
        // whether the reset has already happened. The loop is there to make requests overlap with
        // the destruction.
        for (int i = 0; i < 2000; ++i)
            Ask(plugin.get(), "amount", 0, &amount);
    });
    // Drops the test's reference while the other thread may be in the middle of a request.
    instance.reset();
    // After the join no request is running and amount belongs to this thread again, so the next
    // answer must be false without exception.
    render.join();
    EXPECT_FALSE(Ask(plugin.get(), "amount", 0, &amount));
    // The context alone releases the instance, once.
    EXPECT_EQ(debugOutputOf([&] { context->Cleanup(nullptr, nullptr, nullptr); }), "");
}

} // namespace
