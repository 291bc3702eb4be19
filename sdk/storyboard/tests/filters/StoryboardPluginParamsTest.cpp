/*
 * Loads a plug-in library into a host, turns its plug-ins into storyboard effect definitions, and
 * then answers a plug-in's requests for values from such a definition. The fixture loads first and
 * fills its own registry afterwards, separate from the parser's registry in the base class. One
 * test reads the definitions back; the other puts a definition in a parameter set, wraps the set
 * in an instance context and queries the callback through arrays of output pointers.
 */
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

// The test plug-in library's filter (one parameter of every kind, a menu the storyboard leaves out)
// and transition.
class StoryboardPluginParamsTest : public StoryboardFilterTest {
protected:
    void SetUp() override
    {
        StoryboardFilterTest::SetUp();
        CVxStringList paths;
        paths.push_back(CVxString::fromUtf8(PLUX_TEST_PLUGIN_OK));
        m_host->loadPlugins(paths);
        // A fatal failure here keeps the test bodies from running, so they can use the result of
        // findPlugin without a null check.
        ASSERT_NE(m_host->findPlugin(CVxByteArray("com.test.filter")), nullptr);
        m_defs.AddPluginFilterDefs(m_registry);
    }

    CVxRefPtr<CPluxHost> m_host { new CPluxHost };
    CVxStoryboardPluginFilterDefs m_defs;
    CVxStoryboardParamRegistry m_registry { false };
};

TEST_F(StoryboardPluginParamsTest, FilterPluginsAreDefinedWithTheParametersTheStoryboardCanAnimate)
{
    // The registry name is the plug-in's identifier behind "plugin:", while the host looks it up
    // by the bare identifier. The transition gets no definition under that scheme, so only the
    // filter can be found.
    EXPECT_EQ(m_registry.FindEffectDef(CVxString("plugin:com.test.transition")), nullptr);
    const CVxStoryboardEffectDef* definition = m_registry.FindEffectDef(CVxString("plugin:com.test.filter"));
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->index(), CVxStoryboardEffectDef::kPluginIndex);
    EXPECT_EQ(definition->category(), VxStoryboardFilter);
    std::vector<std::string> names;
    for (const SVxStoryboardParamDef& def : definition->paramDefs())
        names.push_back(def.name.toStdString());
    // ElementsAre also fixes the order and the count, so an extra, missing or moved parameter
    // fails here.
    EXPECT_THAT(names, ::testing::ElementsAre("amount", "count", "invert", "tint", "label", "behaviour"));
    const SVxStoryboardParamDef* count = definition->FindParamDef(CVxString("count"));
    EXPECT_EQ(count->type, VxStoryboardParamFloat);
    EXPECT_EQ(count->defaultValue, 3);
    EXPECT_EQ(count->minValue, 1);
    EXPECT_EQ(count->maxValue, 9);
    const SVxStoryboardParamDef* label = definition->FindParamDef(CVxString("label"));
    EXPECT_EQ(label->stringKind, 2);
    EXPECT_EQ(label->defaultString.toStdString(), "hello");
    EXPECT_EQ(definition->FindParamDef(CVxString("tint"))->defaultColor.green, 0.5f);
}

// The plug-in asks for its values by name: each type answers through its outputs, and two texts
// asked for one after the other both stay readable through the render.
TEST_F(StoryboardPluginParamsTest, APluginsValueRequestsAreAnsweredFromItsElement)
{
    // No parameter is set on the element, so the answers expected below are the definition's
    // defaults, such as "hello" for label and 0.5 for the green of tint.
    CVxStoryboardParamSet set(&m_registry);
    set.SetEffectDef(m_registry.FindEffectDef(CVxString("plugin:com.test.filter")));
    const SPluxPluginEntry* plugin = m_host->findPlugin(CVxByteArray("com.test.filter"));
    CVxPluginStoryboardEffectInstanceContext context(
        &set, nullptr, m_vars.get(), CVxByteArray(plugin->record->identifier), plugin->descriptor->parameterSet());
    CVxRefPtr<CVxPluginStoryboardEffectCallback> callback(new CVxPluginStoryboardEffectCallback);
    double value = 0;
    void* one[4] = { &value, nullptr, nullptr, nullptr };
    // Until an instance context is set the callback has nothing to read from, and even a known
    // name returns false.
    EXPECT_FALSE(callback->GetParamValue("amount", 0, one));
    callback->SetInstanceContext(&context);

    ASSERT_TRUE(callback->GetParamValue("amount", 0, one));
    EXPECT_EQ(value, 0.5);
    // Starts at 7, neither 0 nor 1, so the check proves that the callback wrote the flag.
    std::int32_t flag = 7;
    void* boolean[4] = { &flag, nullptr, nullptr, nullptr };
    ASSERT_TRUE(callback->GetParamValue("invert", 0, boolean));
    EXPECT_EQ(flag, 1);
    double rgba[4] = {};
    // A color needs four outputs. With the fourth null the call returns false, yet green has
    // already been written as 0.5, so a false result doesn't mean the outputs are untouched.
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
    ASSERT_TRUE(callback->GetParamValue("behaviour", 0, second));
    EXPECT_STREQ(label, "hello");
    EXPECT_STREQ(other, "");

    // Integers are declared but not answered; a name the plug-in lacks is reported.
    EXPECT_FALSE(callback->GetParamValue("count", 0, one));
    // Shifting the array by one makes its first output null, so a number that was answered above
    // now returns false.
    EXPECT_FALSE(callback->GetParamValue("amount", 0, second + 1));
    // Drops what the calls before have logged, so that the match below can only come from the
    // missing name.
    takeLog();
    EXPECT_FALSE(callback->GetParamValue("missing", 0, one));
    EXPECT_THAT(takeLog(), ::testing::HasSubstr("Unknown parameter 'missing' in plugin 'com.test.filter'"));
}

} // namespace
