/*
 * Drives the C functions for properties, parameters and effects against a plug-in library that the
 * host has really loaded, and compares the code each call returns. The fixture loads the
 * transition and makes one instance of it, with a callback that supplies the parameter values. The
 * tests take handles both from the descriptor, which holds what the plug-in declared, and from the
 * instance, because some calls accept only one of the two. Expected codes are mostly plain
 * numbers, and a handle of the wrong kind gives 9 throughout.
 */
#include "PluxTestHost.h"
#include "VxPluxHostSuites.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// The ok build's transition, with one instance.
class PluxSuitesTest : public PluxHostTest {
protected:
    void SetUp() override
    {
        // The base comes first because it makes the host that loadOk uses.
        PluxHostTest::SetUp();
        m_plugin = loadOk("com.test.transition");
        ASSERT_NE(m_plugin, nullptr);
        // Only the caption gets a value. Progress has neither a text nor a number in the callback,
        // which the parameter test relies on.
        m_callback->texts["caption"] = "from the user";
        m_instance = m_host->createEffectInstance(m_plugin, 1, m_callback.get());
        ASSERT_TRUE(m_instance);
    }
    void TearDown() override
    {
        // The instance is handed back while the host still exists; the base TearDown drops the
        // host, so it has to come last.
        m_host->releaseEffectInstance(m_instance.get());
        m_instance.reset();
        PluxHostTest::TearDown();
    }

    CPluxVideoEffectDescriptor& descriptor() const { return *m_plugin->descriptor; }
    // The name must be one the plug-in declared, as the parameter found is used unchecked.
    PluxObjectHandle parameterOfInstance(const char* name) const
    {
        return m_instance->parameterSet()->parameterByName(CVxByteArray(name))->handle();
    }

    // A plain pointer to the entry that the host found; the fixture does not free it.
    SPluxPluginEntry* m_plugin = nullptr;
    CVxRefPtr<CPluxTestCallback> m_callback { new CPluxTestCallback };
    CVxRefPtr<CPluxVideoEffectInstance> m_instance;
};

TEST_F(PluxSuitesTest, PropertyReadsFollowLinksAndGiveTheirCodes)
{
    CPluxVideoEffectPinDescriptor* from = descriptor().pinByName(CVxByteArray("SourceFrom"));
    std::int32_t count = 0;
    EXPECT_EQ(pluxGetPropertyCount(from->properties()->handle(), kPluxPropName, &count), kPluxResultOk);
    EXPECT_EQ(count, 1);
    // The same pin is now taken from the instance instead of the descriptor, and its input flag
    // must be readable there too.
    PluxPropertySetHandle pin = m_instance->pinByName(CVxByteArray("SourceFrom"))->properties()->handle();
    std::int32_t value = -1;
    EXPECT_EQ(pluxGetIntProperty(pin, kPluxPropPinIsInput, 0, &value), kPluxResultOk);
    EXPECT_EQ(value, 1);
    double number = 0;
    // The calls run in the written order while the table is built; the loop afterwards only
    // compares. Similar mistakes differ in their codes: reading the unknown property 4242 gives 3
    // but counting it gives 11, and index 1 of the object type gives 10 while reading that type as
    // a double gives 11.
    const struct {
        std::int32_t result;
        std::int32_t expected;
    } cases[] = {
        { pluxSetIntProperty(pin, kPluxPropObjectType, 0, 1), 3 },
        { pluxGetIntProperty(pin, 4242, 0, &value), 3 },
        { pluxGetIntProperty(pin, kPluxPropLabel, 0, &value), 11 },
        { pluxGetIntProperty(pin, kPluxPropObjectType, 1, &value), 10 },
        { pluxGetIntProperty(pin, -1, 0, &value), 11 },
        { pluxGetIntProperty(nullptr, kPluxPropObjectType, 0, &value), 11 },
        { pluxGetIntProperty(pin, kPluxPropObjectType, 0, nullptr), 11 },
        { pluxGetDoublePropertyArray(pin, kPluxPropObjectType, 0, &number), 11 },
        { pluxSetIntPropertyArray(pin, kPluxPropLabel, 1, nullptr), 11 },
        { pluxSetStringProperty(pin, kPluxPropLabel, 0, nullptr), 11 },
        { pluxResetProperty(nullptr, kPluxPropLabel), 11 },
        { pluxGetPropertyCount(pin, -3, &count), 11 },
        { pluxGetPropertyCount(pin, 4242, &count), 11 },
    };
    // Many cases share the code 11, so the index, counted from 0, tells which one failed.
    for (std::size_t index = 0; index < std::size(cases); ++index)
        EXPECT_EQ(cases[index].result, cases[index].expected) << "case " << index;
}

