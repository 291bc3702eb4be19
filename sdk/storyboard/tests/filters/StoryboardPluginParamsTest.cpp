#include "CPluxHost.h"
#include "CVxPluginStoryboardEffectCallback.h"
#include "CVxPluginStoryboardEffectInstanceContext.h"
#include "CVxStoryboardParamRegistry.h"
#include "CVxStoryboardPluginFilterDefs.h"
#include "StoryboardFilterTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

SPluxParameterDescriptor parameterOf(const char* name, std::int32_t type)
{
    SPluxParameterDescriptor parameter;
    parameter.name = CVxByteArray(name);
    parameter.type = type;
    return parameter;
}

// A filter plug-in with one parameter of every kind the storyboard knows, and some it must leave
// out for a missing property.
std::unique_ptr<SPluxPluginEntry> filterPlugin(const char* identifier)
{
    auto plugin = std::make_unique<SPluxPluginEntry>();
    plugin->identifier = CVxByteArray(identifier);
    SPluxParameterDescriptor amount = parameterOf("amount", PluxParameterDouble);
    amount.properties.setDouble(CPluxPropertySet::DefaultValue, 0.5);
    amount.properties.setDouble(CPluxPropertySet::MinimumValue, 0);
    amount.properties.setDouble(CPluxPropertySet::MaximumValue, 2);
    plugin->parameters.add(amount);
    SPluxParameterDescriptor count = parameterOf("count", PluxParameterInteger);
    count.properties.setInt(CPluxPropertySet::DefaultValue, 3);
    count.properties.setInt(CPluxPropertySet::MinimumValue, 1);
    count.properties.setInt(CPluxPropertySet::MaximumValue, 9);
    plugin->parameters.add(count);
    SPluxParameterDescriptor unbounded = parameterOf("unbounded", PluxParameterDouble);
    unbounded.properties.setDouble(CPluxPropertySet::DefaultValue, 1);
    unbounded.properties.setDouble(CPluxPropertySet::MinimumValue, 0);
    plugin->parameters.add(unbounded);
    SPluxParameterDescriptor invert = parameterOf("invert", PluxParameterBoolean);
    invert.properties.setInt(CPluxPropertySet::DefaultValue, 1);
    plugin->parameters.add(invert);
    SPluxParameterDescriptor tint = parameterOf("tint", PluxParameterRgba);
    tint.properties.setDoubles(CPluxPropertySet::DefaultValue, { 1, 0.5, 0, 1 });
    plugin->parameters.add(tint);
    SPluxParameterDescriptor label = parameterOf("label", PluxParameterString);
    label.properties.setString(CPluxPropertySet::DefaultValue, CVxByteArray("hello"));
    label.properties.setInt(CPluxPropertySet::StringKind, 2);
    plugin->parameters.add(label);
    SPluxParameterDescriptor kindless = parameterOf("kindless", PluxParameterString);
    kindless.properties.setString(CPluxPropertySet::DefaultValue, CVxByteArray("x"));
    plugin->parameters.add(kindless);
    SPluxParameterDescriptor other = parameterOf("other", PluxParameterString);
    other.properties.setString(CPluxPropertySet::DefaultValue, CVxByteArray("second"));
    other.properties.setInt(CPluxPropertySet::StringKind, 7);
    plugin->parameters.add(other);
    plugin->parameters.add(parameterOf("unused", 3));
    return plugin;
}

class StoryboardPluginParamsTest : public StoryboardFilterTest {
protected:
    void SetUp() override
    {
        StoryboardFilterTest::SetUp();
        ASSERT_TRUE(m_host->registerPlugin(filterPlugin("com.test.tint")));
        auto transition = filterPlugin("com.test.wipe");
        transition->kind = PluxPluginTransition;
        ASSERT_TRUE(m_host->registerPlugin(std::move(transition)));
        m_defs.AddPluginFilterDefs(m_registry);
    }

