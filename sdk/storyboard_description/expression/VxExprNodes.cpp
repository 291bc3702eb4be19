/*
 * Carries values up the tree: turns a caller's variable into a number, colour or string, evaluates
 * children left to right and runs the steps of constants, variables and operators on the results.
 * VxPrepareTree has to run once on the finished tree, because the operator steps index their
 * children on the strength of the arityFits it stores. Named variables are read through pointers
 * that ResolveNamesIn sets beforehand, so a read needs no lookup.
 */
#include "VxExprOperators_p.h"

#include "CVxMessageLogger.h"

using ExprNode = CVxStoryboardExpression::ExprNode;

namespace {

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
    // Alpha gets the number too: 0.5, or a string that parses as 0.5, becomes 0.5 in all four
    // components.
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
        // Surplus children are evaluated as well and their values dropped, since evaluating can
        // advance a generator or log a warning.
        SVxExprValue value = node.children[std::size_t(i)]->Evaluate(context);
        if (i < 2)
            arguments[i] = std::move(value);
    }
    return count;
}

void VxEvaluateChildrenByKind(ExprNode& node, const SVxExprEvalContext& context)
{
    for (const std::unique_ptr<ExprNode>& child : node.children) {
        // Two cases suffice because a tree whose variables hold a string is left to the general
        // steps.
        if (child->valueKind == SVxExprValue::Color)
            child->EvaluateColor(context);
        else
            VxEvaluateNumber(*child, context);
    }
}

bool VxPrepareTree(ExprNode& node)
{
    bool numeric = node.kind != ExprNode::Variable || static_cast<CVxStoryboardExpression::ExprVarNode&>(node).builtin;
    // The recursive call stands first on purpose: with numeric on the left, && would skip the
    // remaining children after the first named variable and leave their flags unset. In x +
    // sin(TIME), x makes the sum not numeric, yet the sin node is still visited and marked
    // numeric.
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
    // A name missing from the map is set to null rather than skipped; otherwise the variable would
    // keep pointing into the map used before.
    for (ExprVarNode* variable : namedVariables) {
        const CVxVariant* entry = nullptr;
        if (map) {
            const auto found = map->find(variable->name);
            entry = found == map->end() ? nullptr : &found->second;
        }
        variable->SetVariable(entry);
    }
    m_namesResolved = true;
    // Map and token are remembered together, because ResolveNames resolves again when either
    // differs. Without a map there is no token to compare, and 0 is just a filler.
    m_namesMap = map;
    m_namesToken = map ? map->token() : 0;
}

double CVxStoryboardExpression::ExprOpNode::EvaluateNumber(const SVxExprEvalContext& context)
{
    if (!arityFits) {
        // Children before the warning, the same order as in EvaluateValue, so both paths log and
        // draw alike.
        VxEvaluateChildrenByKind(*this, context);
        fitsArity(*this);
        return 0;
    }
    const double x = VxEvaluateNumber(*children[0], context);
    // Negate has a single child, so children[1] may only be touched in the other branch. x is
    // computed in its own statement to keep the operands left to right.
    return op == Negate ? -x : VxApplyOperator(op, x, VxEvaluateNumber(*children[1], context));
}

SVxColor CVxStoryboardExpression::ExprOpNode::EvaluateColor(const SVxExprEvalContext& context)
{
    return TypedColor(context);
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
    // For Negate, b refers to a, so the kind tests below see only the one operand that exists.
    const SVxExprValue& b = op == Negate ? a : second;
    // Only adding two strings joins them: "1" + "2" gives the string "12". With a number on one
    // side, or with another operator, strings are parsed, so "1" + 2 gives 3.
    if (op == Add && a.kind == SVxExprValue::String && b.kind == SVxExprValue::String)
        return SVxExprValue::ofString(*a.string + *b.string);
    // A number or string beside a colour is spread over all components, alpha included, before the
    // operator is applied.
    if (a.kind == SVxExprValue::Color || b.kind == SVxExprValue::Color)
        return SVxExprValue::ofColor(VxApplyOperator(op, a.toColor(), b.toColor()));
    return SVxExprValue::ofNumber(VxApplyOperator(op, a.toDouble(), b.toDouble()));
}
