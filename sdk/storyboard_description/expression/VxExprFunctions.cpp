/*
 * Runs the function nodes of a tree: the children are evaluated first, then the function is
 * applied to at most two arguments. Three entry points share the same helpers: EvaluateValue looks
 * at the kind of each argument as it arrives, while EvaluateNumber and EvaluateColor rely on kinds
 * settled beforehand and skip the general value. Numbers are computed in double, colours component
 * by component in float. "random" and "wiggle" keep state, so every path has to evaluate each
 * argument once and in order.
 */
#include "VxExprNodes_p.h"

#include <cmath>

using ExprFuncNode = CVxStoryboardExpression::ExprFuncNode;

namespace {

// One function in two precisions: scalar for numbers, component for each of a colour's four
// floats, alpha included.
struct SUnaryFunction {
    double (*scalar)(double);
    float (*component)(float);
};

// Indexed directly by the Function value, so the rows must stay in enum order from FuncSin (0) to
// FuncTrunc (12). The row for FuncPow (7) only holds the place: without it "sqrt" (8) would run
// floor. takesTwo keeps FuncPow away from its null pointers.
const SUnaryFunction kUnaryFunctions[] = {
    { [](double x) { return std::sin(x); }, [](float x) { return std::sin(x); } },
    { [](double x) { return std::cos(x); }, [](float x) { return std::cos(x); } },
    { [](double x) { return std::tan(x); }, [](float x) { return std::tan(x); } },
    { [](double x) { return x * 0.017453292519943295; }, [](float x) { return x * 0.017453292f; } },
    { [](double x) { return x * 57.29577951308232; }, [](float x) { return x * 57.29578f; } },
    { [](double x) { return std::exp(x); }, [](float x) { return std::exp(x); } },
    { [](double x) { return std::log(x); }, [](float x) { return std::log(x); } },
    { nullptr, nullptr }, // pow takes two
    { [](double x) { return std::sqrt(x); }, [](float x) { return std::sqrt(x); } },
    { [](double x) { return std::floor(x); }, [](float x) { return std::floor(x); } },
    { [](double x) { return std::ceil(x); }, [](float x) { return std::ceil(x); } },
    { [](double x) { return std::round(x); }, [](float x) { return std::round(x); } },
    { [](double x) { return std::trunc(x); }, [](float x) { return std::trunc(x); } },
};

// Gives a when the comparison is false, so the order of the arguments matters for NaN: minOf(1,
// NaN) is 1, but minOf(NaN, 1) is NaN. maxOf behaves alike.
template <typename T> T minOf(T a, T b)
{
    return a > b ? b : a;
}

template <typename T> T maxOf(T a, T b)
{
    return a < b ? b : a;
}

// Squares and cubes are plain products; only other exponents reach std::pow. Used for numbers,
// while colour components go through applyBinary.
double power(double base, double exponent)
{
    if (exponent == 2.0)
        return base * base;
    if (exponent == 3.0)
        return base * base * base;
    return std::pow(base, exponent);
}

template <typename T> T applyBinary(ExprFuncNode::Function function, T a, T b)
{
    switch (function) {
    case ExprFuncNode::FuncMod:
        // The result takes the sign of a: mod(-7, 3) is -1, not 2.
        return std::fmod(a, b);
    case ExprFuncNode::FuncMin:
        return minOf(a, b);
    case ExprFuncNode::FuncMax:
        return maxOf(a, b);
    // FuncPow on colour components ends here. Any other function passed in would silently be
    // computed as a power, so callers must sort out the unary ones and the generators first.
    default:
        return std::pow(a, b);
    }
}

SVxColor applyUnaryToColor(ExprFuncNode::Function function, const SVxColor& c)
{
    const SUnaryFunction& f = kUnaryFunctions[function];
    return { f.component(c.red), f.component(c.green), f.component(c.blue), f.component(c.alpha) };
}

SVxColor applyBinaryToColors(ExprFuncNode::Function function, const SVxColor& a, const SVxColor& b)
{
    return { applyBinary(function, a.red, b.red), applyBinary(function, a.green, b.green),
        applyBinary(function, a.blue, b.blue), applyBinary(function, a.alpha, b.alpha) };
}

SVxExprValue applyUnary(ExprFuncNode::Function function, const SVxExprValue& x)
{
    if (x.kind != SVxExprValue::Color)
        return SVxExprValue::ofNumber(kUnaryFunctions[function].scalar(x.toDouble()));
    return SVxExprValue::ofColor(applyUnaryToColor(function, x.color));
}

SVxExprValue applyBinary(ExprFuncNode::Function function, const SVxExprValue& x, const SVxExprValue& y)
{
    // One colour is enough to make the result a colour; the other argument is then repeated in all
    // components. The maximum of a colour with alpha 0.2 and the number 0.5 therefore has alpha
    // 0.5.
    if (x.kind != SVxExprValue::Color && y.kind != SVxExprValue::Color) {
        const double a = x.toDouble();
        const double b = y.toDouble();
        return SVxExprValue::ofNumber(function == ExprFuncNode::FuncPow ? power(a, b) : applyBinary(function, a, b));
    }
    return SVxExprValue::ofColor(applyBinaryToColors(function, x.toColor(), y.toColor()));
}

bool takesTwo(ExprFuncNode::Function function)
{
    return function == ExprFuncNode::FuncPow || function == ExprFuncNode::FuncMod || function == ExprFuncNode::FuncMin
        || function == ExprFuncNode::FuncMax || function == ExprFuncNode::FuncWiggle;
}

// Applies also refuses "wiggle" when there is no built-in map, so this warning can appear although
// the count is right.
bool fitsCount(const ExprFuncNode& node, const SVxExprEvalContext& context)
{
    const bool fits = node.Applies(context);
    if (!fits)
        VxExpressionWarning("Invalid function or parameter count!");
    return fits;
}

} // namespace