    CVxRefPtr<CPluxHost> m_host { new CPluxHost };
    CVxStoryboardPluginFilterDefs m_defs;
    CVxStoryboardParamRegistry m_registry { false };
};

TEST_F(StoryboardPluginParamsTest, FilterPluginsAreDefinedWithTheParametersTheStoryboardCanAnimate)
{
    EXPECT_EQ(m_registry.FindEffectDef(CVxString("plugin:com.test.wipe")), nullptr);
    const CVxStoryboardEffectDef* definition = m_registry.FindEffectDef(CVxString("plugin:com.test.tint"));
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->index(), CVxStoryboardEffectDef::kPluginIndex);
    EXPECT_EQ(definition->category(), VxStoryboardFilter);
    std::vector<std::string> names;
    for (const SVxStoryboardParamDef& def : definition->paramDefs())
        names.push_back(def.name.toStdString());
    EXPECT_THAT(names, ::testing::ElementsAre("amount", "count", "invert", "tint", "label", "other"));
    EXPECT_EQ(definition->FindParamDef(CVxString("count"))->type, VxStoryboardParamFloat);
    EXPECT_FALSE(m_host->registerPlugin(filterPlugin("com.test.tint")));
}

// The plug-in asks for its values by name: each type answers through its outputs, and two texts
// asked for one after the other both stay readable through the render.
TEST_F(StoryboardPluginParamsTest, APluginsValueRequestsAreAnsweredFromItsElement)
{
    CVxStoryboardParamSet set(&m_registry);
    set.SetEffectDef(m_registry.FindEffectDef(CVxString("plugin:com.test.tint")));
    const SPluxPluginEntry* plugin = m_host->findPlugin(CVxByteArray("com.test.tint"));
    CVxPluginStoryboardEffectInstanceContext context(
        &set, nullptr, m_vars.get(), plugin->identifier, &plugin->parameters);
    CVxRefPtr<CVxPluginStoryboardEffectCallback> callback(new CVxPluginStoryboardEffectCallback);
    double value = 0;
    void* one[4] = { &value, nullptr, nullptr, nullptr };
    EXPECT_FALSE(callback->GetParamValue("amount", 0, one));
    callback->SetInstanceContext(&context);

    ASSERT_TRUE(callback->GetParamValue("amount", 0, one));
    EXPECT_EQ(value, 0.5);
    std::int32_t flag = 7;
    void* boolean[4] = { &flag, nullptr, nullptr, nullptr };
    ASSERT_TRUE(callback->GetParamValue("invert", 0, boolean));
    EXPECT_EQ(flag, 1);
    double rgba[4] = {};
    void* three[4] = { &rgba[0], &rgba[1], &rgba[2], nullptr };
    EXPECT_FALSE(callback->GetParamValue("tint", 0, three));
    EXPECT_EQ(rgba[1], 0.5);
    void* four[4] = { &rgba[0], &rgba[1], &rgba[2], &rgba[3] };
    EXPECT_TRUE(callback->GetParamValue("tint", 0, four));
    EXPECT_EQ(rgba[3], 1);

    const char* label = nullptr;
    const char* other = nullptr;
    void* first[4] = { &label, nullptr, nullptr, nullptr };
    void* second[4] = { &other, nullptr, nullptr, nullptr };
    ASSERT_TRUE(callback->GetParamValue("label", 0, first));
    ASSERT_TRUE(callback->GetParamValue("other", 0, second));
    EXPECT_STREQ(label, "hello");
    EXPECT_STREQ(other, "second");

    // Integers are declared but not answered; a name the plug-in lacks is reported.
    EXPECT_FALSE(callback->GetParamValue("count", 0, one));
    EXPECT_FALSE(callback->GetParamValue("amount", 0, second + 1));
    takeLog();
    EXPECT_FALSE(callback->GetParamValue("missing", 0, one));
    EXPECT_THAT(takeLog(), ::testing::HasSubstr("Unknown parameter 'missing' in plugin 'com.test.tint'"));
}

} // namespace
