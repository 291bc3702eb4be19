/*
 * Runs VxParamValuesEqual over a table of record pairs and compares each answer with the expected
 * one. The helper functions build a record by setting its type and the payload member that the
 * type uses. Each pair is compared in both orders, so the result must not depend on which record
 * comes first.
 */
#include "VxParamValuesEqual.h"
#include "SVxParamDef.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The type is a parameter because ints and menu items share intValue, which lets the table pair
// equal numbers under different types.
SVxParamValue intValue(std::int32_t type, std::int32_t v)
{
    SVxParamValue value;
    value.type = type;
    value.value.intValue = v;
    return value;
}

SVxParamValue floatValue(double v)
{
    SVxParamValue value;
    value.type = VxParamTypeFloat;
    value.value.floatValue = v;
    return value;
}

// Taking a byte instead of a bool lets a case store 255, which must equal 1 because both are
// non-zero.
SVxParamValue booleanValue(std::uint8_t v)
{
    SVxParamValue value;
    value.type = VxParamTypeBoolean;
    value.value.booleanValue = v;
    return value;
}

SVxParamValue stringValue(const char* text)
{
    SVxParamValue value;
    value.type = VxParamTypeString;
    value.stringValue = CVxString(text);
    return value;
}

// All four components are filled whatever the type, so that a case can make the unused ones differ
// on purpose.
SVxParamValue vectorValue(std::int32_t type, float x, float y, float z, float w)
{
    SVxParamValue value;
    value.type = type;
    value.value.vector[0] = x;
    value.value.vector[1] = y;
    value.value.vector[2] = z;
    value.value.vector[3] = w;
    return value;
}

} // namespace

TEST(VxParamValuesEqualTest, ComparesTheTypeAndOnlyThePartOfThePayloadTheTypeUses)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct SCase {
        const char* what;
        SVxParamValue a;
        SVxParamValue b;
        bool equal;
    };
    // Floats are compared without tolerance: 0.25 and 0.2500001 differ. NaN is unequal to itself,
    // so a record holding it does not even equal its own copy. Records without a type and object
    // records are unequal even when their contents match.
    const SCase cases[] = {
        { "same int", intValue(VxParamTypeInt, 7), intValue(VxParamTypeInt, 7), true },
        { "other int", intValue(VxParamTypeInt, 7), intValue(VxParamTypeInt, -7), false },
        { "same menu item", intValue(VxParamTypeMenu, 3), intValue(VxParamTypeMenu, 3), true },
        { "int against menu", intValue(VxParamTypeInt, 3), intValue(VxParamTypeMenu, 3), false },
        { "same float", floatValue(0.25), floatValue(0.25), true },
        { "other float", floatValue(0.25), floatValue(0.2500001), false },
        { "NaN float", floatValue(nan), floatValue(nan), false },
        { "booleans both set", booleanValue(1), booleanValue(255), true },
        { "booleans differ", booleanValue(0), booleanValue(1), false },
        { "same text", stringValue("abc"), stringValue("abc"), true },
        { "other text", stringValue("abc"), stringValue("abd"), false },
        { "same colour", vectorValue(VxParamTypeColor, 1, 0.5f, 0, 1), vectorValue(VxParamTypeColor, 1, 0.5f, 0, 1),
            true },
        { "colour alpha differs", vectorValue(VxParamTypeColor, 1, 0.5f, 0, 1),
            vectorValue(VxParamTypeColor, 1, 0.5f, 0, 0.5f), false },
        { "2D ignores z and w", vectorValue(VxParamTypePosition2D, 1, 2, 3, 4),
            vectorValue(VxParamTypePosition2D, 1, 2, 9, 9), true },
        { "2D y differs", vectorValue(VxParamTypePosition2D, 1, 2, 0, 0),
            vectorValue(VxParamTypePosition2D, 1, 3, 0, 0), false },
        { "3D ignores w", vectorValue(VxParamTypePosition3D, 1, 2, 3, 4),
            vectorValue(VxParamTypePosition3D, 1, 2, 3, 9), true },
        { "3D z differs", vectorValue(VxParamTypePosition3D, 1, 2, 3, 0),
            vectorValue(VxParamTypePosition3D, 1, 2, 4, 0), false },
        { "no type", SVxParamValue(), SVxParamValue(), false },
        { "objects", intValue(VxParamTypeObject, 0), intValue(VxParamTypeObject, 0), false },
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(VxParamValuesEqual(c.a, c.b), c.equal) << c.what;
        // The swapped call catches a comparison that looks at the type or payload of one side
        // only.
        EXPECT_EQ(VxParamValuesEqual(c.b, c.a), c.equal) << c.what << " (swapped)";
    }
}
