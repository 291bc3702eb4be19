#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxString.h"

#include <cstdint>

// The types of a declared effect parameter.
enum EVxParamType : std::int32_t {
    VxParamTypeNone = -1,
    VxParamTypeObject = 0,
    VxParamTypeInt = 1,
    VxParamTypeFloat = 2,
    VxParamTypeBoolean = 3,
    VxParamTypeMenu = 4,
    VxParamTypeString = 5,
    VxParamTypeColor = 6,
    VxParamTypePosition2D = 7,
    VxParamTypePosition3D = 8,
};

// The kinds of the array parameters, whose ids are negative and which have no SVxParamDef.
enum EVxSpecialParamKind : std::int32_t {
    VxSpecialParamNone = -1,
    VxSpecialParamIntArray = 10,
    VxSpecialParamFloatArray = 11,
};

// The kinds of string parameter that effects declare.
enum EVxStringParamKind : std::int32_t {
    VxStringParamText = 1,
    VxStringParamPath = 2,
};

// One declared parameter of an effect: its type, default and range. Only the members of its type
// mean anything. Owned by its descriptor, which never changes it after initialisation.
struct SVxParamDef {
    std::int32_t id = 0;
    std::int32_t type = VxParamTypeNone;

    std::int32_t intDefault = 0;
    std::int32_t intMinimum = 0;
    std::int32_t intMaximum = 0;

    double floatDefault = 0.0;
    double floatMinimum = 0.0;
    double floatMaximum = 0.0;

    // Read as its low byte.
    std::int32_t booleanDefault = 0;

    std::uint32_t menuDefault = 0;
    std::uint32_t menuItemCount = 0;

    std::int32_t stringKind = 0;
    CVxString defaultString;

    // Colour {r, g, b, a} and positions {x, y} / {x, y, z}.
    float vectorDefault[4] = {};

    CVxRefPtr<CVxRefCountedObjBase> defaultObject;
};
