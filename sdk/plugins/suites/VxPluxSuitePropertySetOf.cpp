/*
 * Gives out an object's property set handle once its type matches one of the two accepted, and
 * leaves the output unwritten on every refusal.
 */
#include "VxPluxSuitePropertySetOf_p.h"

#include "CPluxObject.h"
#include "CPluxPropertySet.h"

std::int32_t VxPluxSuitePropertySetOf(PluxObjectHandle handle, PluxPropertySetHandle* out,
    std::int32_t nullHandleResult, std::int32_t firstType, std::int32_t secondType)
{
    // The output is checked first, so with both pointers null the answer is
    // kPluxResultBadArgument, whatever nullHandleResult says.
    if (!out)
        return kPluxResultBadArgument;
    if (!handle)
        return nullHandleResult;
    const std::int32_t type = CPluxObject::typeOf(handle);
    if (type != firstType && type != secondType)
        return kPluxResultBadHandle;
    *out = CPluxObject::fromHandle(handle)->properties()->handle();
    return kPluxResultOk;
}
