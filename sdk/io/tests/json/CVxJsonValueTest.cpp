/*
 * Checks CVxJsonValue on its own, without parsing: which contents each conversion accepts, what it
 * gives for the others, and how values share and release what they hold. The conversions never
 * report an error; a value of the wrong type or range gives the caller's default or an empty
 * result.
 */
#include "CVxJsonValue.h"
#include "CVxJsonArray.h"
#include "CVxJsonObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(CVxJsonValueTest, ToIntTakesOnlyIntegralNumbersInRange)
{
    struct Case {
        CVxJsonValue value;
        int expected;
    };
    // The default 7 differs from the results of all convertible cases, so it shows a refusal. The
    // lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int before the
    // minus is applied.
    const Case cases[] = {
        { CVxJsonValue(3.0), 3 },
        { CVxJsonValue(-2147483648.0), -2147483647 - 1 },
        { CVxJsonValue(2147483647.0), 2147483647 },
        { CVxJsonValue(2.5), 7 },
        { CVxJsonValue(3e10), 7 },
        { CVxJsonValue(2147483648.0), 7 },
        { CVxJsonValue(std::numeric_limits<double>::quiet_NaN()), 7 },
        { CVxJsonValue(std::numeric_limits<double>::infinity()), 7 },
        { CVxJsonValue(true), 7 },
        { CVxJsonValue("3"), 7 },
        { CVxJsonValue(CVxJsonValue::Undefined), 7 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.toInt(7), c.expected) << c.value.toDouble(-1);
}

TEST(CVxJsonValueTest, ConversionsGiveTheDefaultOnAnotherType)
{
    const CVxJsonValue text(CVxString("1.5"));
    EXPECT_EQ(text.type(), CVxJsonValue::String);
    EXPECT_EQ(text.toDouble(4.5), 4.5);
    EXPECT_TRUE(text.toBool(true));
    EXPECT_EQ(text.toArray().size(), 0);
    EXPECT_TRUE(CVxJsonValue(2.0).toString().isNull());
    EXPECT_EQ(CVxJsonValue(std::int64_t(1) << 40).toDouble(), 1099511627776.0);
    // A value made from the type alone is a real false, so the default of true is not used.
    EXPECT_EQ(CVxJsonValue(CVxJsonValue::Bool).toBool(true), false);
}

TEST(CVxJsonValueTest, LiteralTextIsAStringNotABool)
{
    // Without a constructor for character pointers the literal would convert to bool, as C++
    // prefers that built-in conversion to one through CVxString.
    const CVxJsonValue value("caf\xC3\xA9");
    EXPECT_EQ(value.type(), CVxJsonValue::String);
    EXPECT_EQ(value.toString(), CVxString("caf\xC3\xA9"));
}

TEST(CVxJsonValueTest, CopiesShareTheStringAndOutliveTheOriginal)
{
    CVxString text("shared");
    // Lives on the heap so that it can be destroyed before the copy is read.
    auto* original = new CVxJsonValue(text);
    const CVxJsonValue copy(*original);
    delete original;
    EXPECT_TRUE(copy.toString().isSharedWith(text));
    CVxJsonValue assigned(1.0);
    assigned = copy;
    EXPECT_EQ(assigned.toString(), CVxString("shared"));
}

TEST(CVxJsonValueTest, ContainersWithoutBlockGiveEmptyHandles)
{
    // Braces are needed, as parentheses here would declare a function.
    const CVxJsonValue array { CVxJsonArray() };
    const CVxJsonValue object { CVxJsonObject() };
    EXPECT_EQ(array.type(), CVxJsonValue::Array);
    EXPECT_EQ(object.type(), CVxJsonValue::Object);
    EXPECT_TRUE(array.toArray().isEmpty());
    EXPECT_TRUE(object.toObject().isEmpty());
    EXPECT_TRUE(array.toObject().isEmpty());
}

} // namespace
