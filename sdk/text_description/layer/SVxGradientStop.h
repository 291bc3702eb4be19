#pragma once

#include "SVxColor.h"

// One colour of a gradient fill at its position along the gradient. Plain value.
struct SVxGradientStop {
    SVxColor color;
    float position = 0;
};