TEST_F(PluxSuitesTest, ArraysRoundTripAndMenuItemsComeInOrder)
{
    const char* items[3] = {};
    PluxPropertySetHandle mode = descriptor().parameterSet()->parameterByName(CVxByteArray("mode"))->properties()->handle();
    // One call fills all three pointers and they are read afterwards, so the strings of one array
    // call must be valid together.
    EXPECT_EQ(pluxGetStringPropertyArray(mode, kPluxPropParamMenuItems, 3, items), kPluxResultOk);
    EXPECT_STREQ(items[0], "Wipe");
    EXPECT_STREQ(items[1], "Slide");
    EXPECT_STREQ(items[2], "Fade");

    int first = 0;
    int second = 0;
    // The addresses of two locals serve as distinct pointer values; they are compared and never
    // followed.
    void* pointers[2] = { &first, &second };
    // A set without an owner takes any fresh number, here 40, so no plug-in definition is needed
    // for the round trip.
    CPluxPropertySet arguments;
    EXPECT_EQ(pluxSetPointerPropertyArray(arguments.handle(), 40, 2, pointers), kPluxResultOk);
    void* read[2] = {};
    EXPECT_EQ(pluxGetPointerPropertyArray(arguments.handle(), 40, 2, read), kPluxResultOk);
    EXPECT_THAT(read, ::testing::ElementsAre(&first, &second));
}

// A string result stays valid until the next string call on the same thread.
TEST_F(PluxSuitesTest, StringResultsLiveUntilTheNextStringCall)
{
    CPluxPropertySet arguments;
    EXPECT_EQ(pluxSetStringProperty(arguments.handle(), 1, 0, "first"), kPluxResultOk);
    EXPECT_EQ(pluxSetStringProperty(arguments.handle(), 2, 0, "second"), kPluxResultOk);
    const char* first = nullptr;
    const char* second = nullptr;
    EXPECT_EQ(pluxGetStringProperty(arguments.handle(), 1, 0, &first), kPluxResultOk);
    // The text is copied before the second read, which may end the life of what the pointer refers
    // to; the pointer itself is not followed again.
    const std::string copy = first;
    EXPECT_EQ(pluxGetStringProperty(arguments.handle(), 2, 0, &second), kPluxResultOk);
    EXPECT_EQ(copy, "first");
    EXPECT_STREQ(second, "second");
}

