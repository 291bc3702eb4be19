/*
 * Builds an expression tree from the tokens with two stacks, one for waiting operators and open
 * parentheses and one for finished subtrees. Parse classifies each token and hands it to a
 * CParser; a binary operator, comma or closing parenthesis reduces operators already waiting, and
 * finish reduces what is left. A reduction moves its operands into the new node's children, so a
 * node has one owner throughout. The parenthesis depth kept beside each operand tells which group
 * it was made in, and call arguments are counted by it. FoldConstants is a separate step that
 * rewrites a finished tree in place.
 */
#include "VxExprParse_p.h"

#include <algorithm>

namespace {

using Code = SVxExprClassifiedToken::Code;
using ExprNode = CVxStoryboardExpression::ExprNode;
using ExprOpNode = CVxStoryboardExpression::ExprOpNode;
using ExprFuncNode = CVxStoryboardExpression::ExprFuncNode;
using ExprTree = CVxStoryboardExpression::ExprTree;

// functionId is -1 except for a call. argumentCount grows only on a call, as its commas and
// closing parenthesis are read; arithmetic takes a fixed number of operands instead.
struct SOperatorEntry {
    int code;
    int functionId;
    int argumentCount;
};

struct SOperandEntry {
    std::unique_ptr<ExprNode> node;
    int depth;
};

// Relies on the arithmetic codes being an unbroken range, 0 to 4. Open and Call lie outside it, so
// the loop in readOperator stops at them and does not reduce across the start of a group.
bool isArithmetic(int code)
{
    return code >= SVxExprClassifiedToken::Plus && code <= SVxExprClassifiedToken::UnaryMinus;
}

int precedence(int code)
{
    if (code == SVxExprClassifiedToken::UnaryMinus)
        return 300;
    return code == SVxExprClassifiedToken::Times || code == SVxExprClassifiedToken::Over ? 200 : 100;
}

ExprOpNode::Operator nodeOperator(int code)
{
    switch (code) {
    case SVxExprClassifiedToken::Plus:
        return ExprOpNode::Add;
    case SVxExprClassifiedToken::Minus:
        return ExprOpNode::Subtract;
    case SVxExprClassifiedToken::Times:
        return ExprOpNode::Multiply;
    case SVxExprClassifiedToken::Over:
        return ExprOpNode::Divide;
    default:
        return ExprOpNode::Negate;
    }
}

// The stacks of one parse. Every failure leaves the nodes built so far to the stacks, which
// destroy them.
class CParser {
public:
    explicit CParser(ExprTree* tree)
        : m_tree(tree)
    {
    }

    void readOperand(const SVxExprClassifiedToken& token);
    bool readOperator(const SVxExprClassifiedToken& token, bool unaryPosition);
    std::unique_ptr<ExprNode> finish();

private:
    bool ReduceTopOperator();
    bool reduceToOpenParenthesis();
    void countArgument();
    bool closeGroup();
    bool push(std::unique_ptr<ExprNode> node, CVxExprChildren children);

