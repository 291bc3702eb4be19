#include "VxEasingFunctions.h"

#include <cmath>
#include <iterator>

namespace {

// The float values of pi/2 and pi that the curves are defined with.
constexpr float kHalfPi = 1.5707964f;
constexpr float kPiF = 3.1415927f;

float linear(float t)
{
    return t;
}

float inQuad(float t)
{
    return t * t;
}
float outQuad(float t)
{
    return -t * (t - 2);
}
float inOutQuad(float t)
{
    const float u = 2 * t;
    if (u < 1)
        return u * u / 2;
    return -((u - 1) * (u - 3) - 1) / 2;
}

float inCubic(float t)
{
    return t * t * t;
}
float outCubic(float t)
{
    const float v = t - 1;
    return v * v * v + 1;
}
float inOutCubic(float t)
{
    const float u = 2 * t;
    if (u < 1)
        return u * u * u / 2;
    const float v = u - 2;
    return (v * v * v + 2) / 2;
}

float inQuart(float t)
{
    return t * t * t * t;
}
float outQuart(float t)
{
    const float v = t - 1;
    return -(v * v * v * v - 1);
}
float inOutQuart(float t)
{
    const float u = 2 * t;
    if (u < 1)
        return u * u * u * u / 2;
    const float v = u - 2;
    return -(v * v * v * v - 2) / 2;
}

float inQuint(float t)
{
    return t * t * t * t * t;
}
float outQuint(float t)
{
    const float v = t - 1;
    return v * v * v * v * v + 1;
}
float inOutQuint(float t)
{
    const float u = 2 * t;
    if (u < 1)
        return u * u * u * u * u / 2;
    const float v = u - 2;
    return (v * v * v * v * v + 2) / 2;
}

float inSine(float t)
{
    if (t == 1)
        return 1;
    return 1 - std::cos(t * kHalfPi);
}
float outSine(float t)
{
    return std::sin(t * kHalfPi);
}
float inOutSine(float t)
{
    return -(std::cos(kPiF * t) - 1) / 2;
}

float inExpo(float t)
{
    if (t == 0 || t == 1)
        return t;
    return std::exp2(10 * (t - 1)) - 0.001f;
}
float outExpo(float t)
{
    if (t == 1)
        return 1;
    return 1.001f * (1 - std::exp2(-10 * t));
}
float inOutExpo(float t)
{
    if (t == 0 || t == 1)
        return t;
    const float u = 2 * t;
    if (u < 1)
        return std::exp2(10 * (u - 1)) / 2 - 0.0005f;
    return 0.50025f * (2 - std::exp2(-10 * (u - 1)));
}

float inCirc(float t)
{
    return -(std::sqrt(1 - t * t) - 1);
}
float outCirc(float t)
{
    const float v = t - 1;
    return std::sqrt(1 - v * v);
}
float inOutCirc(float t)
{
    const float u = 2 * t;
    if (u < 1)
        return -(std::sqrt(1 - u * u) - 1) / 2;
    const float v = u - 2;
    return (std::sqrt(1 - v * v) + 1) / 2;
}

// Every out-in shape runs its out shape over the first half and its in shape over the second.
template <VxEasingFunction Out, VxEasingFunction In> float outIn(float t)
{
    if (t < 0.5f)
        return Out(2 * t) / 2;
    return In(2 * t - 1) / 2 + 0.5f;
}

// Indexed by curve type.
// clang-format off
constexpr VxEasingFunction kFunctions[] = {
    linear,
    inQuad, outQuad, inOutQuad, outIn<outQuad, inQuad>,
    inCubic, outCubic, inOutCubic, outIn<outCubic, inCubic>,
    inQuart, outQuart, inOutQuart, outIn<outQuart, inQuart>,
    inQuint, outQuint, inOutQuint, outIn<outQuint, inQuint>,
    inSine, outSine, inOutSine, outIn<outSine, inSine>,
    inExpo, outExpo, inOutExpo, outIn<outExpo, inExpo>,
    inCirc, outCirc, inOutCirc, outIn<outCirc, inCirc>,
};
// clang-format on

} // namespace

VxEasingFunction VxEasingFunctionOfType(int type)
{
    if (type < 0 || type >= int(std::size(kFunctions)))
        return nullptr;
    return kFunctions[type];
}
