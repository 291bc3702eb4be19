#pragma once

#include "CTNFilter.h"

#include <QColor>

// A colour as the effects' colour parameters take it: red, green, blue and alpha from 0 to 1.
inline CTNFilter::Rgba rgbaOf(const QColor& colour)
{
    return { float(colour.redF()), float(colour.greenF()), float(colour.blueF()), float(colour.alphaF()) };
}