TEST_F(PluxSuitesTest, ParameterCallsCheckTheirHandlesAndNames)
{
    PluxObjectHandle set = descriptor().parameterSet()->handle();
    // A valid handle of the wrong kind, to show that the parameter calls check the kind and not
    // just for null.
    PluxObjectHandle effect = descriptor().handle();
    PluxPropertySetHandle properties = nullptr;
    PluxObjectHandle parameter = nullptr;
    PluxObjectHandle pin = nullptr;
    // A type that is not accepted gives 11, a handle that is no parameter set gives 9, and a name
    // that is already declared gives 6.
    EXPECT_EQ(pluxDefineParameter(set, "late", 6, &properties), 11);
    EXPECT_EQ(pluxDefineParameter(effect, "late", kPluxParamDouble, &properties), 9);
    EXPECT_EQ(pluxDefineParameter(set, "Progress", kPluxParamDouble, &properties), 6);
    EXPECT_EQ(pluxDefineParameter(set, "", kPluxParamDouble, nullptr), 6);
    // An unknown name gives a different code by call: 3 for a parameter, 11 for a pin.
    EXPECT_EQ(pluxGetParameter(set, "missing", &parameter, nullptr), 3);
    EXPECT_EQ(pluxGetEffectPin(effect, "missing", &pin, nullptr), 11);
    // Looking a name up in the instance's set must answer the instance's own parameter, not the
    // declared one.
    EXPECT_EQ(pluxGetParameter(m_instance->parameterSet()->handle(), "Progress", &parameter, &properties), 0);
    EXPECT_EQ(parameter, parameterOfInstance("Progress"));
    EXPECT_EQ(pluxGetParameterSetPropertySet(set, &properties), 0);
    EXPECT_EQ(pluxGetParameterSetPropertySet(effect, &properties), 9);
    EXPECT_EQ(pluxGetParameterPropertySet(parameter, nullptr), 11);
    EXPECT_EQ(pluxGetParameterPropertySet(set, &properties), 9);
    // Values belong to instances: the declared caption is refused with 9, just like a null handle,
    // while the instance's caption gives the callback's text.
    PluxObjectHandle declared = descriptor().parameterSet()->parameterByName(CVxByteArray("caption"))->handle();
    const char* text = nullptr;
    EXPECT_EQ(pluxGetParameterValue(declared, &text), 9);
    EXPECT_EQ(pluxGetParameterValue(nullptr, &text), 9);
    EXPECT_EQ(pluxGetParameterValue(parameterOfInstance("caption"), &text), 0);
    EXPECT_STREQ(text, "from the user");
    // The callback has no number for Progress, so there is no value to give and the code is 1.
    double progress = 0;
    EXPECT_EQ(pluxGetParameterValue(parameterOfInstance("Progress"), &progress), 1);
}

TEST_F(PluxSuitesTest, EffectCallsCheckTheirHandles)
{
    PluxObjectHandle effect = descriptor().handle();
    PluxObjectHandle instance = m_instance->handle();
    PluxPropertySetHandle properties = nullptr;
    PluxObjectHandle object = nullptr;
    // An instance handle is accepted where an effect is expected and leads to the instance's own
    // properties.
    EXPECT_EQ(pluxGetEffectPropertySet(instance, &properties), 0);
    EXPECT_EQ(properties, m_instance->properties()->handle());
    EXPECT_EQ(pluxGetEffectPropertySet(nullptr, &properties), 9);
    EXPECT_EQ(pluxGetEffectPropertySet(effect, nullptr), 11);
    EXPECT_EQ(pluxGetEffectParameterSet(instance, &object), 0);
    EXPECT_EQ(object, m_instance->parameterSet()->handle());
    // By now object holds the parameter set's handle, which is not an effect, so passing it back
    // in must be refused.
    EXPECT_EQ(pluxGetEffectParameterSet(object, &object), 9);
    // Pins can be defined only on the descriptor. There, a second Output is refused with 6 and a
    // null name with 11.
    EXPECT_EQ(pluxDefineEffectPin(instance, "Late", 1, &properties), 9);
    EXPECT_EQ(pluxDefineEffectPin(effect, "Output", 0, &properties), 6);
    EXPECT_EQ(pluxDefineEffectPin(effect, nullptr, 0, &properties), 11);
    // From here on object is the instance's SourceTo pin, which the pin calls below use.
    EXPECT_EQ(pluxGetEffectPin(instance, "SourceTo", &object, &properties), 0);
    EXPECT_EQ(object, m_instance->pinByName(CVxByteArray("SourceTo"))->handle());
    EXPECT_EQ(pluxGetPinPropertySet(object, &properties), 0);
    EXPECT_EQ(properties, m_instance->pinByName(CVxByteArray("SourceTo"))->properties()->handle());
    EXPECT_EQ(pluxGetPinPropertySet(object, nullptr), 11);
    EXPECT_EQ(pluxGetPinPropertySet(effect, &properties), 9);
    // The pin has no frame, as the test gives it none: the call answers 1 and leaves the handle
    // null. Releasing that null handle is then refused with 9.
    PluxPropertySetHandle frame = nullptr;
    EXPECT_EQ(pluxGetPinFrame(object, &frame), 1);
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(pluxGetPinFrame(effect, &frame), 9);
    EXPECT_EQ(pluxReleasePinFrame(frame), 9);
}

} // namespace
