#pragma once

#include "CVxFxArbitraryData.h"
#include "CVxString.h"
#include "SVxColor.h"

#include <cstdint>

// The static value of one parameter, as a "param" element gave it: only the field of its type is
// set. Holds one count of an arbitrary value's object (none when its parser refused the text).
struct SVxStoryboardParamValue {
    CVxString name;
    std::int32_t type = 0;
    double number = 0;
    bool boolean = false;
    SVxColor color;
    CVxString string;
    CVxRefPtr<CVxFxArbitraryData> object;
};
