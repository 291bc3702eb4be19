#pragma once

#include "PluxPlugin.h"

#include <cstdint>

// The property set of an object of one of two types: 11 for a null output, nullHandleResult for a
// null handle, 9 for another type.
std::int32_t VxPluxSuitePropertySetOf(PluxObjectHandle handle, PluxPropertySetHandle* out,
    std::int32_t nullHandleResult, std::int32_t firstType, std::int32_t secondType);
