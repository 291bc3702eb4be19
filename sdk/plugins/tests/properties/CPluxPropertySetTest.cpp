/*
 * Exercises CPluxPropertySet directly, on sets that belong to a parameter or an effect descriptor
 * and on a set without an owner. The tests write, read and reset properties by number and index
 * and compare the returned codes; where the report matters too, the call runs inside debugOutputOf
 * and its whole message is compared. The owned parameter sets come from one parameter set
 * descriptor that the fixture makes anew for each test, so a name defined in one test is free
 * again in the next.
 */
#include "CPluxParameterSetDescriptor.h"
#include "CPluxVideoEffectDescriptor.h"
#include "PluxTestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

namespace {

class CPluxPropertySetTest : public PluxHostTest {
protected:
    // The result of defineParameter is used unchecked, so a test must pass a name it has not
    // defined yet and a type the descriptor accepts.
    CPluxPropertySet& parameterSet(const char* name, std::int32_t type)
    {
        return *m_parameters->defineParameter(name, type)->properties();
    }
    // The number is written to out even when the read is refused, so a test has to look at the
    // returned code before it relies on the number.
    std::int32_t intAt(CPluxPropertySet& set, std::int32_t id, std::int32_t index, int* out)
    {
        CVxVariant value;
        const std::int32_t result = set.getValue(id, index, kPluxValueInt, &value);
        *out = value.toInt();
        return result;
    }

    CVxRefPtr<CPluxParameterSetDescriptor> m_parameters { new CPluxParameterSetDescriptor };
};

TEST_F(CPluxPropertySetTest, AResetDefinedPropertyReadsItsDefaultAgain)
{
    // An integer parameter has a maximum before anything is written: INT_MAX. The reset must bring
    // that back after the 10, not leave a zero or an unset property.
    CPluxPropertySet& set = parameterSet("gain", kPluxParamInteger);
    int value = 0;
    EXPECT_EQ(intAt(set, kPluxPropParamMax, 0, &value), kPluxResultOk);
    EXPECT_EQ(value, INT_MAX);
    EXPECT_EQ(set.setValue(kPluxPropParamMax, 0, kPluxValueInt, CVxVariant(10)), kPluxResultOk);
    EXPECT_EQ(intAt(set, kPluxPropParamMax, 0, &value), kPluxResultOk);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(set.resetValue(kPluxPropParamMax), kPluxResultOk);
    EXPECT_EQ(intAt(set, kPluxPropParamMax, 0, &value), kPluxResultOk);
    EXPECT_EQ(value, INT_MAX);
}

TEST_F(CPluxPropertySetTest, AnOwnerlessSetHoldsWhatIsWrittenAndNothingElse)
{
    // Without an owner there are no defined properties to fall back on: number 7 is unsupported
    // until the first write creates it.
    CPluxPropertySet set;
    int value = 0;
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(intAt(set, 7, 0, &value), kPluxResultUnsupported); }), "");
    EXPECT_EQ(set.setValue(7, 0, kPluxValueInt, CVxVariant(42)), kPluxResultOk);
    EXPECT_EQ(intAt(set, 7, 0, &value), kPluxResultOk);
    EXPECT_EQ(value, 42);
    // One value was written, so index 0 is the last one and index 1 is already past the end.
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(intAt(set, 7, 1, &value), kPluxResultOutOfRange); }),
        "Get property 7: Index 1 out of range!\n");
    CVxVariant text;
    // The stored value is an int and is not converted to the string asked for.
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(set.getValue(7, 0, kPluxValueString, &text), kPluxResultBadArgument); }),
        "Get ownerless property 7: value type mismatch!\n");
    // Reset keeps the value with its contents zeroed.
    EXPECT_EQ(set.resetValue(7), kPluxResultOk);
    // Starting at -1 shows that the call really writes its answer. Property 7 is still known after
    // the reset and counts 0 values, while property 8, which was never written, cannot be reset at
    // all.
    std::int32_t count = -1;
    EXPECT_EQ(set.valueCount(7, &count), kPluxResultOk);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(set.resetValue(8), kPluxResultUnsupported); }),
        "Reset ownerless property 8: unset property!\n");
}

