#pragma once

// Conversions between RGB and HSV in floating point, for colour correction and text colours.
// Channels, saturation and value are 0..1; hue is in degrees, 0..360 from VxcRgbToHsv and taken
// modulo 360 by VxcHsvToRgb. Null outputs are skipped.

void VxcRgbToHsv(float r, float g, float b, float* hue, float* saturation, float* value);
void VxcHsvToRgb(float hue, float saturation, float value, float* r, float* g, float* b);
