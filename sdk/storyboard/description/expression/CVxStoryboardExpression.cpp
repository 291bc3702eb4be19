#include "CVxStoryboardExpression.h"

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
    return std::unique_ptr<CVxStoryboardExpression>(new CVxStoryboardExpression(text, flags, std::move(tree)));
}

CVxVariant CVxStoryboardExpression::Evaluate(const SVxExprEvalContext& context)
{
    if (!m_tree || !m_tree->root)
        return CVxVariant(0.0);
    return m_tree->root->Evaluate(context).toVariant();
}

double CVxStoryboardExpression::EvaluateNumber(const SVxExprEvalContext& context)
{
    if (!m_tree || !m_tree->root)
        return 0;
    ExprNode& root = *m_tree->root;
    return root.numeric ? root.EvaluateNumber(context) : root.EvaluateValue(context).toDouble();
}

SVxColor CVxStoryboardExpression::EvaluateColor(const SVxExprEvalContext& context)
{
    if (!m_tree || !m_tree->root)
        return {};
    ExprNode& root = *m_tree->root;
    // A numeric tree still runs, for the generators it advances.
    if (root.numeric) {
        root.EvaluateNumber(context);
        return {};
    }
    const SVxExprValue value = root.EvaluateValue(context);
    return value.kind == SVxExprValue::Color ? value.color : SVxColor();
}
