/*
 * Limits int, float and menu values to the range in their definition and returns the adjusted
 * copy; other types come back as they were.
 */
#pragma once

#include "SVxAppFxParamDef.h"

#include <algorithm>

// Brings a value into its definition's range; NaN passes unchanged.
inline SVxFxParamVal VxClampParamValue(SVxFxParamVal value, const SVxEffectParamDef& def)
{
    // The definition's type picks the payload member, so the caller has to match the value's type
    // to it first.
    switch (def.type) {
    case VxParamTypeInt:
        value.value.intValue = std::max(def.intMinimum, std::min(def.intMaximum, value.value.intValue));
        break;
    case VxParamTypeFloat:
        if (value.value.floatValue < def.floatMinimum)
            value.value.floatValue = def.floatMinimum;
        else if (value.value.floatValue > def.floatMaximum)
            value.value.floatValue = def.floatMaximum;
        break;
    case VxParamTypeMenu:
        // Tested as signed first, since -1 read as unsigned would land on the last item. With 4
        // items, -1 becomes 0 and 7 becomes 3.
        if (value.value.intValue < 0)
            value.value.menuValue = 0;
        else if (value.value.menuValue >= def.menuItemCount)
            value.value.menuValue = def.menuItemCount - 1;
        break;
    default:
        break;
    }
    return value;
}
