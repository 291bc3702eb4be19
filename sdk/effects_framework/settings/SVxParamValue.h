#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxString.h"

#include <cstdint>

// One parameter value as it travels through SetParamValue and GetParamValue: the member of its type
// holds the value. Plain value; the object member holds one reference.
struct SVxParamValue {
    union UValue {
        std::int32_t intValue;
        double floatValue;
        std::uint8_t booleanValue;
        std::uint32_t menuValue;
        // Colour {r, g, b, a} and positions {x, y} / {x, y, z}.
        float vector[4];
    };

    UValue value = { 0 };
    CVxString stringValue;
    CVxRefPtr<CVxRefCountedObjBase> objectValue;
    // An EVxParamType.
    std::int32_t type = -1;
};
