/*
 * Compares two parameter values by switching on their shared type and reading just the member that
 * type fills.
 */
#include "VxParamValuesEqual.h"

#include "SVxParamDef.h"

#include <cstring>

namespace {

bool sameVectorBytes(const SVxParamValue& a, const SVxParamValue& b, std::size_t floats)
{
    // Bytes tell 0.0 from -0.0 and find a NaN equal to the same NaN bits, unlike ==.
    return std::memcmp(a.value.vector, b.value.vector, floats * sizeof(float)) == 0;
}

} // namespace

bool VxParamValuesEqual(const SVxParamValue& a, const SVxParamValue& b)
{
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case VxParamTypeInt:
        return a.value.intValue == b.value.intValue;
    case VxParamTypeMenu:
        return a.value.menuValue == b.value.menuValue;
    case VxParamTypeFloat:
        return a.value.floatValue == b.value.floatValue;
    case VxParamTypeBoolean:
        // Any nonzero byte counts as true, so 1 equals 2.
        return (a.value.booleanValue != 0) == (b.value.booleanValue != 0);
    case VxParamTypeString:
        return a.stringValue == b.stringValue;
    case VxParamTypeColor:
        return sameVectorBytes(a, b, 4);
    case VxParamTypePosition2D:
        return sameVectorBytes(a, b, 2);
    case VxParamTypePosition3D:
        return sameVectorBytes(a, b, 3);
    default:
        return false;
    }
}
