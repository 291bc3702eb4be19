/*
 * Checks how parameters are declared in a descriptor set and how an instance set built from it
 * shows them. Declarations are tried first, with the refused ones, then the bounds and defaults
 * each type starts with. The last test changes a descriptor after an instance exists, which tells
 * linked properties from copied ones. Results are read through the property sets, partly by direct
 * calls and partly through the functions a plug-in would use.
 */
#include "CPluxParameterSetInstance.h"
#include "PluxTestHost.h"
#include "VxPluxHostSuites.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

namespace {

class CPluxParameterTest : public PluxHostTest {
protected:
    // Each test gets a new fixture and so an empty set, which lets tests reuse names such as
    // "gain".
    CVxRefPtr<CPluxParameterSetDescriptor> m_set { new CPluxParameterSetDescriptor };
};

TEST_F(CPluxParameterTest, OnlyNewNamedParametersOfKnownTypesAreDefined)
{
    EXPECT_NE(m_set->defineParameter("gain", kPluxParamDouble), nullptr);
    // A taken name is refused even with another type.
    EXPECT_EQ(m_set->defineParameter("gain", kPluxParamInteger), nullptr);
    // The name is new here, so the refusal comes from type 6.
    EXPECT_EQ(m_set->defineParameter("odd", 6), nullptr);
    EXPECT_EQ(m_set->defineParameter("", kPluxParamDouble), nullptr);
    EXPECT_EQ(m_set->defineParameter(nullptr, kPluxParamDouble), nullptr);
    EXPECT_NE(m_set->defineParameter("second", kPluxParamBoolean), nullptr);
    // Refused definitions leave no trace: only "gain" and "second" count, at indexes 0 and 1, and
    // index 2 is one past the end.
    EXPECT_EQ(m_set->parameterCount(), 2u);
    EXPECT_EQ(m_set->parameterAt(0)->name(), CVxByteArray("gain"));
    EXPECT_EQ(m_set->parameterAt(2), nullptr);
}

TEST_F(CPluxParameterTest, EachTypeStartsWithItsBounds)
{
    // Defines the parameter on first use and finds it by name later, because defining "i" a second
    // time would give null. The type therefore matters only on the first call for a name.
    const auto read = [&](const char* name, std::int32_t type, std::int32_t id, std::int32_t valueType, int count) {
        CPluxParameterDescriptor* parameter = m_set->parameterByName(CVxByteArray(name));
        if (!parameter)
            parameter = m_set->defineParameter(name, type);
        std::vector<CVxVariant> values;
        EXPECT_EQ(parameter->properties()->getValues(id, count, valueType, &values), kPluxResultOk) << name << id;
        std::vector<double> numbers;
        // Integers and doubles are both compared as doubles; INT_MIN and INT_MAX fit a double
        // exactly.
        for (const CVxVariant& value : values)
            numbers.push_back(value.toDouble());
        return numbers;
    };
    using ::testing::ElementsAre;
    EXPECT_THAT(read("i", kPluxParamInteger, kPluxPropParamMin, kPluxValueInt, 1), ElementsAre(INT_MIN));
    EXPECT_THAT(read("i", kPluxParamInteger, kPluxPropParamMax, kPluxValueInt, 1), ElementsAre(INT_MAX));
    // The lowest double is -DBL_MAX; DBL_MIN would be the smallest positive normal one.
    EXPECT_THAT(read("d", kPluxParamDouble, kPluxPropParamMin, kPluxValueDouble, 1), ElementsAre(-DBL_MAX));
    EXPECT_THAT(read("b", kPluxParamBoolean, kPluxPropParamMin, kPluxValueInt, 1), ElementsAre(0));
    EXPECT_THAT(read("b", kPluxParamBoolean, kPluxPropParamMax, kPluxValueInt, 1), ElementsAre(1));
    // A colour has four components, each with its own bound and default, so four values are asked
    // for.
    EXPECT_THAT(read("c", kPluxParamColor, kPluxPropParamMax, kPluxValueDouble, 4), ElementsAre(1, 1, 1, 1));
    EXPECT_THAT(read("c", kPluxParamColor, kPluxPropParamDefault, kPluxValueDouble, 4), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(read("s", kPluxParamString, kPluxPropParamStringKind, kPluxValueInt, 1), ElementsAre(0));
    EXPECT_THAT(read("i", kPluxParamInteger, kPluxPropParamType, kPluxValueInt, 1), ElementsAre(kPluxParamInteger));
}

// Linked properties follow the descriptor; the label is the instance's own copy.
TEST_F(CPluxParameterTest, AnInstanceSeesTheDeclarationThroughLinksAndOwnsItsLabel)
{
    CPluxParameterDescriptor* declared = m_set->defineParameter("gain", kPluxParamInteger);
    PluxPropertySetHandle descriptor = declared->properties()->handle();
    // The label must be set before the instance is made, as the instance takes its copy then.
    EXPECT_EQ(pluxSetStringProperty(descriptor, kPluxPropLabel, 0, "Gain"), kPluxResultOk);
    CVxRefPtr<CPluxParameterSetInstance> instances(new CPluxParameterSetInstance(m_set.get(), nullptr));
    CPluxParameterInstance* instance = instances->parameterByName(CVxByteArray("gain"));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->ownerSet(), instances.get());
    PluxPropertySetHandle handle = instance->properties()->handle();

    // Both writes come after the instance exists: the default of 7 must show through the link,
    // while "Later" must not replace the copied "Gain".
    EXPECT_EQ(pluxSetIntProperty(descriptor, kPluxPropParamDefault, 0, 7), kPluxResultOk);
    EXPECT_EQ(pluxSetStringProperty(descriptor, kPluxPropLabel, 0, "Later"), kPluxResultOk);
    std::int32_t value = 0;
    EXPECT_EQ(pluxGetIntProperty(handle, kPluxPropParamDefault, 0, &value), kPluxResultOk);
    EXPECT_EQ(value, 7);
    // The object type is not linked, or this would give the descriptor's type.
    EXPECT_EQ(pluxGetIntProperty(handle, kPluxPropObjectType, 0, &value), kPluxResultOk);
    EXPECT_EQ(value, kPluxObjectParameterInstance);
    const char* text = nullptr;
    EXPECT_EQ(pluxGetStringProperty(handle, kPluxPropLabel, 0, &text), kPluxResultOk);
    EXPECT_STREQ(text, "Gain");
    EXPECT_EQ(pluxGetStringProperty(handle, kPluxPropName, 0, &text), kPluxResultOk);
    EXPECT_STREQ(text, "gain");
    // The inner check wants result 3 for the write through a link, the outer one the message it
    // prints.
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(pluxSetIntProperty(handle, kPluxPropParamDefault, 0, 1), 3); }),
        "Set property 5001: read only property!\n");
    // The label is the instance's own, so the same handle may write it.
    EXPECT_EQ(pluxSetStringProperty(handle, kPluxPropLabel, 0, "Mine"), kPluxResultOk);
    EXPECT_EQ(instances->parameterByName(CVxByteArray("loss")), nullptr);
}

} // namespace
