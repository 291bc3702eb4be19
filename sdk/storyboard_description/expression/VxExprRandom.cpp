/*
 * Draws the pseudo-random numbers behind the random and wiggle functions. Each such node owns its
 * generator state, seeded once in the constructor, and evaluating the node advances it. The entry
 * points for values, plain numbers and colours all end in random or Wiggle, which a colour calls
 * once for each component against the same state. Under the StableRandom flag the first draws are
 * kept and reused, so repeated evaluation with the same inputs stops varying.
 */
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

// Gives 1 to 16, the same for nodes within one 4096-byte block. Address 69632 is block 17, whose
// remainder 0 becomes 1: a state of 0 would stay 0 in NextRandom for good.
std::int32_t seedFromAddress(const void* node)
{
    const auto seed = std::int32_t((reinterpret_cast<std::uintptr_t>(node) / 4096) % 17);
    return seed == 0 ? 1 : seed;
}

// Relative equality: x equals y when their difference is negligible against the smaller.
bool nearlyEqual(double x, double y)
{
    // For 2 and a difference of 1e-12 this compares 2 with 1 and holds; a difference of 1e-11
    // gives 10 and fails. Zero equals only zero, and NaN equals nothing.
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
    // The negated test also catches NaN, which then gives 0, as does a large negative quotient.
    // The limit lies just below 2 to the power 63, about 9.22e18.
    if (!(std::fabs(quotient) < kLimit))
        return quotient > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    return std::int64_t(quotient);
}

SVxExprComponents componentsOfValue(const SVxExprValue& value)
{
    return value.kind == SVxExprValue::Color ? SVxExprComponents::ofColor(value.color)
                                             : SVxExprComponents::ofNumber(value.toDouble());
}

// Goes by the node's valueKind, not by a value already computed, so the tree must have been typed
// for this context first.
SVxExprComponents componentsOfNode(CVxStoryboardExpression::ExprNode& node, const SVxExprEvalContext& context)
{
    return node.valueKind == SVxExprValue::Color ? SVxExprComponents::ofColor(node.EvaluateColor(context))
                                                 : SVxExprComponents::ofNumber(VxEvaluateNumber(node, context));
}

// One draw for each component, in component order.
template <typename Draw> SVxColor drawPerComponent(const SVxExprComponents& a, const SVxExprComponents& b, Draw draw)
{
    // draw changes the generator state, so the loop order decides which number red, green, blue
    // and alpha receive.
    float components[4];
    for (int i = 0; i < 4; ++i)
        components[i] = draw(a.values[i], b.values[i]);
    return { components[0], components[1], components[2], components[3] };
}

bool holdsColor(const SVxExprValue* arguments, int count)
{
    for (int i = 0; i < count; ++i) {
        if (arguments[i].kind == SVxExprValue::Color)
            return true;
    }
    return false;
}

} // namespace

// Returns the previous source so that a caller can put it back; null selects the seed from the
// address. Nodes that already exist keep their state, since the source is consulted only on
// construction.
VxExpressionSeedSource VxSetExpressionSeedSource(VxExpressionSeedSource source)
{
    return g_seedSource.exchange(source);
}

std::int32_t VxExpressionSeed(const void* node)
{
    // Loaded once, so a concurrent change to null cannot fall between the test and the call.
    const VxExpressionSeedSource source = g_seedSource.load();
    return source ? source(node) : seedFromAddress(node);
}

ExprFuncNode::ExprFuncNode(ExprTree* tree, Function function)
    : ExprNode(tree, ExprNode::Function)
    , function(function)
{
    // Only the matching context is created. random and Wiggle dereference theirs unchecked, so
    // each may run only on a node of its own function.
    if (function == FuncWiggle) {
        wiggleContext = std::make_unique<WiggleContext>();
        wiggleContext->state = VxExpressionSeed(this);
    } else if (function == FuncRandom) {
        randomContext = std::make_unique<RandomContext>();
        randomContext->state = VxExpressionSeed(this);
    }
}

// Multiplies the state by 16807 modulo 2147483647. From a state of 1 to 2147483646 the new state
// stays in that range, and the result runs from 0 to 1, both included.
float ExprFuncNode::NextRandom(std::int32_t& state)
{
    const std::uint64_t product = std::uint64_t(std::uint32_t(state)) * 16807u;
    // 2 to the power 31 leaves remainder 1, so the high bits can be added to the low ones instead
    // of dividing: state 200000 gives 3361400000, split into 1213916352 and 1, hence 1213916353.
    // The sum stays below twice the modulus, so one subtraction is enough.
    std::uint64_t next = (product & 0x7fffffffu) + (product >> 31);
    if (next > std::uint64_t(kModulus))
        next -= std::uint64_t(kModulus);
    state = std::int32_t(next);
    return float(double(state - 1) / 2147483645.0);
}

float ExprFuncNode::random(double min, double max)
{
    RandomContext& context = *randomContext;
    // The draw is kept before scaling, so new bounds still take effect: 0.25 gives 12.5 between 10
    // and 20. In stable mode the four components of a colour share one draw.
    const bool reuse = (tree->flags & CVxStoryboardExpression::StableRandom) && context.last >= 0;
    if (!reuse)
        context.last = NextRandom(context.state);
    return float((max - min) * double(context.last) + min);
}

