#include "VxExprNodes_p.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>

using ExprFuncNode = CVxStoryboardExpression::ExprFuncNode;

namespace {

constexpr std::int64_t kModulus = 2147483647;
constexpr double kLowestFrequency = 0.001;

std::atomic<VxExpressionSeedSource> g_seedSource { nullptr };

std::int32_t seedFromAddress(const void* node)
{
    const auto seed = std::int32_t((reinterpret_cast<std::uintptr_t>(node) / 4096) % 17);
    return seed == 0 ? 1 : seed;
}

// Relative equality: x equals y when their difference is negligible against the smaller.
bool nearlyEqual(double x, double y)
{
    const double smaller = std::fabs(x) < std::fabs(y) ? std::fabs(x) : std::fabs(y);
    return smaller >= std::fabs(x - y) * 1e12;
}

// fmax against a number, without the library call: NaN gives low.
double atLeast(double x, double low)
{
    return x > low ? x : low;
}

// Times and frequencies come from descriptions: a quotient too large for 64 bits (or NaN) must not
// reach the conversion.
std::int64_t truncatedSegment(double quotient)
{
    constexpr double kLimit = 9.2e18;
    if (!(std::fabs(quotient) < kLimit))
        return quotient > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    return std::int64_t(quotient);
}

double componentOf(const SVxExprValue& value, int component)
{
    if (value.kind != SVxExprValue::Color)
        return value.toDouble();
    const SVxColor& c = value.color;
    const float components[4] = { c.red, c.green, c.blue, c.alpha };
    return components[component];
}

template <typename Draw> SVxExprValue perComponent(const SVxExprValue& a, const SVxExprValue& b, Draw draw)
{
    if (a.kind != SVxExprValue::Color && b.kind != SVxExprValue::Color)
        return SVxExprValue::ofNumber(draw(a.toDouble(), b.toDouble()));
    float components[4];
    for (int i = 0; i < 4; ++i)
        components[i] = draw(componentOf(a, i), componentOf(b, i));
    return SVxExprValue::ofColor({ components[0], components[1], components[2], components[3] });
}

} // namespace

VxExpressionSeedSource VxSetExpressionSeedSource(VxExpressionSeedSource source)
{
    return g_seedSource.exchange(source);
}

std::int32_t VxExpressionSeed(const void* node)
{
    const VxExpressionSeedSource source = g_seedSource.load();
    return source ? source(node) : seedFromAddress(node);
}

ExprFuncNode::ExprFuncNode(ExprTree* tree, Function function)
    : ExprNode(tree, ExprNode::Function)
    , function(function)
{
    if (function == FuncWiggle) {
        wiggleContext = std::make_unique<WiggleContext>();
        wiggleContext->state = VxExpressionSeed(this);
    } else if (function == FuncRandom) {
        randomContext = std::make_unique<RandomContext>();
        randomContext->state = VxExpressionSeed(this);
    }
}

float ExprFuncNode::NextRandom(std::int32_t& state)
{
    const std::uint64_t product = std::uint64_t(std::uint32_t(state)) * 16807u;
    std::uint64_t next = (product & 0x7fffffffu) + (product >> 31);
    if (next > std::uint64_t(kModulus))
        next -= std::uint64_t(kModulus);
    state = std::int32_t(next);
    return float(double(state - 1) / 2147483645.0);
}

float ExprFuncNode::random(double min, double max)
{
    RandomContext& context = *randomContext;
    const bool reuse = (tree->flags & CVxStoryboardExpression::StableRandom) && context.last >= 0;
    if (!reuse)
        context.last = NextRandom(context.state);
    return float((max - min) * double(context.last) + min);
}

SVxExprValue ExprFuncNode::evaluateRandom(const SVxExprValue* arguments, int count)
{
    const SVxExprValue zero = SVxExprValue::ofNumber(0);
    const SVxExprValue& min = count == 2 ? arguments[0] : zero;
    const SVxExprValue& max = count == 2 ? arguments[1] : arguments[0];
    return perComponent(min, max, [this](double low, double high) { return random(low, high); });
}

double ExprFuncNode::evaluateRandom(const double* arguments, int count)
{
    return count == 2 ? random(arguments[0], arguments[1]) : random(0, arguments[0]);
}

double ExprFuncNode::evaluateWiggle(const double* arguments, const SVxExprEvalContext& context)
{
    const double time = atLeast(GetExpressionBuiltinVar(*context.builtinVars, VxExprVarTime), 0.0);
    return Wiggle(time, atLeast(arguments[0], kLowestFrequency), atLeast(arguments[1], 0.0));
}

SVxExprValue ExprFuncNode::evaluateWiggle(const SVxExprValue* arguments, const SVxExprEvalContext& context)
{
    const double time = atLeast(GetExpressionBuiltinVar(*context.builtinVars, VxExprVarTime), 0.0);
    const bool perColor = arguments[0].kind == SVxExprValue::Color || arguments[1].kind == SVxExprValue::Color;
    // Colour components are floats, and so is their lowest frequency.
    const double lowest = perColor ? double(float(kLowestFrequency)) : kLowestFrequency;
    return perComponent(arguments[0], arguments[1], [&](double frequency, double amplitude) {
        return Wiggle(time, atLeast(frequency, lowest), atLeast(amplitude, 0.0));
    });
}

float ExprFuncNode::Wiggle(double time, double frequency, double amplitude)
{
    WiggleContext& w = *wiggleContext;
    const bool reuse = (tree->flags & CVxStoryboardExpression::StableRandom) && w.r1 >= 0 && w.r2 >= 0;
    if (!reuse) {
        w.r1 = NextRandom(w.state);
        w.r2 = NextRandom(w.state);
    }
    const double length = 1000.0 / frequency;
    const std::int64_t segment = truncatedSegment(time / length);
    const double first = (2.0 * double(w.r1) - 1.0) * amplitude;
    const double second = (2.0 * double(w.r2) - 1.0) * amplitude;
    if (!nearlyEqual(frequency, w.lastFrequency) || !nearlyEqual(amplitude, w.lastAmplitude)) {
        w.lastFrequency = frequency;
        w.lastAmplitude = amplitude;
        w.segmentStart = first;
        w.segmentEnd = second;
        w.segmentIndex = segment;
    } else if (segment - 1 == w.segmentIndex) {
        w.segmentStart = w.segmentEnd;
        w.segmentEnd = first;
        w.segmentIndex = segment;
    } else if (segment != w.segmentIndex) {
        w.segmentStart = first;
        w.segmentEnd = second;
        w.segmentIndex = segment;
    }
    return float((time - double(segment) * length) / length * (w.segmentEnd - w.segmentStart) + w.segmentStart);
}
