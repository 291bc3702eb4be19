#include "VxExprNodes_p.h"

#include <cmath>

using ExprFuncNode = CVxStoryboardExpression::ExprFuncNode;

namespace {

struct SUnaryFunction {
    double (*scalar)(double);
    float (*component)(float);
};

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

template <typename T> T minOf(T a, T b)
{
    return a > b ? b : a;
}

template <typename T> T maxOf(T a, T b)
{
    return a < b ? b : a;
}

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
        return std::fmod(a, b);
    case ExprFuncNode::FuncMin:
        return minOf(a, b);
    case ExprFuncNode::FuncMax:
        return maxOf(a, b);
    default:
        return std::pow(a, b);
    }
}

SVxExprValue applyUnary(ExprFuncNode::Function function, const SVxExprValue& x)
{
    const SUnaryFunction& f = kUnaryFunctions[function];
    if (x.kind != SVxExprValue::Color)
        return SVxExprValue::ofNumber(f.scalar(x.toDouble()));
    const SVxColor& c = x.color;
    return SVxExprValue::ofColor(
        { f.component(c.red), f.component(c.green), f.component(c.blue), f.component(c.alpha) });
}

SVxExprValue applyBinary(ExprFuncNode::Function function, const SVxExprValue& x, const SVxExprValue& y)
{
    if (x.kind != SVxExprValue::Color && y.kind != SVxExprValue::Color) {
        const double a = x.toDouble();
        const double b = y.toDouble();
        return SVxExprValue::ofNumber(function == ExprFuncNode::FuncPow ? power(a, b) : applyBinary(function, a, b));
    }
    const SVxColor a = x.toColor();
    const SVxColor b = y.toColor();
    return SVxExprValue::ofColor({ applyBinary(function, a.red, b.red), applyBinary(function, a.green, b.green),
        applyBinary(function, a.blue, b.blue), applyBinary(function, a.alpha, b.alpha) });
}

bool takesTwo(ExprFuncNode::Function function)
{
    return function == ExprFuncNode::FuncPow || function == ExprFuncNode::FuncMod || function == ExprFuncNode::FuncMin
        || function == ExprFuncNode::FuncMax || function == ExprFuncNode::FuncWiggle;
}

bool fitsCount(const ExprFuncNode& node, const SVxExprEvalContext& context)
{
    const bool fits = node.arityFits && (node.function != ExprFuncNode::FuncWiggle || context.builtinVars);
    if (!fits)
        VxExpressionWarning("Invalid function or parameter count!");
    return fits;
}

} // namespace

bool ExprFuncNode::ArityFits() const
{
    const int count = int(children.size());
    if (function == FuncRandom)
        return count == 1 || count == 2;
    return count == (takesTwo(function) ? 2 : 1);
}

double ExprFuncNode::EvaluateNumber(const SVxExprEvalContext& context)
{
    double arguments[2] = { 0, 0 };
    const int count = VxEvaluateChildNumbers(*this, context, arguments);
    if (!fitsCount(*this, context))
        return 0;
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

SVxExprValue ExprFuncNode::EvaluateValue(const SVxExprEvalContext& context)
{
    SVxExprValue arguments[2];
    const int count = VxEvaluateChildren(*this, context, arguments);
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
