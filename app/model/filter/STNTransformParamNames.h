#pragma once

#include "CVxByteArray.h"

// The names of the property effect's parameters that the loops over many clips or many needle
// steps read and write, each made once: the SDK looks such a name up as it is, where a C string
// is wrapped in a new array at every call. GUI thread only.
struct STNTransformParamNames {
    CVxByteArray opacity { "Opacity" };
    CVxByteArray rotation { "Rotation" };
    CVxByteArray scaleX { "Scale X" };
    CVxByteArray scaleY { "Scale Y" };
    CVxByteArray transX { "Trans X" };
    CVxByteArray transY { "Trans Y" };
    CVxByteArray filterIntensity { "Filter Intensity" };
    CVxByteArray disableAmbiguousCrop { "Disable Ambiguous Crop" };

    static const STNTransformParamNames& get()
    {
        static const STNTransformParamNames names;
        return names;
    }
};
