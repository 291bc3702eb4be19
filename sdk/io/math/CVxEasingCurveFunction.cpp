/*
 * Computes the elastic, back and bounce shapes for a progress t in [0, 1]. Each subclass first
 * replaces negative parameters by defaults, then picks a formula by type number. The in-out and
 * out-in forms run a simple form on each half of the range at doubled speed, so both halves must
 * meet at 0.5.
 */
#include "CVxEasingCurveFunction.h"

#include "VxEasingFunctions.h"

#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831855f;

float parameterOr(float parameter, float fallback)
{
    return parameter < 0 ? fallback : parameter;
}

// The amplitude an elastic wave swings with and its phase. A requested amplitude below the
// bound is raised to the curve's change c.
struct SElasticWave {
    float amplitude;
    float phase;
};

// The phase is chosen so that amplitude * sin(phase * 2 pi / p) equals c, which makes the wave
// start or end exactly on the curve's end value. With a = 2 and c = 1, asin(0.5) gives the phase p
// / 12, and 2 * sin(pi / 6) = 1. Below the bound, c / a would leave the domain of asin.
SElasticWave elasticWave(float a, float bound, float c, float p)
{
    if (a < bound)
        return { c, p / 4 };
    return { a, p / kTwoPi * std::asin(c / a) };
}

// Starts at b and ends at b + c.
float elasticIn(float t, float b, float c, float a, float p)
{
    // The decay factor is still 2^-10 at t = 0, so the formula would miss b slightly; the end is
    // returned exactly instead.
    if (t == 0)
        return b;
    if (t == 1)
        return b + c;
    const SElasticWave wave = elasticWave(a, std::fabs(c), c, p);
    const float w = t - 1;
    return b - wave.amplitude * std::exp2(10 * w) * std::sin((w - wave.phase) * kTwoPi / p);
}

// Starts at 0 and ends at c.
float elasticOut(float t, float c, float a, float p)
{
    if (t == 0)
        return 0;
    if (t == 1)
        return c;
    const SElasticWave wave = elasticWave(a, c, c, p);
    return wave.amplitude * std::exp2(-10 * t) * std::sin((t - wave.phase) * kTwoPi / p) + c;
}

float elasticInOut(float t, float a, float p)
{
    if (t == 0)
        return 0;
    const float u = 2 * t;
    if (u == 2)
        return 1;
    const SElasticWave wave = elasticWave(a, 1, 1, p);
    const float v = u - 1;
    const float swing = std::sin((v - wave.phase) * kTwoPi / p);
    // Both branches give 0.5 at v = 0, where the decay is 1 and amplitude * swing is -1, so the
    // halves join without a jump.
    if (u < 1)
        return -0.5f * wave.amplitude * std::exp2(10 * v) * swing;
    return wave.amplitude * std::exp2(-10 * v) * swing * 0.5f + 1;
}

float outBack(float v, float s)
{
    // v is the progress minus 1, so it runs from -1 to 0: at -1 the bracket is -1 and the result
    // 0, at 0 the result is 1.
    return v * v * ((s + 1) * v + s) + 1;
}
float inBack(float t, float s)
{
    // Negative while t < s / (s + 1), about 0.63 for the default overshoot; this is the pull back
    // before the rise.
    return t * t * ((s + 1) * t - s);
}

float inOutBack(float t, float s)
{
    const float s2 = 1.525f * s;
    const float u = 2 * t;
    if (u < 1)
        return u * u * ((s2 + 1) * u - s2) / 2;
    const float v = u - 2;
    return (v * v * ((s2 + 1) * v + s2) + 2) / 2;
}

float outInBack(float t, float s)
{
    // One v serves both halves: it is the first half's progress 2t minus 1, as outBack expects,
    // and also the second half's own progress from 0 to 1.
    const float v = 2 * t - 1;
    if (t < 0.5f)
        return outBack(v, s) / 2;
    return inBack(v, s) / 2 + 0.5f;
}

