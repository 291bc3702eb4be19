#pragma once

// x at t = 0, y at t = 1, in the form the mask values blend with.
inline float VxLerp(float x, float y, float t)
{
    return x * (1 - t) + y * t;
}
