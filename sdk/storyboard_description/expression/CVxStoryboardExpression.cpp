#include "CVxStoryboardExpression.h"

#include "VxExprOperators_p.h"
#include "VxExprParse_p.h"

CVxStoryboardExpression::CVxStoryboardExpression(const CVxByteArray& text, int flags, std::unique_ptr<ExprTree> tree)
    : m_text(text)
    , m_flags(flags)
    , m_tree(std::move(tree))
{
}

CVxStoryboardExpression::~CVxStoryboardExpression() = default;

std::unique_ptr<CVxStoryboardExpression> CVxStoryboardExpression::Create(const CVxByteArray& text, int flags)
{
    if (text.isEmpty())
        return nullptr;
    std::vector<SVxExprToken> tokens;
    if (!Tokenize(text, tokens))
        return nullptr;
    auto tree = std::make_unique<ExprTree>(flags);
    tree->root = Parse(tree.get(), text, tokens);
    if (!tree->root)
        return nullptr;
    VxPrepareTree(*tree->root);
    FoldConstants(tree->root);
    VxSurveyTree(*tree);
    return std::unique_ptr<CVxStoryboardExpression>(new CVxStoryboardExpression(text, flags, std::move(tree)));
}

CVxVariant CVxStoryboardExpression::Evaluate(const SVxExprEvalContext& context)
{
    if (!m_tree || !m_tree->root)
        return CVxVariant(0.0);
    m_tree->ResolveNames(context);
    return m_tree->root->Evaluate(context).toVariant();
}

namespace {

using ExprNode = CVxStoryboardExpression::ExprNode;

// A typed run of the root: its colour, or the zero colour for a number, which still runs for the
// generators it advances. An operator, the commonest root of a colour, is evaluated in place.
__attribute__((always_inline)) inline SVxColor runTypedColor(ExprNode& root, const SVxExprEvalContext& context)
{
    if (root.valueKind == SVxExprValue::Color && root.kind == ExprNode::Operator)
        return static_cast<CVxStoryboardExpression::ExprOpNode&>(root).TypedColor(context);
    if (root.valueKind == SVxExprValue::Color)
        return root.EvaluateColor(context);
    root.EvaluateNumber(context);
    return {};
}

// Its number; a colour reads as 0.
double runTypedNumber(ExprNode& root, const SVxExprEvalContext& context)
{
    if (root.valueKind == SVxExprValue::Number)
        return root.EvaluateNumber(context);
    root.EvaluateColor(context);
    return 0;
}

// The root's value by the typed steps, or by the general ones when a variable holds a string:
// run(root, context) answers it in the caller's type, and general converts a general value.
template <typename Run, typename General>
auto evaluateTyped(CVxStoryboardExpression::ExprTree& tree, const SVxExprEvalContext& context, Run run, General general)
{
    ExprNode& root = *tree.root;
    if (root.numeric)
        return run(root, context);
    tree.ResolveNames(context);
    bool typed = tree.PrepareTypedEvaluation(context);
    while (typed) {
        const auto value = run(root, context);
        if (!tree.TakeKindsChanged())
            return value;
        // A pure tree met a variable of another kind: the run changed nothing, so run it again.
        typed = tree.TypeFor(context);
    }
    return general(root.EvaluateValue(context));
}

// Out of line, so that a numeric tree, the commonest, reaches its root with no frame of this one.
__attribute__((noinline)) double evaluateTypedNumber(
    CVxStoryboardExpression::ExprTree& tree, const SVxExprEvalContext& context)
{
    return evaluateTyped(tree, context, runTypedNumber, [](const SVxExprValue& value) { return value.toDouble(); });
}

} // namespace

double CVxStoryboardExpression::EvaluateNumber(const SVxExprEvalContext& context)
{
    if (!m_tree || !m_tree->root)
        return 0;
    ExprNode& root = *m_tree->root;
    return root.numeric ? root.EvaluateNumber(context) : evaluateTypedNumber(*m_tree, context);
}

SVxColor CVxStoryboardExpression::EvaluateColor(const SVxExprEvalContext& context)
{
    if (!m_tree || !m_tree->root)
        return {};
    return evaluateTyped(*m_tree, context, runTypedColor,
        [](const SVxExprValue& value) { return value.kind == SVxExprValue::Color ? value.color : SVxColor(); });
}
