#pragma once

#include "CVxMatrix4x4.h"
#include "CVxVector3D.h"

// The XYZ of a black-body white for the tint's temperature s in [-1, 1], Y = 1: 6500 K at 0,
// 40000 K at 1 and 4000 K at -1, interpolated in the black-body table.
CVxVector3D VxBlackBodyWhite(float s);

// The Bradford adaptation of XYZ colours from the 6500 K white to the white of the temperature
// slider (positive warms, with an extra shift from blue to red), with the medium-wavelength cone
// gain set by the tint slider (1.3 at -1, 1 at 0, 0.7 at 1). Its upper-left 3 x 3 acts on XYZ
// column vectors.
CVxMatrix4x4 VxTintTransform(float temperature, float tint);