    ExprTree* m_tree;
    std::vector<SOperatorEntry> m_operators;
    std::vector<SOperandEntry> m_operands;
    int m_depth = 0;
};

void CParser::readOperand(const SVxExprClassifiedToken& token)
{
    std::unique_ptr<ExprNode> node;
    if (token.kind == SVxExprClassifiedToken::ConstantOperand)
        node = std::make_unique<CVxStoryboardExpression::ExprConstNode>(m_tree, token.constant);
    else if (token.kind == SVxExprClassifiedToken::BuiltinVariable)
        node = std::make_unique<CVxStoryboardExpression::ExprVarNode>(m_tree, token.id, CVxByteArray());
    else
        node = std::make_unique<CVxStoryboardExpression::ExprVarNode>(m_tree, VxExprVarUnknown, token.name);
    m_operands.push_back({ std::move(node), m_depth });
}

bool CParser::readOperator(const SVxExprClassifiedToken& token, bool unaryPosition)
{
    const int code = token.code;
    if (unaryPosition && code == SVxExprClassifiedToken::Plus)
        return true;
    // Nothing is reduced here, because the operand is still to come: in 2 * -3 the minus is
    // stacked above the times and so is reduced first.
    if (unaryPosition && code == SVxExprClassifiedToken::Minus) {
        m_operators.push_back({ SVxExprClassifiedToken::UnaryMinus, -1, 0 });
        return true;
    }
    // Equal precedence reduces too, which groups from the left: at the second minus of 8 - 3 - 2
    // the first is reduced to (8 - 3). In 8 - 3 * 2 the waiting minus has 100 against 200, so it
    // stays until the product is built.
    if (isArithmetic(code)) {
        while (!m_operators.empty() && isArithmetic(m_operators.back().code)
            && precedence(m_operators.back().code) >= precedence(code)) {
            if (!ReduceTopOperator())
                return false;
        }
        m_operators.push_back({ code, -1, 0 });
        return true;
    }
    switch (code) {
    case SVxExprClassifiedToken::Call:
        m_operators.push_back({ code, token.id, 0 });
        return true;
    case SVxExprClassifiedToken::Open:
        if (m_depth >= CVxStoryboardExpression::kMaxNestingDepth) {
            VxExpressionWarning("Parentheses nest too deep!");
            return false;
        }
        m_operators.push_back({ code, -1, 0 });
        ++m_depth;
        return true;
    case SVxExprClassifiedToken::Comma:
        // The open parenthesis stays on the stack for the arguments that follow. A comma outside
        // any group finds none and fails the parse.
        if (!reduceToOpenParenthesis())
            return false;
        countArgument();
        return true;
    default:
        return closeGroup();
    }
}

std::unique_ptr<ExprNode> CParser::finish()
{
    while (!m_operators.empty()) {
        if (!ReduceTopOperator())
            return nullptr;
    }
    // An unclosed parenthesis has already failed in the loop above. Empty input leaves no operand
    // here, and "1 2" or "(1, 2)" leaves two.
    if (m_operands.size() != 1 || m_operands.back().depth != 0)
        return nullptr;
    return std::move(m_operands.back().node);
}

// Needs a non-empty operator stack. Turns the top operator and its operands into one subtree; an
// open parenthesis cannot be reduced and gives false.
bool CParser::ReduceTopOperator()
{
    const SOperatorEntry entry = m_operators.back();
    m_operators.pop_back();
    int needed = entry.argumentCount;
    if (entry.code == SVxExprClassifiedToken::UnaryMinus)
        needed = 1;
    else if (isArithmetic(entry.code))
        needed = 2;
    else if (entry.code != SVxExprClassifiedToken::Call)
        return false;
    if (int(m_operands.size()) < needed)
        return false;

    CVxExprChildren children;
    // Walking up from the lowest needed operand keeps the children in source order, so 8 - 3 has 8
    // as its first child.
    for (auto operand = m_operands.end() - needed; operand != m_operands.end(); ++operand)
        children.push_back(std::move(operand->node));
    m_operands.resize(m_operands.size() - std::size_t(needed));

    if (entry.code == SVxExprClassifiedToken::Call)
        return push(
            std::make_unique<ExprFuncNode>(m_tree, ExprFuncNode::Function(entry.functionId)), std::move(children));
    return push(std::make_unique<ExprOpNode>(m_tree, nodeOperator(entry.code)), std::move(children));
}

bool CParser::push(std::unique_ptr<ExprNode> node, CVxExprChildren children)
{
    int height = 0;
    for (const auto& child : children)
        height = std::max(height, child->height);
    node->height = height + 1;
    node->children = std::move(children);
    // Parentheses are not the only source of depth: 1 + 1 + 1 grows by a level for each operator
    // without any. The limit on height also bounds recursion over the tree, such as that of
    // FoldConstants.
    if (node->height > CVxStoryboardExpression::kMaxNestingDepth) {
        VxExpressionWarning("Expression nests too deep!");
        return false;
    }
    m_operands.push_back({ std::move(node), m_depth });
    return true;
}

bool CParser::reduceToOpenParenthesis()
{
    while (!m_operators.empty() && m_operators.back().code != SVxExprClassifiedToken::Open) {
        if (!ReduceTopOperator())
            return false;
    }
    return !m_operators.empty();
}

// An argument counts when the group belongs to a call and something was produced inside it.
void CParser::countArgument()
{
    if (m_operators.size() < 2)
        return;
    // The group's open parenthesis is on top, so the call it belongs to lies directly below. For
    // max(1, 2) the comma and the closing parenthesis each add one, giving 2; random() has no
    // operand at the inner depth and stays at 0.
    SOperatorEntry& under = m_operators[m_operators.size() - 2];
    if (under.code == SVxExprClassifiedToken::Call && !m_operands.empty() && m_operands.back().depth == m_depth)
        ++under.argumentCount;
}

bool CParser::closeGroup()
{
    if (!reduceToOpenParenthesis())
        return false;
    // Has to run before the pop and the depth change, since it looks below the open parenthesis
    // and compares against the inner depth.
    countArgument();
    m_operators.pop_back();
    if (--m_depth < 0) {
        VxExpressionWarning("nest level goes below zero!");
        return false;
    }
    // The group's value now stands where the group stood.
    if (!m_operands.empty() && m_operands.back().depth == m_depth + 1)
        m_operands.back().depth = m_depth;
    // Reducing the call at once makes its result an ordinary operand before the next operator is
    // read.
    if (!m_operators.empty() && m_operators.back().code == SVxExprClassifiedToken::Call)
        return ReduceTopOperator();
    return true;
}

bool isConstantKind(const ExprNode& node)
{
    return node.kind == ExprNode::Constant;
}

bool isGenerator(const ExprNode& node)
{
    if (node.kind != ExprNode::Function)
        return false;
    const auto function = static_cast<const ExprFuncNode&>(node).function;
    return function == ExprFuncNode::FuncWiggle || function == ExprFuncNode::FuncRandom;
}

} // namespace