SVxExprValue ExprFuncNode::evaluateRandom(const SVxExprValue* arguments, int count)
{
    if (!holdsColor(arguments, count)) {
        const double numbers[2] = { arguments[0].toDouble(), count == 2 ? arguments[1].toDouble() : 0.0 };
        return SVxExprValue::ofNumber(evaluateRandom(numbers, count));
    }
    // With one argument the second entry is only a filler, which the overload for components does
    // not read.
    const SVxExprComponents components[2]
        = { componentsOfValue(arguments[0]), componentsOfValue(count == 2 ? arguments[1] : SVxExprValue()) };
    return SVxExprValue::ofColor(evaluateRandom(components, count));
}

// A single argument is the upper bound, with 0 as the lower.
double ExprFuncNode::evaluateRandom(const double* arguments, int count)
{
    return count == 2 ? random(arguments[0], arguments[1]) : random(0, arguments[0]);
}

SVxColor ExprFuncNode::evaluateRandom(const SVxExprComponents* arguments, int count)
{
    const SVxExprComponents zero = SVxExprComponents::ofNumber(0);
    const SVxExprComponents& min = count == 2 ? arguments[0] : zero;
    const SVxExprComponents& max = count == 2 ? arguments[1] : arguments[0];
    return drawPerComponent(min, max, [this](double low, double high) { return random(low, high); });
}

SVxExprValue ExprFuncNode::evaluateWiggle(const SVxExprValue* arguments, const SVxExprEvalContext& context)
{
    if (!holdsColor(arguments, 2)) {
        const double numbers[2] = { arguments[0].toDouble(), arguments[1].toDouble() };
        return SVxExprValue::ofNumber(evaluateWiggle(numbers, context));
    }
    const SVxExprComponents components[2] = { componentsOfValue(arguments[0]), componentsOfValue(arguments[1]) };
    return SVxExprValue::ofColor(evaluateWiggle(components, context));
}

// Needs context.builtinVars, which is dereferenced unchecked. The lowest frequency keeps the
// division in Wiggle away from zero.
double ExprFuncNode::evaluateWiggle(const double* arguments, const SVxExprEvalContext& context)
{
    const double time = atLeast(GetExpressionBuiltinVar(*context.builtinVars, VxExprVarTime), 0.0);
    return Wiggle(time, atLeast(arguments[0], kLowestFrequency), atLeast(arguments[1], 0.0));
}

SVxColor ExprFuncNode::evaluateWiggle(const SVxExprComponents* arguments, const SVxExprEvalContext& context)
{
    const double time = atLeast(GetExpressionBuiltinVar(*context.builtinVars, VxExprVarTime), 0.0);
    // Colour components are floats, and so is their lowest frequency.
    const double lowest = double(float(kLowestFrequency));
    return drawPerComponent(arguments[0], arguments[1], [&](double frequency, double amplitude) {
        return Wiggle(time, atLeast(frequency, lowest), atLeast(amplitude, 0.0));
    });
}

// Expects one or two children for random and two for wiggle; the array holds no more. The
// arguments are all evaluated before the first draw.
SVxColor ExprFuncNode::evaluateGeneratorColor(const SVxExprEvalContext& context)
{
    SVxExprComponents arguments[2];
    const int count = int(children.size());
    for (int i = 0; i < count; ++i)
        arguments[i] = componentsOfNode(*children[std::size_t(i)], context);
    return function == FuncRandom ? evaluateRandom(arguments, count) : evaluateWiggle(arguments, context);
}

float ExprFuncNode::Wiggle(double time, double frequency, double amplitude)
{
    WiggleContext& w = *wiggleContext;
    const bool reuse = (tree->flags & CVxStoryboardExpression::StableRandom) && w.r1 >= 0 && w.r2 >= 0;
    // Both numbers are drawn on every call, even when the segment goes on and they are not used,
    // so the sequence depends on how often the node is evaluated.
    if (!reuse) {
        w.r1 = NextRandom(w.state);
        w.r2 = NextRandom(w.state);
    }
    const double length = 1000.0 / frequency;
    const std::int64_t segment = truncatedSegment(time / length);
    const double first = (2.0 * double(w.r1) - 1.0) * amplitude;
    const double second = (2.0 * double(w.r2) - 1.0) * amplitude;
    // A new frequency or amplitude makes the stored ends meaningless, so the segment restarts with
    // fresh ones and the value may jump.
    if (!nearlyEqual(frequency, w.lastFrequency) || !nearlyEqual(amplitude, w.lastAmplitude)) {
        w.lastFrequency = frequency;
        w.lastAmplitude = amplitude;
        w.segmentStart = first;
        w.segmentEnd = second;
        w.segmentIndex = segment;
    } else if (segment - 1 == w.segmentIndex) {
        // Starting from the old end keeps the curve continuous when time moves on by one segment.
        // A longer or backward jump takes two fresh ends below.
        w.segmentStart = w.segmentEnd;
        w.segmentEnd = first;
        w.segmentIndex = segment;
    } else if (segment != w.segmentIndex) {
        w.segmentStart = first;
        w.segmentEnd = second;
        w.segmentIndex = segment;
    }
    // Linear between the two ends. At time 1250 and frequency 2 the length is 500 and the segment
    // 2, so the fraction is 250 / 500; ends of -4 and 4 give 0.
    return float((time - double(segment) * length) / length * (w.segmentEnd - w.segmentStart) + w.segmentStart);
}
