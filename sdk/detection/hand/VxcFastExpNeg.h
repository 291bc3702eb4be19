#pragma once

// out[i] = e^(-in[i]) for n values, by range reduction and a fifth-order polynomial: groups of four
// round the reduction to the nearest integer, the tail truncates it. Inputs are clamped to +-87.
void VxcFastExpNeg(float* out, const float* in, int n);