std::unique_ptr<ExprNode> Parse(ExprTree* tree, const CVxByteArray& text, const std::vector<SVxExprToken>& tokens)
{
    CParser parser(tree);
    bool unaryPosition = true;
    for (const SVxExprToken& token : tokens) {
        const SVxExprClassifiedToken classified = ClassifyToken(text, token);
        if (classified.kind != SVxExprClassifiedToken::Operator) {
            parser.readOperand(classified);
            unaryPosition = false;
            continue;
        }
        if (!parser.readOperator(classified, unaryPosition))
            return nullptr;
        // A minus at the start or after an operator, comma, call or open parenthesis negates;
        // after an operand or a closing parenthesis it subtracts.
        unaryPosition = classified.code != SVxExprClassifiedToken::Close;
    }
    return parser.finish();
}

bool FoldConstants(std::unique_ptr<ExprNode>& slot)
{
    ExprNode& node = *slot;
    if (isConstantKind(node))
        return true;
    // A generator draws when it is evaluated, so folding it would freeze one draw into the tree.
    if (node.kind == ExprNode::Variable || isGenerator(node))
        return false;
    for (std::unique_ptr<ExprNode>& child : node.children) {
        if (!FoldConstants(child))
            return false;
    }
    // The children are constants by now, so an empty context is enough. In 2 * 3 + x the product
    // becomes 6 in its own slot, and x then keeps the sum from folding.
    const double value = node.Evaluate(SVxExprEvalContext {}).toDouble();
    // node is the object that slot owns, so its value and tree are read before the assignment
    // destroys it.
    slot = std::make_unique<CVxStoryboardExpression::ExprConstNode>(node.tree, value);
    return true;
}