bool ExprFuncNode::ArityFits() const
{
    const int count = int(children.size());
    // Handled before takesTwo, which would answer one argument only for "random".
    if (function == FuncRandom)
        return count == 1 || count == 2;
    return count == (takesTwo(function) ? 2 : 1);
}

double ExprFuncNode::EvaluateNumber(const SVxExprEvalContext& context)
{
    // A step that cannot run may have children of any kind.
    if (!Applies(context)) {
        // The children still run, so that generators below them advance and their own warnings
        // come before this one, as in EvaluateValue.
        VxEvaluateChildrenByKind(*this, context);
        fitsCount(*this, context);
        return 0;
    }
    double arguments[2] = { 0, 0 };
    const int count = VxEvaluateChildNumbers(*this, context, arguments);
    switch (function) {
    case FuncRandom:
        return evaluateRandom(arguments, count);
    case FuncWiggle:
        return evaluateWiggle(arguments, context);
    case FuncPow:
        return power(arguments[0], arguments[1]);
    case FuncMod:
    case FuncMin:
    case FuncMax:
        return applyBinary(function, arguments[0], arguments[1]);
    default:
        return kUnaryFunctions[function].scalar(arguments[0]);
    }
}

// Typed as a colour, so the step runs and an argument is a colour.
SVxColor ExprFuncNode::EvaluateColor(const SVxExprEvalContext& context)
{
    // Must come before any child is evaluated: evaluateGeneratorColor evaluates the children
    // itself, and a generator among them would otherwise draw twice.
    if (function == FuncRandom || function == FuncWiggle)
        return evaluateGeneratorColor(context);
    const SVxColor a = VxEvaluateColor(*children[0], context);
    if (!takesTwo(function))
        return applyUnaryToColor(function, a);
    // The first argument is already held in a, which fixes the left-to-right order in which
    // generators below the two arguments draw.
    return applyBinaryToColors(function, a, VxEvaluateColor(*children[1], context));
}

SVxExprValue ExprFuncNode::EvaluateValue(const SVxExprEvalContext& context)
{
    SVxExprValue arguments[2];
    const int count = VxEvaluateChildren(*this, context, arguments);
    // Tested after the children have run, so a call with a wrong count still advances the
    // generators in its arguments before it gives 0.
    if (!fitsCount(*this, context))
        return SVxExprValue::ofNumber(0);
    switch (function) {
    case FuncRandom:
        return evaluateRandom(arguments, count);
    case FuncWiggle:
        return evaluateWiggle(arguments, context);
    default:
        return takesTwo(function) ? applyBinary(function, arguments[0], arguments[1])
                                  : applyUnary(function, arguments[0]);
    }
}