// Rises to c in a parabola, then bounces three times with dips scaled by a.
float bounce(float t, float c, float a)
{
    if (t == 1)
        return c;
    // 7.5625 is (11 / 4) squared, so the parabola reaches c exactly at t = 4 / 11. Each later arch
    // is centred on its interval and returns to c at both edges: at 8 / 11, w is 2 / 11 and 0.25 +
    // 0.75 = 1. The dips are a / 4, a / 16 and a / 64 deep.
    if (t < 4.0f / 11.0f)
        return c * 7.5625f * t * t;
    if (t < 8.0f / 11.0f) {
        const float w = t - 6.0f / 11.0f;
        return c - a * (1 - (7.5625f * w * w + 0.75f));
    }
    if (t < 10.0f / 11.0f) {
        const float w = t - 9.0f / 11.0f;
        return c - a * (1 - (7.5625f * w * w + 0.9375f));
    }
    const float w = t - 21.0f / 22.0f;
    return c - a * (1 - (7.5625f * w * w + 0.984375f));
}

float inOutBounce(float t, float a)
{
    // The first half is the bounce mirrored in time and value: t = 0 gives (1 - 1) / 2 = 0, and
    // both halves approach 0.5 in the middle.
    if (t < 0.5f)
        return (1 - bounce(1 - 2 * t, 1, a)) / 2;
    if (t == 1)
        return 1;
    return bounce(2 * t - 1, 1, a) / 2 + 0.5f;
}

float outInBounce(float t, float a)
{
    if (t < 0.5f)
        return bounce(2 * t, 0.5f, a);
    return 1 - bounce(2 - 2 * t, 0.5f, a);
}

} // namespace

float CVxEasingCurveFunction::value(float t) const
{
    const VxEasingFunction function = VxEasingFunctionOfType(type);
    return function ? function(t) : t;
}

std::unique_ptr<CVxEasingCurveFunction> CVxEasingCurveFunction::copy() const
{
    auto result = std::make_unique<CVxEasingCurveFunction>(type);
    result->period = period;
    result->amplitude = amplitude;
    result->overshoot = overshoot;
    return result;
}

float ElasticEase::value(float t) const
{
    const float a = parameterOr(amplitude, kDefaultAmplitude);
    const float p = parameterOr(period, kDefaultPeriod);
    switch (type) {
    case 29:
        return elasticIn(t, 0, 1, a, p);
    case 30:
        return elasticOut(t, 1, a, p);
    case 31:
        return elasticInOut(t, a, p);
    case 32:
        // Each half has a change of 0.5, so the default amplitude 1 is above the bound and the
        // phase becomes p / 12 rather than p / 4.
        return t < 0.5f ? elasticOut(2 * t, 0.5f, a, p) : elasticIn(2 * t - 1, 0.5f, 0.5f, a, p);
    default:
        return t;
    }
}

std::unique_ptr<CVxEasingCurveFunction> ElasticEase::copy() const
{
    auto result = std::make_unique<ElasticEase>(type);
    result->period = period;
    result->amplitude = amplitude;
    return result;
}

float BackEase::value(float t) const
{
    const float s = parameterOr(overshoot, kDefaultOvershoot);
    switch (type) {
    case 33:
        return inBack(t, s);
    case 34:
        return outBack(t - 1, s);
    case 35:
        return inOutBack(t, s);
    case 36:
        return outInBack(t, s);
    default:
        return t;
    }
}

std::unique_ptr<CVxEasingCurveFunction> BackEase::copy() const
{
    auto result = std::make_unique<BackEase>(type);
    result->overshoot = overshoot;
    return result;
}

float BounceEase::value(float t) const
{
    const float a = parameterOr(amplitude, kDefaultAmplitude);
    switch (type) {
    case 37:
        return 1 - bounce(1 - t, 1, a);
    case 38:
        return bounce(t, 1, a);
    case 39:
        return inOutBounce(t, a);
    case 40:
        return outInBounce(t, a);
    default:
        return t;
    }
}

std::unique_ptr<CVxEasingCurveFunction> BounceEase::copy() const
{
    auto result = std::make_unique<BounceEase>(type);
    result->amplitude = amplitude;
    return result;
}

std::unique_ptr<CVxEasingCurveFunction> VxCreateEasingCurveFunction(int type)
{
    // These ranges must match the case labels in the value methods; a type sent to the wrong class
    // would fall to the default case and come out linear.
    if (type >= 29 && type <= 32)
        return std::make_unique<ElasticEase>(type);
    if (type >= 33 && type <= 36)
        return std::make_unique<BackEase>(type);
    if (type >= 37 && type <= 40)
        return std::make_unique<BounceEase>(type);
    return std::make_unique<CVxEasingCurveFunction>(type);
}