TEST_F(CPluxPropertySetTest, ListsAppendAndGrowWithZeros)
{
    CPluxPropertySet& set = parameterSet("mode", kPluxParamMenu);
    // Index -1 appends, so two such writes give two items without the caller knowing the length.
    EXPECT_EQ(set.setValue(kPluxPropParamMenuItems, -1, kPluxValueString, CVxVariant(CVxByteArray("one"))), 0);
    EXPECT_EQ(set.setValue(kPluxPropParamMenuItems, -1, kPluxValueString, CVxVariant(CVxByteArray("two"))), 0);
    std::int32_t count = 0;
    EXPECT_EQ(set.valueCount(kPluxPropParamMenuItems, &count), kPluxResultOk);
    EXPECT_EQ(count, 2);

    CPluxPropertySet& other = parameterSet("other", kPluxParamMenu);
    // A write past the end fills the gap: index 5 in an empty list makes 6 items, of which 0 to 4
    // read as empty byte arrays.
    EXPECT_EQ(other.setValue(kPluxPropParamMenuItems, 5, kPluxValueString, CVxVariant(CVxByteArray("six"))), 0);
    std::vector<CVxVariant> items;
    EXPECT_EQ(other.getValues(kPluxPropParamMenuItems, 6, kPluxValueString, &items), kPluxResultOk);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].toByteArray(), CVxByteArray());
    EXPECT_EQ(items[5].toByteArray(), CVxByteArray("six"));
    // One write cannot take the memory.
    EXPECT_EQ(other.setValue(kPluxPropParamMenuItems, 1 << 24, kPluxValueString, CVxVariant(CVxByteArray("x"))),
        kPluxResultOutOfRange);
}

// Each refusal gives its code and its message, and changes nothing.
TEST_F(CPluxPropertySetTest, RefusalsAreReportedWithTheirCodes)
{
    CVxRefPtr<CPluxVideoEffectDescriptor> effect(new CPluxVideoEffectDescriptor(nullptr, CVxString()));
    CPluxPropertySet& descriptor = *effect->properties();
    CPluxPropertySet& colour = parameterSet("tint", kPluxParamColor);
    std::vector<CVxVariant> values;
    const std::vector<CVxVariant> three { CVxVariant(1.0), CVxVariant(2.0), CVxVariant(3.0) };
    // The calls are kept as lambdas so that each runs inside debugOutputOf in the loop below, not
    // while the table is built. The expected codes are plain numbers.
    const struct {
        std::function<std::int32_t()> call;
        std::int32_t result;
        const char* message;
    } cases[] = {
        { [&] { return descriptor.setValue(1, 0, kPluxValueInt, CVxVariant(4)); }, 3,
            "Set property 1: read only property!\n" },
        { [&] { return descriptor.resetValue(1); }, 11, "Reset property 1: read only property!\n" },
        { [&] { return colour.setValues(kPluxPropParamDefault, 2, kPluxValueDouble, three); }, 11,
            "Set property 5001 array: value count mismatch!\n" },
        { [&] { return colour.getValues(kPluxPropParamMax, 5, kPluxValueDouble, &values); }, 10,
            "Get property 5004 array: value count out of range!\n" },
        { [&] { return descriptor.getValue(4242, 0, kPluxValueInt, &values.emplace_back()); }, 3,
            "Get property 4242: Unsupported property in object type 1!\n" },
        { [&] { return descriptor.setValue(kPluxPropLabel, 0, kPluxValueInt, CVxVariant(1)); }, 11,
            "Set property 3: value type mismatch!\n" },
        { [&] { return descriptor.setValue(kPluxPropLabel, 1, kPluxValueString, CVxVariant(CVxByteArray("x"))); }, 10,
            "Set property 3: Index 1 out of range!\n" },
        { [&] { return descriptor.setValue(-1, 0, kPluxValueInt, CVxVariant(1)); }, 11, "" },
    };
    for (const auto& c : cases) {
        // A result of -1 is none of the expected codes, so a call that did not run cannot pass.
        std::int32_t result = -1;
        EXPECT_EQ(debugOutputOf([&] { result = c.call(); }), c.message);
        EXPECT_EQ(result, c.result) << c.message;
    }
    // The colour maximum holds 4 values, which is why asking for 5 was refused above. The vector
    // still has an entry from the 4242 case, so a size of 4 also shows that getValues replaces the
    // contents instead of appending.
    EXPECT_EQ(colour.getValues(kPluxPropParamMax, 4, kPluxValueDouble, &values), kPluxResultOk);
    EXPECT_THAT(values, ::testing::SizeIs(4));
    EXPECT_EQ(values[3].toDouble(), 1.0);
    // The object type must still be that of an effect descriptor after the refused calls.
    int type = 0;
    EXPECT_EQ(intAt(descriptor, kPluxPropObjectType, 0, &type), kPluxResultOk);
    EXPECT_EQ(type, kPluxObjectEffectDescriptor);
}

} // namespace
