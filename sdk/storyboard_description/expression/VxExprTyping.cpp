#include "VxExprNodes_p.h"

// Which kind of value each node of a tree gives, worked out from the kinds its named variables
// hold, so that the typed steps know what every child hands back. The rules follow the general
// steps (VxExprNodes.cpp, VxExprFunctions.cpp, VxExprRandom.cpp) exactly.

using ExprNode = CVxStoryboardExpression::ExprNode;
using ExprFuncNode = CVxStoryboardExpression::ExprFuncNode;

namespace {

bool anyChildColor(const ExprNode& node)
{
    for (const std::unique_ptr<ExprNode>& child : node.children) {
        if (child->valueKind == SVxExprValue::Color)
            return true;
    }
    return false;
}

// A step that cannot run gives the number 0; otherwise one colour operand makes the value a colour.
SVxExprValue::Kind kindOfStep(const ExprNode& node, bool withBuiltins)
{
    if (node.kind == ExprNode::Operator) {
        if (!node.arityFits)
            return SVxExprValue::Number;
    } else if (node.kind == ExprNode::Function) {
        const auto& call = static_cast<const ExprFuncNode&>(node);
        if (!call.arityFits || (call.function == ExprFuncNode::FuncWiggle && !withBuiltins))
            return SVxExprValue::Number;
    }
    return anyChildColor(node) ? SVxExprValue::Color : SVxExprValue::Number;
}

// Named variables carry the kinds TypeFor found; numeric subtrees are numbers throughout.
void typeNode(ExprNode& node, bool withBuiltins)
{
    if (node.numeric || node.kind == ExprNode::Variable)
        return;
    for (const std::unique_ptr<ExprNode>& child : node.children)
        typeNode(*child, withBuiltins);
    node.valueKind = kindOfStep(node, withBuiltins);
}

// Appends the named variables of node and below; answers whether evaluating them changes
// nothing: no generator draws and no step warns.
bool surveyNode(ExprNode& node, std::vector<CVxStoryboardExpression::ExprVarNode*>& variables)
{
    if (node.kind == ExprNode::Variable && !static_cast<CVxStoryboardExpression::ExprVarNode&>(node).builtin)
        variables.push_back(&static_cast<CVxStoryboardExpression::ExprVarNode&>(node));
    const bool generator = node.kind == ExprNode::Function
        && (static_cast<const ExprFuncNode&>(node).function == ExprFuncNode::FuncWiggle
            || static_cast<const ExprFuncNode&>(node).function == ExprFuncNode::FuncRandom);
    bool pure = node.arityFits && !generator;
    for (const std::unique_ptr<ExprNode>& child : node.children)
        pure = surveyNode(*child, variables) && pure;
    return pure;
}

} // namespace

bool CVxStoryboardExpression::ExprTree::TypeFor(const SVxExprEvalContext& context)
{
    const bool withBuiltins = context.builtinVars != nullptr;
    bool changed = !m_typed || withBuiltins != m_typedWithBuiltins;
    for (ExprVarNode* variable : namedVariables) {
        const SVxExprValue::Kind kind = variable->HeldKind();
        if (kind == SVxExprValue::String) {
            // The kinds set so far no longer match the rest of the tree's.
            m_typed = false;
            return false;
        }
        changed = changed || kind != variable->valueKind;
        variable->valueKind = kind;
    }
    if (changed) {
        typeNode(*root, withBuiltins);
        m_typed = true;
        m_typedWithBuiltins = withBuiltins;
    }
    return true;
}

void VxSurveyTree(CVxStoryboardExpression::ExprTree& tree)
{
    tree.namedVariables.clear();
    tree.pure = surveyNode(*tree.root, tree.namedVariables);
}
