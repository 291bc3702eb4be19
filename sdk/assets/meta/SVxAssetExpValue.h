#pragma once

#include "CVxString.h"

#include <cstdint>

class CVxJsonObject;
class CVxXmlStreamAttributes;

// One expression value that a package declares: a named int, float, bool or colour with its
// default and, for numbers, its range. Only the fields of its type are meaningful; an element of an
// unknown type stays Unset with every value zero. Plain value.
struct SVxAssetExpValue {
    enum EType { Unset = 0, Int = 1, Float = 2, Bool = 3, Color = 6 };

    CVxString name;
    int type = Unset;
    std::int32_t intDefault = 0;
    std::int32_t intMinimum = 0;
    std::int32_t intMaximum = 0;
    double floatDefault = 0;
    double floatMinimum = 0;
    double floatMaximum = 0;
    bool boolDefault = false;
    // Red, green, blue, alpha; set only from a default of exactly four comma-separated parts.
    float color[4] = {};
};

// An element of an "info.json" "expValue" array: "name", "type" ("float", "int", "bool" or
// "color", compared exactly), "defValue", "minValue", "maxValue"; absent numbers read as 0, an
// absent bool as false. Any thread.
SVxAssetExpValue readJsonAssetExpValue(const CVxJsonObject& element);
// The attributes of an "info.xml" "entry" element with the same names; numbers that do not parse
// read as 0, and a bool is true unless its default is exactly "false". Any thread.
SVxAssetExpValue readXmlAssetExpValue(const CVxXmlStreamAttributes& attributes);
