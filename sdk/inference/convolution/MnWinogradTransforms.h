#pragma once

// The fixed Winograd transforms for step-1 interpolation points (0, 1, -1, 2, -2, 3, -3 and
// infinity). A transform reads alpha vectors of 4 floats at source + k * sourceStep and writes its
// outputs at destination + i * destinationStep; the 4 lanes are independent.
using MnWinogradTransform = void (*)(const float* source, float* destination, int sourceStep, int destinationStep);

// B^T for alpha 4, 6 or 8; null for any other alpha.
MnWinogradTransform inputTransformFor(int alpha);
// A^T for alpha 4 with m 2 or 3, 6 with m 2 to 5, 8 with m 2 to 7; null otherwise.
MnWinogradTransform outputTransformFor(int alpha, int m);
