#pragma once

#include "VxExprNodes_p.h"

#include <cmath>
#include <type_traits>

// The arithmetic operators over numbers and colours, and the operator node's typed colour step.
// Inline, and always inlined where the compiler would not: evaluating costs about what its calls
// cost, and the arithmetic is less.

using VxExprOperator = CVxStoryboardExpression::ExprOpNode::Operator;

// A double divisor this small divides to 0, and so does a colour component's.
template <typename T> constexpr T kVxExprSmallestDivisor = T(1e-12);
template <> constexpr float kVxExprSmallestDivisor<float> = 1e-5f;

template <VxExprOperator op, typename T> T VxApplyOperator(T x, T y)
{
    using Op = CVxStoryboardExpression::ExprOpNode;
    if constexpr (op == Op::Add)
        return x + y;
    else if constexpr (op == Op::Subtract)
        return x - y;
    else if constexpr (op == Op::Multiply)
        return x * y;
    else if constexpr (op == Op::Divide)
        return std::fabs(y) <= kVxExprSmallestDivisor<T> ? T(0) : x / y;
    else
        return -x;
}

// Calls step with the operator as a constant, so that the four components of a colour share one
// choice of operator.
template <typename Step> __attribute__((always_inline)) inline auto VxWithOperator(VxExprOperator op, Step step)
{
    using Op = CVxStoryboardExpression::ExprOpNode;
    switch (op) {
    case Op::Add:
        return step(std::integral_constant<VxExprOperator, Op::Add>());
    case Op::Subtract:
        return step(std::integral_constant<VxExprOperator, Op::Subtract>());
    case Op::Multiply:
        return step(std::integral_constant<VxExprOperator, Op::Multiply>());
    case Op::Divide:
        return step(std::integral_constant<VxExprOperator, Op::Divide>());
    default:
        return step(std::integral_constant<VxExprOperator, Op::Negate>());
    }
}

inline double VxApplyOperator(VxExprOperator op, double x, double y)
{
    return VxWithOperator(op, [x, y](auto constant) { return VxApplyOperator<decltype(constant)::value>(x, y); });
}

// Component by component.
__attribute__((always_inline)) inline SVxColor VxApplyOperator(VxExprOperator op, const SVxColor& a, const SVxColor& b)
{
    return VxWithOperator(op, [&a, &b](auto constant) {
        constexpr VxExprOperator chosen = decltype(constant)::value;
        return SVxColor { VxApplyOperator<chosen>(a.red, b.red), VxApplyOperator<chosen>(a.green, b.green),
            VxApplyOperator<chosen>(a.blue, b.blue), VxApplyOperator<chosen>(a.alpha, b.alpha) };
    });
}

// Typed as a colour, so the count fits and an operand is a colour.
__attribute__((always_inline)) inline SVxColor CVxStoryboardExpression::ExprOpNode::TypedColor(
    const SVxExprEvalContext& context)
{
    const SVxColor a = VxEvaluateColor(*children[0], context);
    return VxApplyOperator(op, a, op == Negate ? a : VxEvaluateColor(*children[1], context));
}
