#include "VxExprNodes_p.h"

#include "CVxMessageLogger.h"

#include <cmath>

using ExprNode = CVxStoryboardExpression::ExprNode;

namespace {

// A double divisor this small divides to 0, and so does a colour component's.
template <typename T> constexpr T kSmallestDivisor = T(1e-12);
template <> constexpr float kSmallestDivisor<float> = 1e-5f;

template <typename T> T apply(CVxStoryboardExpression::ExprOpNode::Operator op, T x, T y)
{
    using Op = CVxStoryboardExpression::ExprOpNode;
    switch (op) {
    case Op::Add:
        return x + y;
    case Op::Subtract:
        return x - y;
    case Op::Multiply:
        return x * y;
    case Op::Divide:
        return std::fabs(y) <= kSmallestDivisor<T> ? T(0) : x / y;
    default:
        return -x;
    }
}

SVxExprValue applyToColors(CVxStoryboardExpression::ExprOpNode::Operator op, const SVxColor& a, const SVxColor& b)
{
    return SVxExprValue::ofColor({ apply(op, a.red, b.red), apply(op, a.green, b.green), apply(op, a.blue, b.blue),
        apply(op, a.alpha, b.alpha) });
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

double CVxStoryboardExpression::ExprVarNode::EvaluateNumber(const SVxExprEvalContext& context)
{
    return context.builtinVars ? GetExpressionBuiltinVar(*context.builtinVars, id) : 0.0;
}

SVxExprValue CVxStoryboardExpression::ExprVarNode::EvaluateValue(const SVxExprEvalContext& context)
{
    if (builtin)
        return SVxExprValue::ofNumber(EvaluateNumber(context));
    const CVxVariant* variable = context.namedVars ? findNamed(*context.namedVars) : nullptr;
    return variable ? SVxExprValue::ofVariable(*variable) : SVxExprValue::ofNumber(0);
}

const CVxVariant* CVxStoryboardExpression::ExprVarNode::findNamed(const VxExprNamedVars& map)
{
    if (&map == m_lookupMap && map.token() == m_lookupToken)
        return m_lookupValue;
    const auto found = map.find(name);
    m_lookupMap = &map;
    m_lookupToken = map.token();
    m_lookupValue = found == map.end() ? nullptr : &found->second;
    return m_lookupValue;
}

double CVxStoryboardExpression::ExprOpNode::EvaluateNumber(const SVxExprEvalContext& context)
{
    if (!arityFits) {
        double ignored[2];
        VxEvaluateChildNumbers(*this, context, ignored);
        fitsArity(*this);
        return 0;
    }
    const double x = VxEvaluateNumber(*children[0], context);
    return op == Negate ? -x : apply(op, x, VxEvaluateNumber(*children[1], context));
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
        return applyToColors(op, a.toColor(), b.toColor());
    return SVxExprValue::ofNumber(apply(op, a.toDouble(), b.toDouble()));
}
