#pragma once

#include "CVxByteArray.h"
#include "CVxFxArbitraryData.h"
#include "CVxString.h"
#include "SVxColor.h"

#include <cstdint>

// The value types of animatable parameters, numbered as the effect framework numbers parameter
// types; integer (1) is never declared, menus and positions not at all.
enum EVxStoryboardParamType : std::int32_t {
    VxStoryboardParamArbitrary = 0,
    VxStoryboardParamInteger = 1,
    VxStoryboardParamFloat = 2,
    VxStoryboardParamBoolean = 3,
    VxStoryboardParamString = 5,
    VxStoryboardParamColor = 6,
};

// Makes the structured value of an arbitrary parameter from its text: fills an empty slot with a
// new object and leaves it empty when the text is not valid.
using VxStoryboardObjectParser = void (*)(const CVxByteArray& text, CVxRefPtr<CVxFxArbitraryData>* slot);

// The definition of one parameter of an effect: its type and default, and for floats the range that
// keyframe values are clamped into. Only the fields of its type are set; the others stay zero or
// empty. Plain value, read-only once its registry is built.
struct SVxStoryboardParamDef {
    CVxString name;
    std::int32_t type = VxStoryboardParamFloat;
    double defaultValue = 0;
    double minValue = 0;
    double maxValue = 0;
    bool defaultBool = false;
    SVxColor defaultColor;
    // The effect framework's string kind, carried only (2 names a file, 1 a description text).
    std::int32_t stringKind = 0;
    CVxString defaultString;
    CVxRefPtr<CVxFxArbitraryData> defaultObject;
    VxStoryboardObjectParser parser = nullptr;
};
