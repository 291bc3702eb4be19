#pragma once

// The taps of "surface blur" for its radius R (0 to 20 output pixels): the tap parameter
// c = 3 + 2 floor(R / 2), the tap count N (3, 7, 11, 15, 19 or 23) and whether the taps, R / h
// apart with h = N / 2, fall on whole pixels.

int VxSurfaceBlurTapParam(float radius);
int VxSurfaceBlurTapCount(int tapParam);
bool VxSurfaceBlurTapsOnWholePixels(float radius, int taps);
