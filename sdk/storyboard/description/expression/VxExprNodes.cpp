#include "VxExprNodes_p.h"

#include "CVxMessageLogger.h"

#include <cmath>
#include <type_traits>

using ExprNode = CVxStoryboardExpression::ExprNode;

namespace {

using Op = CVxStoryboardExpression::ExprOpNode;

// A double divisor this small divides to 0, and so does a colour component's.
template <typename T> constexpr T kSmallestDivisor = T(1e-12);
template <> constexpr float kSmallestDivisor<float> = 1e-5f;

template <Op::Operator op, typename T> T applyOperator(T x, T y)
{
    if constexpr (op == Op::Add)
        return x + y;
    else if constexpr (op == Op::Subtract)
        return x - y;
    else if constexpr (op == Op::Multiply)
        return x * y;
    else if constexpr (op == Op::Divide)
        return std::fabs(y) <= kSmallestDivisor<T> ? T(0) : x / y;
    else
        return -x;
}

// Calls step with the operator as a constant, so that the four components of a colour share one
// choice of operator. Always inline: a call costs more than the arithmetic.
template <typename Step> __attribute__((always_inline)) inline auto withOperator(Op::Operator op, Step step)
{
    switch (op) {
    case Op::Add:
        return step(std::integral_constant<Op::Operator, Op::Add>());
    case Op::Subtract:
        return step(std::integral_constant<Op::Operator, Op::Subtract>());
    case Op::Multiply:
        return step(std::integral_constant<Op::Operator, Op::Multiply>());
    case Op::Divide:
        return step(std::integral_constant<Op::Operator, Op::Divide>());
    default:
        return step(std::integral_constant<Op::Operator, Op::Negate>());
    }
}

double apply(Op::Operator op, double x, double y)
{
    return withOperator(op, [x, y](auto constant) { return applyOperator<decltype(constant)::value>(x, y); });
}

SVxColor applyToColors(Op::Operator op, const SVxColor& a, const SVxColor& b)
{
    return withOperator(op, [&a, &b](auto constant) {
        constexpr Op::Operator chosen = decltype(constant)::value;
        return SVxColor { applyOperator<chosen>(a.red, b.red), applyOperator<chosen>(a.green, b.green),
            applyOperator<chosen>(a.blue, b.blue), applyOperator<chosen>(a.alpha, b.alpha) };
    });
}

bool fitsArity(const ExprNode& node)
{
    if (!node.arityFits)
        VxExpressionWarning("Invalid subnode count for operator!");
    return node.arityFits;
}

} // namespace

SVxExprValue SVxExprValue::ofVariable(const CVxVariant& variable)
{
    if (variable.type() == CVxVariant::String)
        return ofString(variable.toString());
    if (variable.type() == CVxVariant::Color)
        return ofColor(variable.toColor());
    return ofNumber(variable.toDouble());
}

double SVxExprValue::toDouble() const
{
    if (kind == Number)
        return number;
    return kind == String ? string->toDouble() : 0.0;
}

SVxColor SVxExprValue::toColor() const
{
    if (kind == Color)
        return color;
    const float component = float(toDouble());
    return { component, component, component, component };
}

CVxVariant SVxExprValue::toVariant() const
{
    if (kind == Color)
        return CVxVariant(color);
    if (kind == String)
        return CVxVariant(*string);
    return CVxVariant(number);
}

void VxExpressionWarning(const char* text)
{
    CVxMessageLogger().warning("Expression: %s", text);
}

int VxEvaluateChildren(ExprNode& node, const SVxExprEvalContext& context, SVxExprValue (&arguments)[2])
{
    const int count = int(node.children.size());
    for (int i = 0; i < count; ++i) {
        SVxExprValue value = node.children[std::size_t(i)]->Evaluate(context);
        if (i < 2)
            arguments[i] = std::move(value);
    }
    return count;
}

void VxEvaluateChildrenByKind(ExprNode& node, const SVxExprEvalContext& context)
{
    for (const std::unique_ptr<ExprNode>& child : node.children) {
        if (child->valueKind == SVxExprValue::Color)
            child->EvaluateColor(context);
        else
            VxEvaluateNumber(*child, context);
    }
}

bool VxPrepareTree(ExprNode& node)
{
    bool numeric = node.kind != ExprNode::Variable || static_cast<CVxStoryboardExpression::ExprVarNode&>(node).builtin;
    for (const std::unique_ptr<ExprNode>& child : node.children)
        numeric = VxPrepareTree(*child) && numeric;
    node.numeric = numeric;
    node.arityFits = node.ArityFits();
    return numeric;
}

double CVxStoryboardExpression::ExprConstNode::EvaluateNumber(const SVxExprEvalContext&)
{
    return value;
}

SVxExprValue CVxStoryboardExpression::ExprConstNode::EvaluateValue(const SVxExprEvalContext&)
{
    return SVxExprValue::ofNumber(value);
}

SVxExprValue CVxStoryboardExpression::ExprVarNode::EvaluateValue(const SVxExprEvalContext& context)
{
    if (builtin)
        return SVxExprValue::ofNumber(EvaluateNumber(context));
    return m_variable ? SVxExprValue::ofVariable(*m_variable) : SVxExprValue::ofNumber(0);
}

void CVxStoryboardExpression::ExprTree::ResolveNamesIn(const VxExprNamedVars* map)
{
    for (ExprVarNode* variable : namedVariables) {
        const CVxVariant* entry = nullptr;
        if (map) {
            const auto found = map->find(variable->name);
            entry = found == map->end() ? nullptr : &found->second;
        }
        variable->SetVariable(entry);
    }
    m_namesResolved = true;
    m_namesMap = map;
    m_namesToken = map ? map->token() : 0;
}

double CVxStoryboardExpression::ExprOpNode::EvaluateNumber(const SVxExprEvalContext& context)
{
    if (!arityFits) {
        VxEvaluateChildrenByKind(*this, context);
        fitsArity(*this);
        return 0;
    }
    const double x = VxEvaluateNumber(*children[0], context);
    return op == Negate ? -x : apply(op, x, VxEvaluateNumber(*children[1], context));
}

// Typed as a colour, so the count fits and an operand is a colour.
SVxColor CVxStoryboardExpression::ExprOpNode::EvaluateColor(const SVxExprEvalContext& context)
{
    const SVxColor a = VxEvaluateColor(*children[0], context);
    return applyToColors(op, a, op == Negate ? a : VxEvaluateColor(*children[1], context));
}

SVxExprValue CVxStoryboardExpression::ExprOpNode::EvaluateValue(const SVxExprEvalContext& context)
{
    if (!arityFits) {
        SVxExprValue ignored[2];
        VxEvaluateChildren(*this, context, ignored);
        fitsArity(*this);
        return SVxExprValue::ofNumber(0);
    }
    // Operands straight from the children: a value with a colour is worth not copying twice.
    const SVxExprValue a = children[0]->Evaluate(context);
    const SVxExprValue second = op == Negate ? SVxExprValue() : children[1]->Evaluate(context);
    const SVxExprValue& b = op == Negate ? a : second;
    if (op == Add && a.kind == SVxExprValue::String && b.kind == SVxExprValue::String)
        return SVxExprValue::ofString(*a.string + *b.string);
    if (a.kind == SVxExprValue::Color || b.kind == SVxExprValue::Color)
        return SVxExprValue::ofColor(applyToColors(op, a.toColor(), b.toColor()));
    return SVxExprValue::ofNumber(apply(op, a.toDouble(), b.toDouble()));
}
