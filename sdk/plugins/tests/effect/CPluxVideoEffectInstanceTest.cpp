/*
 * Tests effect descriptors and the instances made from them without loading a plug-in. Pins and
 * properties are set on a descriptor first, then an instance is built from it and read through the
 * same C property functions that plug-ins use. A test callback stands in for the application and
 * records the time at which a value was requested.
 */
#include "CPluxVideoEffectInstance.h"
#include "PluxTestHost.h"
#include "VxPluxHostSuites.h"

#include <gtest/gtest.h>

namespace {

class CPluxVideoEffectInstanceTest : public PluxHostTest {
protected:
    // A descriptor without a plug-in record is enough for these tests, and each test gets a new
    // one.
    CVxRefPtr<CPluxVideoEffectDescriptor> m_descriptor { new CPluxVideoEffectDescriptor(nullptr, CVxString()) };
};

TEST_F(CPluxVideoEffectInstanceTest, ANewDescriptorIsUncheckedAndPinsAreUnique)
{
    // The checked kind and the stored property are separate: kind() still says -1 while the
    // property already reads as its default 0.
    EXPECT_EQ(m_descriptor->kind(), -1);
    std::int32_t kind = -1;
    EXPECT_EQ(pluxGetIntProperty(m_descriptor->properties()->handle(), kPluxPropEffectKind, 0, &kind), kPluxResultOk);
    EXPECT_EQ(kind, 0);
    EXPECT_NE(m_descriptor->definePin("Source", 1), nullptr);
    EXPECT_NE(m_descriptor->definePin("Output", 0), nullptr);
    // A name can be used once per descriptor, even if the direction differs. Together with the
    // refused empty name this leaves the two pins counted below.
    EXPECT_EQ(m_descriptor->definePin("Source", 0), nullptr);
    EXPECT_EQ(m_descriptor->definePin("", 0), nullptr);
    EXPECT_EQ(m_descriptor->pins().size(), 2u);
    EXPECT_EQ(m_descriptor->pinByName(CVxByteArray("Missing")), nullptr);
}

TEST_F(CPluxVideoEffectInstanceTest, AnInstanceMirrorsThePinsAndReadsItsDurationLive)
{
    // The names that begin with S become inputs. The value 0x101 is nonzero but not 1, so reading
    // back exactly 1 below shows that the flag is normalised and not just stored.
    for (const char* name : { "SourceFrom", "SourceTo", "Output" })
        m_descriptor->definePin(name, name[0] == 'S' ? 0x101 : 0);
    // The kind is set before the instance is made, and the instance is expected to report it.
    EXPECT_EQ(pluxSetIntProperty(m_descriptor->properties()->handle(), kPluxPropEffectKind, 0, 1), kPluxResultOk);
    CVxRefPtr<CPluxTestCallback> callback(new CPluxTestCallback);
    callback->doubles["Progress"] = 0.25;
    CVxRefPtr<CPluxVideoEffectInstance> instance(
        new CPluxVideoEffectInstance(m_descriptor.get(), kPluxRenderContextOpenGL, callback.get()));
    ASSERT_EQ(instance->pins().size(), 3u);
    const char* names[] = { "SourceFrom", "SourceTo", "Output" };
    // The pins of the instance must come in the order in which they were defined.
    for (std::size_t index = 0; index < 3; ++index) {
        PluxPropertySetHandle pin = instance->pins()[index]->properties()->handle();
        const char* name = nullptr;
        std::int32_t input = -1;
        EXPECT_EQ(pluxGetStringProperty(pin, kPluxPropName, 0, &name), kPluxResultOk);
        EXPECT_STREQ(name, names[index]);
        EXPECT_EQ(pluxGetIntProperty(pin, kPluxPropPinIsInput, 0, &input), kPluxResultOk);
        EXPECT_EQ(input, index < 2 ? 1 : 0);
    }
    PluxPropertySetHandle set = instance->properties()->handle();
    double duration = -1;
    EXPECT_EQ(pluxGetDoubleProperty(set, kPluxPropEffectDuration, 0, &duration), kPluxResultOk);
    EXPECT_EQ(duration, 0);
    // The handle obtained before the change is used again, so the new duration must be visible
    // without fetching the property set anew.
    instance->setDuration(1500);
    EXPECT_EQ(pluxGetDoubleProperty(set, kPluxPropEffectDuration, 0, &duration), kPluxResultOk);
    EXPECT_EQ(duration, 1500);
    std::int32_t kind = -1;
    EXPECT_EQ(pluxGetIntProperty(set, kPluxPropEffectKind, 0, &kind), kPluxResultOk);
    EXPECT_EQ(kind, 1);
    // The kind could be written on the descriptor above, but on the instance the same property is
    // read-only, which gives result 3 and a log line.
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(pluxSetIntProperty(set, kPluxPropEffectKind, 0, 0), 3); }),
        "Set property 2000: read only property!\n");

    // Value requests reach the callback at the instance's time.
    instance->setTime(40);
    double progress = 0;
    void* outputs[4] = { &progress, nullptr, nullptr, nullptr };
    EXPECT_TRUE(instance->callCallback(CVxByteArray("Progress"), outputs));
    EXPECT_EQ(progress, 0.25);
    EXPECT_EQ(callback->lastTime, 40);
    // The test callback was given a value for Progress only, and its refusal has to reach the
    // caller as false.
    EXPECT_FALSE(instance->callCallback(CVxByteArray("Other"), outputs));
}

} // namespace
